// The program's modal interaction: Qt's message boxes and common dialogs. The
// colour dialog and one file dialog of each kind are made on first use as
// children of the window that asks, and kept as long as it lives, so that
// custom colours and the last folder stay.
#pragma once

#include "editor/Interaction.h"

#include <QColorDialog>
#include <QFileDialog>

#include <QPointer>

namespace Q3V {

class QtInteraction final : public Interaction
{
public:
    bool askOkCancel(QWidget *parent, const QString &caption, const QString &text) override;
    int askChoice(QWidget *parent, const QString &caption, const QString &text, const QStringList &choices) override;
    void tell(QWidget *parent, const QString &caption, const QString &text) override;
    std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) override;
    std::optional<QString> chooseFileToOpen(QWidget *parent, const FileDialogSetup &setup) override;
    std::optional<QString> chooseFileToSave(QWidget *parent, const FileDialogSetup &setup) override;

private:
    static std::optional<QString> runFileDialog(QFileDialog &dialog, const FileDialogSetup &setup);

    // Owned by their parent window; a new parent gets dialogs of its own.
    QPointer<QColorDialog> colorDialog1;
    QPointer<QFileDialog> openFileDialog1;
    QPointer<QFileDialog> saveFileDialog1;
};

} // namespace Q3V
