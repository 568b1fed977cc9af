// Everything modal the window asks of the user goes through this one small
// interface: the program passes the Qt dialogs, tests a scripted stand-in.
#pragma once

#include "editor/core/Messages.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace Q3V {

// What a file dialog is set up with; the window keeps one of each kind and
// remembers the last chosen name in it.
struct FileDialogSetup
{
    QString title;
    QString filter; // "Name (*.ext)"
    QString defaultSuffix;
    QString fileName;
    bool hideTypeMaps = false; // a sheet's type map is not offered as a sheet
};

// How a sheet is exported: its scale, whether its type map goes beside it
// (by default it does: without it an import keeps no types of its own), and
// the time of day it shows.
struct ExportChoice
{
    int scale = 1;
    bool typeMap = true;
    qint8 timeOfDay = 0; // Revadov::core::Day … Night
};

class Interaction
{
public:
    virtual ~Interaction() = default;

    // A message box with OK and Cancel; true for OK. Closing it counts as Cancel.
    virtual bool askOkCancel(QWidget *parent, const QString &caption, const QString &text) = 0;
    // A message box with a button for each choice; the index of the one chosen,
    // or -1 when the box was closed without a choice.
    virtual int askChoice(QWidget *parent, const QString &caption, const QString &text, const QStringList &choices) = 0;
    // A message box with OK only.
    virtual void tell(QWidget *parent, const QString &caption, const QString &text) = 0;
    // The colour dialog preset with initial; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial) = 0;
    // An existing file's full path; nothing when cancelled.
    virtual std::optional<QString> chooseFileToOpen(QWidget *parent, const FileDialogSetup &setup) = 0;
    // The scale, the type map and the time of day of an export, preset;
    // nothing when cancelled.
    virtual std::optional<ExportChoice> chooseExport(QWidget *parent, const ExportTexts &texts,
                                                     const ExportChoice &preset) = 0;
    // The full path to save under, after asking before an existing file is
    // replaced; nothing when cancelled.
    virtual std::optional<QString> chooseFileToSave(QWidget *parent, const FileDialogSetup &setup) = 0;
};

} // namespace Q3V
