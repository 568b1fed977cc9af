// Files written whole through QSaveFile: the old file stays as it was until
// the new one is complete, and a failed write leaves it so. The file's error
// and name remain for telling why.
#pragma once

#include "editor/core/LanguageFile.h"

#include <QByteArrayView>
#include <QImage>
#include <QSaveFile>

namespace Q3V::core {

bool writeWhole(QSaveFile &file, QByteArrayView bytes);
// A null image is a failure: nothing is written.
bool writePng(QSaveFile &file, const QImage &image);

// Why a file could not be written, from what the device and the file system
// say, never in Qt's words. A write cut short with no error set is a full
// disk: that is how a QSaveFile reports one.
QString fileErrorReason(const LanguageTexts &t, const QFileDevice &file, bool shortWrite);
// Why writeWhole or writePng failed: they stop at a write cut short, which
// leaves no error set.
QString whyNotWritten(const LanguageTexts &t, const QSaveFile &file);

} // namespace Q3V::core
