#include "editor/core/FileWrite.h"

#include "editor/core/FileRead.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Q3V::core {

bool writeWhole(QSaveFile &file, QByteArrayView bytes)
{
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() && file.commit();
}

bool writePng(QSaveFile &file, const QImage &image)
{
    return !image.isNull() && file.open(QIODevice::WriteOnly) && QImageWriter(&file, "png").write(image)
        && file.commit();
}

std::optional<WriteFailure> replaceWhole(const QString &path, QByteArrayView bytes)
{
    const QFileInfo target(path);
    if ((target.exists() || target.isSymLink()) && !isPlainFile(path))
        return WriteFailure{path, QFileDevice::OpenError, false};
    // A name of its own that did not exist before: opening it follows no link.
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return WriteFailure{path, file.error(), false};
    const qint64 written = file.write(bytes.data(), bytes.size());
    if (written != bytes.size() || !file.flush())
        return WriteFailure{path, file.error(), written >= 0 && file.error() == QFileDevice::NoError};
#ifdef Q_OS_UNIX
    // On the disk before it takes the name, as QSaveFile does.
    if (::fsync(file.handle()) != 0)
        return WriteFailure{path, QFileDevice::WriteError, false};
#endif
    file.close();
    // A rename replaces whatever entry has the name, a link itself included.
    std::error_code failed;
    std::filesystem::rename(QFileInfo(file.fileName()).filesystemFilePath(), target.filesystemFilePath(), failed);
    if (failed)
        return WriteFailure{path, QFileDevice::RenameError, false};
    file.setAutoRemove(false);
    return std::nullopt;
}

} // namespace Q3V::core
