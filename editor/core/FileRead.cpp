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
    if (info.isSymLink())
        return FileReadError::DanglingLink;
    if (!info.dir().exists())
        return FileReadError::FolderMissing;
    return FileReadError::Missing;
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
    if (file.error() != QFileDevice::NoError)
        return {FileReadError::ReadFailed, {}};
    if (bytes.size() > maxBytes)
        return {FileReadError::TooLarge, {}};
    return {FileReadError::None, std::move(bytes)};
}

QString describe(FileReadError error)
{
    switch (error) {
    case FileReadError::None: return {};
    case FileReadError::Missing: return QStringLiteral("Die Datei existiert nicht.");
    case FileReadError::FolderMissing: return QStringLiteral("Der Ordner existiert nicht.");
    case FileReadError::DanglingLink:
        return QStringLiteral("Sie ist eine Verknüpfung auf eine Datei, die nicht existiert.");
    case FileReadError::LinkLoop:
        return QStringLiteral("Sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt.");
    case FileReadError::NameTooLong: return QStringLiteral("Ihr Name ist länger, als das Dateisystem erlaubt.");
    case FileReadError::IsFolder: return QStringLiteral("Sie ist ein Ordner, keine Datei.");
    case FileReadError::NotARegularFile:
        return QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine Pipe oder ein Gerät.");
    case FileReadError::TooLarge: return QStringLiteral("Sie ist größer, als eine Datei dieser Art sein kann.");
    case FileReadError::NoPermission: return QStringLiteral("Sie haben keine Berechtigung, sie zu lesen.");
    case FileReadError::OpenFailed: return QStringLiteral("Das Betriebssystem hat das Öffnen verweigert.");
    case FileReadError::ReadFailed: return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten.");
    }
    return {};
}

} // namespace Q3V::core
