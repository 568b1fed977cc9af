#include "editor/core/FileWrite.h"

#include <QImageWriter>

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

} // namespace Q3V::core
