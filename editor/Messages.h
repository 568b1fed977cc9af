// Every message box the window shows, its caption and its text, the titles of
// its dialogs, and the reasons it gives for files that cannot be read or
// written: all the program's own wording in one place.
#pragma once

#include "editor/Interaction.h"

#include <QString>

class QFileDevice;

namespace Q3V::Messages {

struct Message
{
    QString caption;
    QString text;
};

QString windowTitle();

Message welcome();
Message about(const QString &version);

Message languageFileMissing(const QString &fileName);
Message languageVersionDiffers(const QString &fileVersion, const QString &programVersion);
Message languageFileUnreadable(const QString &fileName, const QString &reason);
Message languageFileRefused(const QString &fileName, const QString &reason);

Message settingsUnusable(const QString &fileName, const QString &reason);

Message saveFailed(const QString &fileName, const QString &reason);
// A save that wrote over the file in place, its folder taking no new file,
// and failed on the way: the old content is gone.
Message saveInPlaceFailed(const QString &fileName, const QString &reason);
Message openFailed(const QString &fileName, const QString &reason);
Message notADocumentName();
Message landscapeVersionRefused();
Message documentDamaged(const QString &fileName, const QString &reason);
Message exportFailed(const QString &fileName, const QString &reason);
Message importRefused(const QString &fileName, const QString &reason);
ExportTexts exportChoice();

// Why a file could not be written, from what the device and the file system
// say, never in Qt's words. A write cut short with no error set is a full
// disk: that is how a QSaveFile reports one.
QString fileErrorReason(const QFileDevice &file, bool shortWrite);
QString readOnlyReason();
QString copyUnreadable();

struct FileDialogTexts
{
    QString title;
    QString filter;
};
FileDialogTexts openDialog();
FileDialogTexts exportDialog();
FileDialogTexts importDialog();
FileDialogTexts saveDialog(bool vehicle);
QString untitled();

} // namespace Q3V::Messages
