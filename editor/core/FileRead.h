// Reading a whole outside file into memory under one rule: only a regular file
// (never a folder, a FIFO or a device, which could block or never end) and only
// up to a bound that no legal file of its kind exceeds.
#pragma once

#include <QByteArray>
#include <QString>

namespace Q3V::core {

// The largest legal document is about 750 KB of blocks (size 4 = 1024, the
// other sizes at their maxima) plus a text of at most 65,535 UTF-16 units;
// 4 MiB leaves room and still refuses anything absurd.
inline constexpr qint64 MaxDocumentFileBytes = qint64(4) << 20;

enum class FileReadError {
    None,
    Missing, // nothing exists at the path
    NotRegular, // a folder, FIFO, device or socket
    TooLarge, // more bytes than the bound
    Unreadable, // no permission, reading failed, or it grew while read
};

struct FileRead
{
    FileReadError error = FileReadError::None;
    QByteArray bytes;
};

// The file's whole content, or an error and no bytes. The type of the file is
// checked before it is opened, so that opening a FIFO never waits for a writer.
FileRead readBoundedFile(const QString &path, qint64 maxBytes);

// Why the file could not be read, in German, to follow "Die Datei … ".
QString describe(FileReadError error, qint64 maxBytes);

} // namespace Q3V::core
