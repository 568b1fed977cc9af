#include "editor/QtInteraction.h"

#include "editor/core/DocumentSheet.h"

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
#include <QSortFilterProxyModel>
#include <QSpinBox>

namespace Q3V {

namespace {

// The dialog kept in slot, made anew when there is none yet or it belongs to
// another window.
template<typename Dialog> Dialog &keptFor(QPointer<Dialog> &slot, QWidget *parent, const QString &name)
{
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

// Shown as written: a text from outside (a language line, a file name) may
// hold what Qt would read as markup. And wide enough for its caption: a box
// sized to a short text ("Programminfo") has its title cut off.
void prepare(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    const QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    // Room for the window manager's buttons beside the title.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(std::min(titleWidth, 640), 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

bool QtInteraction::askOkCancel(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    prepare(box);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

int QtInteraction::askChoice(QWidget *parent, const QString &caption, const QString &text, const QStringList &choices)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    prepare(box);
    QList<QAbstractButton *> buttons;
    for (const QString &choice : choices)
        buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton *>(buttons.first()));
    box.exec();
    return int(buttons.indexOf(box.clickedButton()));
}

void QtInteraction::tell(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    prepare(box);
    box.exec();
}

std::optional<QColor> QtInteraction::chooseColor(QWidget *parent, const QColor &initial)
{
    QColorDialog &dialog = keptFor(colorDialog1, parent, QStringLiteral("colorDialog1"));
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
    scale->setRange(1, core::MaxSheetScale);
    scale->setSuffix(QStringLiteral(" ×"));
    scale->setValue(preset.scale);
    auto *time = new QComboBox(&dialog);
    time->addItems(texts.times);
    time->setCurrentIndex(preset.timeOfDay);
    auto *typeMap = new QCheckBox(texts.typeMap, &dialog);
    typeMap->setChecked(preset.typeMap);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *form = new QFormLayout(&dialog);
    form->addRow(texts.scale, scale);
    form->addRow(texts.time, time);
    form->addRow(typeMap);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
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
    return runFileDialog(
        fileDialog(saveFileDialog1, parent, QStringLiteral("saveFileDialog1"), QFileDialog::AcceptSave), setup);
}

} // namespace Q3V
