// The program's modal interaction: Qt's message boxes and common dialogs. The
// colour dialog and one file dialog of each kind are made on first use and
// kept for the program's life, so that custom colours and the last folder stay.
#pragma once

#include "editor/Interaction.h"

#include <QColorDialog>
#include <QFileDialog>

#include <memory>

namespace Q3V {

class QtInteraction final : public Interaction
{
public:
    bool askOkCancel(QWidget *parent, const QString &caption, const QString &text) override;
    void tell(QWidget *parent, const QString &caption, const QString &text) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileDialogSetup &setup) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileDialogSetup &setup) override;

private:
    static std::optional<QString> runFileDialog(QFileDialog &dialog, const FileDialogSetup &setup);

    // Without a parent widget: a parent would delete them with itself.
    std::unique_ptr<QColorDialog> colorDialog1;
    std::unique_ptr<QFileDialog> openFileDialog1;
    std::unique_ptr<QFileDialog> saveFileDialog1;
};

} // namespace Q3V
