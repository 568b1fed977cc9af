// Files written whole, all in one way (writeWholeFile): the old file stays as
// it was until the new one is complete, and a failed write leaves it so; and
// why a write failed, told in the language applied.
#pragma once

#include "editor/core/LanguageFile.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QImage>
#include <QString>

#include <optional>

namespace Q3V::core {

// A whole PNG file of the image, encoded in memory; none for a null image.
std::optional<QByteArray> pngOf(const QImage &image);

// Why a file was not written, in plain values to be told later: the file, the
// error the device gave, and whether the write was cut short.
struct WriteFailure
{
    QString path;
    QFileDevice::FileError error = QFileDevice::NoError;
    bool shortWrite = false;
    bool inPlace = false; // written over in place, its folder taking no new file: the old content is gone
    bool notReplaced = false; // what stands there is no file to replace: another name is needed
};

// Why a file could not be written, from what the device and the file system
// say, never in Qt's words. A write cut short with no error set is a full
// disk: that is how a QSaveFile reports one.
QString fileErrorReason(const LanguageTexts &t, const WriteFailure &failure);

// Whom a whole file is written for, and so by which rules.
enum class WriteFor {
    // A file the user named: a save, an export, q3vtool's outputs. A link to a
    // regular file is written through to its target; a writable regular file in
    // a folder that takes no new file is written over in place, the last way left.
    User,
    // A file of the program's own folder (the recovery copy, the settings): never
    // written through a link, never in place.
    Program,
};

// The one way a whole file is written. The bytes go to a new file beside the
// old one, which takes its name only once it is complete and on the disk, so
// that a failed write leaves the old file whole. Nothing is written where a
// pipe, a device, a socket or a link that leads nowhere stands (for the
// program, anything but a regular file): a save would replace it without a
// question, or follow it to write elsewhere.
std::optional<WriteFailure> writeWholeFile(const QString &path, QByteArrayView bytes, WriteFor whom);

// An image the user asked for written whole as a PNG file, by the rules of
// writeWholeFile; an image that cannot be encoded fails as a write cut short.
std::optional<WriteFailure> writeWholePng(const QString &path, const QImage &image);

} // namespace Q3V::core
