// The program's modal interaction: Qt's message boxes and common dialogs, one
// colour dialog and one file dialog of each kind kept for the program's life so
// that custom colours and the last folder stay.
#pragma once

#include "Interaction.h"

#include <QColorDialog>
#include <QFileDialog>

namespace Q3V {

class QtInteraction final : public Interaction
{
public:
    QtInteraction();

    bool askOkCancel(QWidget *parent, const QString &caption, const QString &text) override;
    void tell(QWidget *parent, const QString &caption, const QString &text) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileDialogSetup &setup) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileDialogSetup &setup) override;

private:
    std::optional<QString> runFileDialog(QFileDialog &dialog, const FileDialogSetup &setup);

    QColorDialog colorDialog1;
    QFileDialog openFileDialog1;
    QFileDialog saveFileDialog1;
};

} // namespace Q3V
