#include "editor/QtInteraction.h"

#include <QMessageBox>

namespace Q3V {

namespace {

std::unique_ptr<QFileDialog> fileDialog(const QString &name, QFileDialog::AcceptMode mode)
{
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return dialog;
}

} // namespace

bool QtInteraction::askOkCancel(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void QtInteraction::tell(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QColor> QtInteraction::chooseColor(QWidget *, const QColor &initial)
{
    if (!colorDialog1) {
        colorDialog1 = std::make_unique<QColorDialog>();
        colorDialog1->setObjectName(QStringLiteral("colorDialog1"));
    }
    colorDialog1->setCurrentColor(initial);
    if (colorDialog1->exec() != QDialog::Accepted)
        return std::nullopt;
    return colorDialog1->selectedColor();
}

std::optional<QString> QtInteraction::runFileDialog(QFileDialog &dialog, const FileDialogSetup &setup)
{
    dialog.setWindowTitle(setup.title);
    dialog.setNameFilter(setup.filter);
    dialog.setDefaultSuffix(setup.defaultSuffix);
    dialog.selectFile(setup.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtInteraction::chooseFileToOpen(QWidget *, const FileDialogSetup &setup)
{
    if (!openFileDialog1)
        openFileDialog1 = fileDialog(QStringLiteral("openFileDialog1"), QFileDialog::AcceptOpen);
    return runFileDialog(*openFileDialog1, setup);
}

std::optional<QString> QtInteraction::chooseFileToSave(QWidget *, const FileDialogSetup &setup)
{
    if (!saveFileDialog1)
        saveFileDialog1 = fileDialog(QStringLiteral("saveFileDialog1"), QFileDialog::AcceptSave);
    return runFileDialog(*saveFileDialog1, setup);
}

} // namespace Q3V
