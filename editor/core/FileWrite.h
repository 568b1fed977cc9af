// Files written whole through QSaveFile: the old file stays as it was until
// the new one is complete, and a failed write leaves it so. The file's error
// and name remain for telling why.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QSaveFile>

namespace Q3V::core {

bool writeWhole(QSaveFile &file, QByteArrayView bytes);
// A null image is a failure: nothing is written.
bool writePng(QSaveFile &file, const QImage &image);

} // namespace Q3V::core
