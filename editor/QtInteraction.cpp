#include "QtInteraction.h"

#include <QMessageBox>

namespace Q3V {

QtInteraction::QtInteraction()
{
    colorDialog1.setObjectName(QStringLiteral("colorDialog1"));
    openFileDialog1.setObjectName(QStringLiteral("openFileDialog1"));
    openFileDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    openFileDialog1.setFileMode(QFileDialog::ExistingFile);
    saveFileDialog1.setObjectName(QStringLiteral("saveFileDialog1"));
    saveFileDialog1.setAcceptMode(QFileDialog::AcceptSave);
    saveFileDialog1.setFileMode(QFileDialog::AnyFile);
}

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

// The kept dialogs have no parent widget: a parent would delete them with itself.
std::optional<QColor> QtInteraction::chooseColor(QWidget *, const QColor &initial)
{
    colorDialog1.setCurrentColor(initial);
    if (colorDialog1.exec() != QDialog::Accepted)
        return std::nullopt;
    return colorDialog1.selectedColor();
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
    return runFileDialog(openFileDialog1, setup);
}

std::optional<QString> QtInteraction::chooseFileToSave(QWidget *, const FileDialogSetup &setup)
{
    return runFileDialog(saveFileDialog1, setup);
}

} // namespace Q3V
