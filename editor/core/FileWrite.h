// Files written whole: the old file stays as it was until the new one is
// complete, and a failed write leaves it so. A file the user names goes
// through QSaveFile, whose error and name remain for telling why; a file of
// the program's own folder is never written through a link.
#pragma once

#include "editor/core/LanguageFile.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QImage>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace Q3V::core {

bool writeWhole(QSaveFile &file, QByteArrayView bytes);

// Whether a save may put a file of its own in path's place: nothing stands
// there yet, or a regular file does, itself or behind a link. A pipe, a device
// or a socket would be replaced without a question, and a link that leads
// nowhere would be followed to write a new file elsewhere. (A folder refuses
// the save by itself.)
bool replaceableBySave(const QString &path);
// A null image is a failure: nothing is written.
bool writePng(QSaveFile &file, const QImage &image);

// Why a file was not written, in plain values to be told later: the file, the
// error the device gave, and whether the write was cut short.
struct WriteFailure
{
    QString path;
    QFileDevice::FileError error = QFileDevice::NoError;
    bool shortWrite = false;
};

// Why a file could not be written, from what the device and the file system
// say, never in Qt's words. A write cut short with no error set is a full
// disk: that is how a QSaveFile reports one.
QString fileErrorReason(const LanguageTexts &t, const WriteFailure &failure);
QString fileErrorReason(const LanguageTexts &t, const QFileDevice &file, bool shortWrite);
// Why writeWhole or writePng failed: they stop at a write cut short, which
// leaves no error set.
QString whyNotWritten(const LanguageTexts &t, const QSaveFile &file);

// Writes a file of the program's own folder whole. Nothing is written where
// anything but a regular file stands (a link, a folder, a pipe); the bytes go
// to a new file beside it that then takes its name, so that even a link put
// there meanwhile is replaced, never written through. QSaveFile, which the
// user's own files keep, writes to a link's target instead.
std::optional<WriteFailure> replaceWhole(const QString &path, QByteArrayView bytes);

} // namespace Q3V::core
