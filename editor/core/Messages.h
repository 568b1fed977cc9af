// Every message box the window shows, its caption and its text, the titles of
// its dialogs, and the reasons it gives for files that cannot be written: all
// the program's own wording, in the language applied (the lines after 49 of
// its language file, complete with the built-in German ones).
#pragma once

#include "editor/core/FileWrite.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/SheetMark.h"

#include <QString>
#include <QStringList>

namespace Q3V {

// The texts of the export dialog.
struct ExportTexts
{
    QString title;
    QString scale;
    QString typeMap;
    QString time;
    QStringList times; // day, light dusk, deep dusk, night
};

} // namespace Q3V

namespace Q3V::Messages {

using core::LanguageTexts;

struct Message
{
    QString caption;
    QString text;
};

QString windowTitle(const LanguageTexts &t, const QString &version);

Message welcome(const LanguageTexts &t);
Message about(const LanguageTexts &t, const QString &version);

Message languageFileMissing(const LanguageTexts &t, const QString &fileName);
Message languageVersionDiffers(const LanguageTexts &t, const QString &fileVersion, const QString &programVersion);
Message languageFileUnreadable(const LanguageTexts &t, const QString &fileName, const QString &reason);
Message languageFileRefused(const LanguageTexts &t, const QString &fileName, const QString &reason);

Message settingsUnusable(const LanguageTexts &t, const QString &fileName, const QString &reason);
// Values of a form the editor never writes, dropped from the settings file unread.
Message settingsValuesDropped(const LanguageTexts &t, const QString &fileName, int count);

Message saveFailed(const LanguageTexts &t, const QString &fileName, const QString &reason);
// Before the plain save writes over a file another program changed.
Message overwriteChanged(const LanguageTexts &t, const QString &fileName);
// A save that wrote over the file in place, its folder taking no new file,
// and failed on the way: the old content is gone.
Message saveInPlaceFailed(const LanguageTexts &t, const QString &fileName, const QString &reason);
Message openFailed(const LanguageTexts &t, const QString &fileName, const QString &reason);
// A file opened whose name is no UTF-8, which it cannot be saved under again.
Message nameNotKept(const LanguageTexts &t, const QString &fileName);
Message notADocumentName(const LanguageTexts &t);
Message landscapeVersionRefused(const LanguageTexts &t);
Message documentDamaged(const LanguageTexts &t, const QString &fileName, const QString &reason);
Message exportFailed(const LanguageTexts &t, const QString &fileName, const QString &reason);
// Before an export replaces the type map that stands beside its sheet.
Message replaceTypeMap(const LanguageTexts &t, const QString &fileName);
Message importRefused(const LanguageTexts &t, const QString &fileName, const QString &reason);
ExportTexts exportChoice(const LanguageTexts &t);
// What an import did that the sheet does not show: the type map beside it
// left out (mapName, why: fit), types taken from the open document, pixels
// that became Normal. Empty text when there is nothing to say.
Message importDone(const LanguageTexts &t, core::MapFit fit, const QString &mapName, bool typesFromDocument,
                   qint64 newNormal);
// An export that wrote no type map, an older one beside its sheet.
Message standingTypeMap(const LanguageTexts &t, core::MapFit fit, const QString &mapName);

// The recovery copy: one left behind that cannot be read (it stays), a copy
// that cannot be written, and the question at closing while none is kept.
Message copyUnreadable(const LanguageTexts &t, const QString &fileName, const QString &reason);
Message copyNotKept(const LanguageTexts &t, const QString &fileName, const QString &reason);
Message closingWithoutCopy(const LanguageTexts &t);

// Why a file could not be written: the cores' own reasons, which q3vtool gives too.
using core::fileErrorReason;
QString readOnlyReason(const LanguageTexts &t);

struct FileDialogTexts
{
    QString title;
    QString filter;
};
FileDialogTexts openDialog(const LanguageTexts &t);
FileDialogTexts exportDialog(const LanguageTexts &t);
FileDialogTexts importDialog(const LanguageTexts &t);
FileDialogTexts saveDialog(const LanguageTexts &t, bool vehicle);
QString untitled(const LanguageTexts &t);

} // namespace Q3V::Messages
