// A stand-in for the user in the window's benchmarks.
#pragma once

#include "editor/Interaction.h"

// Answers every question with OK and every file dialog with one path.
class Answers final : public Q3V::Interaction
{
public:
    QString path;
    bool askOkCancel(QWidget *, const QString &, const QString &) override { return true; }
    int askChoice(QWidget *, const QString &, const QString &, const QStringList &) override { return -1; }
    void tell(QWidget *, const QString &, const QString &) override {}
    std::optional<QColor> chooseColor(QWidget *, const QColor &) override { return std::nullopt; }
    std::optional<QString> chooseFileToOpen(QWidget *, const Q3V::FileDialogSetup &) override { return path; }
    std::optional<QString> chooseFileToSave(QWidget *, const Q3V::FileDialogSetup &) override { return path; }
};
