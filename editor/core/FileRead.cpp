#include "editor/core/FileRead.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace Q3V::core {

FileRead readBoundedFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {FileReadError::Missing, {}};
    // isFile() follows symbolic links and is false for FIFOs, devices and sockets.
    if (!info.isFile())
        return {FileReadError::NotRegular, {}};
    if (info.size() > maxBytes)
        return {FileReadError::TooLarge, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {FileReadError::Unreadable, {}};
    // One byte more than it had tells a file that grew since it was looked at;
    // it is being written, so what was read would not be the whole of it.
    QByteArray bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > info.size())
        return {FileReadError::Unreadable, {}};
    return {FileReadError::None, std::move(bytes)};
}

QString describe(FileReadError error, qint64 maxBytes)
{
    switch (error) {
    case FileReadError::None: return {};
    case FileReadError::Missing: return QStringLiteral("Sie existiert nicht.");
    case FileReadError::NotRegular: return QStringLiteral("Sie ist keine gewöhnliche Datei.");
    case FileReadError::TooLarge:
        return QStringLiteral("Sie ist größer als %1 Bytes und damit keine gültige Datei dieser Art.")
            .arg(QLocale(QLocale::German).toString(maxBytes));
    case FileReadError::Unreadable: return QStringLiteral("Sie lässt sich nicht vollständig lesen.");
    }
    return {};
}

} // namespace Q3V::core
