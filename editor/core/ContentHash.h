// One identity for content: a 64-bit hash of a file's bytes, and of a
// document's content (kind, sizes, text and pixels) without encoding it.
// Equal content gives equal hashes; a change of one byte or one pixel gives
// another. Fast enough to be worked out at every change of the largest
// document.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QByteArrayView>

namespace Q3V::core {

using ContentHash = quint64;

ContentHash contentHash(QByteArrayView bytes);
ContentHash contentHash(const Document &document);

} // namespace Q3V::core
