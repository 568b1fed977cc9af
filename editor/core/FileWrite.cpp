#include "editor/core/FileWrite.h"

#include "editor/core/FileRead.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace Q3V::core {

namespace {

// Unbuffered, so that every write reaches the file at once and a failing one
// is seen: QSaveFile::commit ignores a failure of the last flush of its buffer
// and puts the cut-off file in place of the old one.
bool openToWrite(QSaveFile &file) { return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

// Whether the file system of path's folder has no room for a new file: no
// block left, or no inode. A full inode table refuses a new file as a full
// disk does, but a device reports it as a plain failure to open.
bool fileSystemFull(const QString &path)
{
#ifdef Q_OS_UNIX
    struct statvfs room;
    if (::statvfs(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &room) != 0)
        return false;
    // A file system that reports no inodes at all has no table to fill.
    return room.f_bavail == 0 || (room.f_files != 0 && room.f_favail == 0);
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace

bool writeWhole(QSaveFile &file, QByteArrayView bytes)
{
    return openToWrite(file) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

bool writePng(QSaveFile &file, const QImage &image)
{
    // Encoded in memory first: libpng gives up on a failing write with a jump
    // past Qt's clean-up, which leaks, and complains on the error stream of its
    // own; the file's write then fails as any other, with its reason.
    QByteArray png;
    QBuffer buffer(&png);
    return !image.isNull() && buffer.open(QIODevice::WriteOnly) && QImageWriter(&buffer, "png").write(image)
        && writeWhole(file, png);
}

bool replaceableBySave(const QString &path)
{
    const QFileInfo target(path);
    if (!target.exists())
        return !target.isSymLink();
    return target.isFile() || target.isDir();
}

QString fileErrorReason(const LanguageTexts &t, const QFileDevice &file, bool shortWrite)
{
    return fileErrorReason(t, WriteFailure{file.fileName(), file.error(), shortWrite});
}

QString fileErrorReason(const LanguageTexts &t, const WriteFailure &failure)
{
    if (failure.shortWrite || failure.error == QFileDevice::ResourceError || fileSystemFull(failure.path))
        return t.text(Text::ReasonNoSpace);
    const QFileInfo target(failure.path);
    if (target.isDir())
        return t.text(Text::ReasonFolderExists);
    if (target.exists() && !target.isFile())
        return t.text(Text::FileNotARegularFile);
    if (target.exists() && !target.isWritable())
        return t.text(Text::ReasonReadOnly);
    if (!target.exists()) {
        switch (const FileReadError missing = whyMissing(failure.path)) {
        case FileReadError::FolderMissing:
        case FileReadError::DanglingLink:
        case FileReadError::NameTooLong:
        case FileReadError::LinkLoop: return describe(missing, t);
        default: break;
        }
    }
    if (!QFileInfo(target.absolutePath()).isWritable())
        return t.text(Text::ReasonFolderReadOnly);
    if (failure.error == QFileDevice::WriteError)
        return t.text(Text::ReasonWriteError);
    return t.text(Text::ReasonSaveRefused);
}

QString whyNotWritten(const LanguageTexts &t, const QSaveFile &file)
{
    return fileErrorReason(t, file, file.error() == QFileDevice::NoError);
}

std::optional<WriteFailure> replaceWhole(const QString &path, QByteArrayView bytes)
{
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !isPlainFile(path))
        return WriteFailure{path, QFileDevice::OpenError, false};
    // A name of its own that did not exist before: opening it follows no link.
    QString written;
    {
        QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
        if (!file.open())
            return WriteFailure{path, file.error(), false};
        const qint64 count = file.write(bytes.data(), bytes.size());
        if (count != bytes.size() || !file.flush())
            return WriteFailure{path, file.error(), count >= 0 && file.error() == QFileDevice::NoError};
#ifdef Q_OS_UNIX
        // On the disk before it takes the name, as QSaveFile does.
        if (::fsync(file.handle()) != 0)
            return WriteFailure{path, QFileDevice::WriteError, false};
#endif
        file.setAutoRemove(false);
        written = file.fileName();
        // Its handle is let go only here: QTemporaryFile::close keeps it open,
        // and Windows renames no open file.
    }
    // A rename replaces whatever entry has the name, a link itself included.
    std::error_code failed;
    std::filesystem::rename(QFileInfo(written).filesystemFilePath(), target.filesystemFilePath(), failed);
    if (failed) {
        QFile::remove(written);
        return WriteFailure{path, QFileDevice::RenameError, false};
    }
    return std::nullopt;
}

} // namespace Q3V::core
