#include "editor/QtInteraction.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/ShownText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStyle>

namespace Q3V {

namespace {

// The dialog kept in slot, made anew when there is none yet or it belongs to
// another window.
template<typename Dialog> Dialog &keptFor(QPointer<Dialog> &slot, QWidget *parent, const QString &name)
{
    // A QPointer turns null when its dialog is destroyed, so a dialog deleted along with its
    // parent window is noticed here and replaced. Deleting a null pointer does nothing. The
    // reference returned lasts until the parent goes or another window asks.
    if (!slot || slot->parentWidget() != parent) {
        delete slot.data();
        slot = new Dialog(parent);
        slot->setObjectName(name);
    }
    return *slot;
}

QFileDialog &fileDialog(QPointer<QFileDialog> &slot, QWidget *parent, const QString &name, QFileDialog::AcceptMode mode)
{
    QFileDialog &dialog = keptFor(slot, parent, name);
    dialog.setAcceptMode(mode);
    // Opening needs a file that exists; saving must also accept a name that does not exist yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return dialog;
}

// Leaves out the files named as a sheet's type map ("NAME.types.png"),
// which are no sheet of their own.
class TypeMapsHidden final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return !files || files->isDir(index) || !core::sheetPathOf(files->fileName(index));
    }
};

// No line of a message box is shortened further to fit the screen's width.
constexpr qsizetype MinShownLineLength = 16;

// A message box within the screen, its buttons in reach whatever its text:
// caption and text bounded in lines and length, shown as written (a text from
// outside, a language line or a file name, may hold what Qt would read as
// markup), and wide enough for its caption (a box sized to a short text,
// "Programminfo", has its title cut off).
class MessageBox final : public QMessageBox
{
public:
    MessageBox(Icon icon, const QString &caption, const QString &text, StandardButtons buttons, QWidget *parent)
        : QMessageBox(icon, core::shownLabel(caption), core::shownMessage(text), buttons, parent)
        , m_text(core::shownMessage(text))
    {
        setTextFormat(Qt::PlainText);
        const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        // Room for the window manager's buttons beside the title.
        const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + 160;
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addItem(new QSpacerItem(std::min(titleWidth, 640), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }

protected:
    // Sized to its text here, before it is on the screen: lines left out
    // until it fits the screen's height, lines shortened until it fits its
    // width (a word longer than the screen is wide does not wrap), then
    // placed within the screen.
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        const QRect room = screen()->availableGeometry();
        // The window manager's frame, once known; before, room for a title bar.
        const int frame = std::max(frameGeometry().height() - height(),
                                   2 * style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        const int sides = frameGeometry().width() - width();
        int lines = int(m_text.count(u'\n')) + 1;
        qsizetype length = core::MaxShownLineLength;
        for (;;) {
            const bool tall = height() + frame > room.height() && lines > 1;
            const bool wide = width() + sides > room.width() && length > MinShownLineLength;
            if (!tall && !wide)
                break;
            if (tall)
                lines /= 2;
            else
                length /= 2;
            setText(core::withLinesBounded(m_text, lines, length));
        }
        const QRect over = parentWidget() ? parentWidget()->window()->frameGeometry() : room;
        QRect placed(QPoint(), frameGeometry().size().expandedTo(size() + QSize(0, frame)));
        placed.moveCenter(over.center());
        placed.moveLeft(
            std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - placed.height())));
        move(placed.topLeft());
    }

private:
    QString m_text;
};

} // namespace

bool QtInteraction::askOkCancel(QWidget *parent, const QString &caption, const QString &text)
{
    MessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

int QtInteraction::askChoice(QWidget *parent, const QString &caption, const QString &text, const QStringList &choices)
{
    MessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons.append(box.addButton(core::shownLabel(choice), QMessageBox::AcceptRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.first()));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void QtInteraction::tell(QWidget *parent, const QString &caption, const QString &text)
{
    MessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QColor> QtInteraction::chooseColor(QWidget *parent, const QColor &initial)
{
    QColorDialog &dialog = keptFor(colorDialog1, parent, QStringLiteral("colorDialog1"));
    // The kept dialog still holds the colour of its last use.
    dialog.setCurrentColor(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<ExportChoice> QtInteraction::chooseExport(QWidget *parent, const ExportTexts &texts,
                                                        const ExportChoice &preset)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(texts.title);
    auto *scale = new QSpinBox(&dialog);
    // The range must be set before the value: a spin box starts with 0 to 99 and would cut a
    // larger preset. A preset outside the new range is brought to its nearest end.
    scale->setRange(1, core::MaxSheetScale);
    scale->setSuffix(QStringLiteral(" ×"));
    scale->setValue(preset.scale);
    auto *time = new QComboBox(&dialog);
    time->addItems(texts.times);
    // The position in texts.times serves as the time of day, so that list must follow the
    // numbering of ExportChoice::timeOfDay. The items have to be there before one can be selected.
    time->setCurrentIndex(preset.timeOfDay);
    auto *typeMap = new QCheckBox(texts.typeMap, &dialog);
    typeMap->setChecked(preset.typeMap);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The button box only sends signals; without these two connections its buttons would not close
    // the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *form = new QFormLayout(&dialog);
    form->addRow(texts.scale, scale);
    form->addRow(texts.time, time);
    form->addRow(typeMap);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The combo box gives -1 when nothing is selected, as with an empty list; that becomes 0.
    return ExportChoice{scale->value(), typeMap->isChecked(), qint8(std::max(0, time->currentIndex()))};
}

std::optional<QString> QtInteraction::runFileDialog(QFileDialog &dialog, const FileDialogSetup &setup)
{
    dialog.setWindowTitle(setup.title);
    dialog.setNameFilter(setup.filter);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    // The dialog takes the model it is given and keeps the one it had.
    auto *hiding = dialog.findChild<TypeMapsHidden *>();
    if (setup.hideTypeMaps && !hiding)
        hiding = new TypeMapsHidden(&dialog);
    dialog.setProxyModel(setup.hideTypeMaps ? hiding : nullptr);
    dialog.selectFile(setup.fileName);
    const int result = dialog.exec();
    // The completion list of a name typed is a window of its own, which Qt
    // leaves on screen, taking the next click and keys, when Enter accepts.
    for (QCompleter *completer : dialog.findChildren<QCompleter *>())
        if (completer->popup())
            completer->popup()->hide();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtInteraction::chooseFileToOpen(QWidget *parent, const FileDialogSetup &setup)
{
    return runFileDialog(
        fileDialog(openFileDialog1, parent, QStringLiteral("openFileDialog1"), QFileDialog::AcceptOpen), setup);
}

std::optional<QString> QtInteraction::chooseFileToSave(QWidget *parent, const FileDialogSetup &setup)
{
    // Opening and saving have a dialog each, so setting up one leaves the other as it was.
    return runFileDialog(
        fileDialog(saveFileDialog1, parent, QStringLiteral("saveFileDialog1"), QFileDialog::AcceptSave), setup);
}

} // namespace Q3V
