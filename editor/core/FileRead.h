// Reading a whole outside file, bounded: only a regular file (after links are
// followed) and only up to a size that no legal file of its kind reaches, so
// that a pipe, a device or an endless file can neither block nor exhaust the
// editor. What stands in the way is told from what the file system says.
#pragma once

#include "editor/core/LanguageFile.h"

#include <QByteArray>
#include <QString>

namespace Q3V::core {

enum class FileReadError {
    None,
    Missing, // no file of this name in an existing folder
    FolderMissing, // the folder it names does not exist
    DanglingLink, // a symbolic link whose target does not exist
    LinkLoop, // symbolic links that lead round in a circle
    NameTooLong, // longer than the file system allows
    IsFolder,
    NotARegularFile, // a pipe, a device, a socket
    TooLarge, // larger than the bound given
    NoPermission, // the file, or a folder on its way, may not be read
    OpenFailed, // refused for another reason, such as too many open files
    ReadFailed, // the system reported an error while reading
};

struct FileRead
{
    FileReadError error = FileReadError::None;
    QByteArray bytes; // empty unless error is None
};

// Why a file of at most maxBytes cannot be read from path, as far as can be
// told without opening it; None when nothing speaks against it.
FileReadError checkFile(const QString &path, qint64 maxBytes);

// Whether path is a regular file itself, not a link to one.
bool isPlainFile(const QString &path);

// Why path leads to no file at all: Missing, FolderMissing, DanglingLink,
// LinkLoop, NameTooLong or NoPermission.
FileReadError whyMissing(const QString &path);

// The whole file, if checkFile allows it and it opens. At most maxBytes + 1
// bytes are read, so that a file that grows meanwhile or holds more than its
// size says is refused as too large all the same.
FileRead readFile(const QString &path, qint64 maxBytes);

// Why a file could not be read, in German, to follow "… kann nicht geöffnet werden."
QString describe(FileReadError error, const LanguageTexts &texts = builtInTexts());

} // namespace Q3V::core
