#include "editor/core/FileWrite.h"

#include "editor/core/FileRead.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace Q3V::core {

namespace {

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

std::optional<QByteArray> pngOf(const QImage &image)
{
    // Encoded in memory: libpng gives up on a failing write with a jump past
    // Qt's clean-up, which leaks, and complains on the error stream of its own.
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !QImageWriter(&buffer, "png").write(image))
        return std::nullopt;
    return png;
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

namespace {

// A file of the program's own folder: a rename replaces whatever entry has
// the name, a link put there meanwhile included, and writes through none.
std::optional<WriteFailure> writeOwnFile(const QString &path, QByteArrayView bytes)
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

// The first way a pipe, a device or a link that leads nowhere would be
// replaced or followed; a folder refuses the write by itself.
bool replaceableByUser(const QFileInfo &target)
{
    if (!target.exists())
        return !target.isSymLink();
    return target.isFile() || target.isDir();
}

// A file the user named, through QSaveFile, which writes beside a link's
// target. Unbuffered, so that a write that fails is seen at once: a buffered
// QSaveFile can commit a cut-off file whose last flush failed.
std::optional<WriteFailure> writeUsersFile(const QString &path, QByteArrayView bytes)
{
    if (!replaceableByUser(QFileInfo(path)))
        return WriteFailure{path, QFileDevice::OpenError, false, false, true};
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    QSaveFile file(path);
    bool inPlace = false;
    if (!file.open(mode)) {
        // Only a writable regular file in a folder that takes no new file is
        // written over in place; opening a pipe or a device could wait for ever.
        inPlace = QFileInfo(path).isFile();
        file.setDirectWriteFallback(true);
        if (!inPlace || !file.open(mode))
            return WriteFailure{path, file.error(), false, false};
    }
    const qint64 written = file.write(bytes.data(), bytes.size());
    if (written == bytes.size() && file.commit())
        return std::nullopt;
    // A write cut short with no error set is a full disk: that is how a QSaveFile reports one.
    const bool shortWrite = written >= 0 && written != bytes.size() && file.error() == QFileDevice::NoError;
    return WriteFailure{path, file.error(), shortWrite || file.error() == QFileDevice::NoError, inPlace};
}

} // namespace

std::optional<WriteFailure> writeWholeFile(const QString &path, QByteArrayView bytes, WriteFor whom)
{
    return whom == WriteFor::User ? writeUsersFile(path, bytes) : writeOwnFile(path, bytes);
}

std::optional<WriteFailure> writeWholePng(const QString &path, const QImage &image)
{
    const std::optional<QByteArray> png = pngOf(image);
    return png ? writeUsersFile(path, *png) : WriteFailure{path, QFileDevice::NoError, true};
}

} // namespace Q3V::core
