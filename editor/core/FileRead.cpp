/*
 * Finds out whether a path can be read as a bounded regular file, reads it whole, and turns a
 * refusal into a text of the given language. readFile begins with checkFile, which passes a path
 * that leads nowhere on to whyMissing; the first obstacle met is the one reported. Nothing is
 * remembered between calls, so each asks the file system anew.
 */
#include "editor/core/FileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cerrno>
#endif

namespace Q3V::core {

FileReadError whyMissing(const QString &path)
{
#ifdef Q_OS_UNIX
    // QFileInfo only says that the name leads nowhere; the system's error says why.
    struct stat status;
    // stat follows links, so a circle of them fails here with ELOOP. A name that simply is not
    // there takes the default branch, because the same error covers a missing file, a missing
    // folder and a dangling link; the tests below tell these apart.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        switch (errno) {
        case ELOOP: return FileReadError::LinkLoop;
        case ENAMETOOLONG: return FileReadError::NameTooLong;
        case EACCES: return FileReadError::NoPermission;
        case ENOTDIR: return FileReadError::FolderMissing;
        default: break;
        }
    }
#endif
    const QFileInfo info(path);
    // Before the folder test: a dangling link in an existing folder would otherwise end as
    // Missing.
    if (info.isSymLink())
        return FileReadError::DanglingLink;
    if (!info.dir().exists())
        return FileReadError::FolderMissing;
    return FileReadError::Missing;
}

bool isPlainFile(const QString &path)
{
    const QFileInfo info(path);
    // isFile follows links and accepts a link to a regular file, hence the test for the link
    // itself.
    return !info.isSymLink() && info.isFile();
}

FileReadError checkFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return whyMissing(path);
    if (info.isDir())
        return FileReadError::IsFolder;
    if (!info.isFile())
        return FileReadError::NotARegularFile;
    if (info.size() > maxBytes)
        return FileReadError::TooLarge;
    return FileReadError::None;
}

FileRead readFile(const QString &path, qint64 maxBytes)
{
    if (const FileReadError error = checkFile(path, maxBytes); error != FileReadError::None)
        return {error, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const bool readable = QFileInfo(path).isReadable();
        return {readable ? FileReadError::OpenFailed : FileReadError::NoPermission, {}};
    }
    QByteArray bytes = file.read(maxBytes + 1);
    // A failed read also yields an empty array, so only the error tells it from an empty file.
    if (file.error() != QFileDevice::NoError)
        return {FileReadError::ReadFailed, {}};
    if (bytes.size() > maxBytes)
        return {FileReadError::TooLarge, {}};
    return {FileReadError::None, std::move(bytes)};
}

QString describe(FileReadError error, const LanguageTexts &texts)
{
    switch (error) {
    case FileReadError::None: return {};
    case FileReadError::Missing: return texts.text(Text::FileMissing);
    case FileReadError::FolderMissing: return texts.text(Text::FileFolderMissing);
    case FileReadError::DanglingLink: return texts.text(Text::FileDanglingLink);
    case FileReadError::LinkLoop: return texts.text(Text::FileLinkLoop);
    case FileReadError::NameTooLong: return texts.text(Text::FileNameTooLong);
    case FileReadError::IsFolder: return texts.text(Text::FileIsFolder);
    case FileReadError::NotARegularFile: return texts.text(Text::FileNotARegularFile);
    case FileReadError::TooLarge: return texts.text(Text::FileTooLarge);
    case FileReadError::NoPermission: return texts.text(Text::FileNoPermission);
    case FileReadError::OpenFailed: return texts.text(Text::FileOpenFailed);
    case FileReadError::ReadFailed: return texts.text(Text::FileReadFailed);
    }
    return {};
}

} // namespace Q3V::core
