// One identity for content: a 64-bit hash of a file's bytes, and of a
// document's content (kind, sizes, text and pixels) without encoding it.
// Equal content gives equal hashes; a change of one byte or one pixel gives
// another. Fast enough to be worked out at every change of the largest
// document. A document's hash is made from one hash per field, so that an
// editor may keep the hashes of the fields a change left alone.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QByteArrayView>

namespace Q3V::core {

using ContentHash = quint64;

ContentHash contentHash(QByteArrayView bytes);
ContentHash contentHash(const Document &document);
ContentHash fieldHash(const PixelGrid &field);
// The same as contentHash(document), given fieldHash of each of its fields.
ContentHash contentHash(const Document &document, const std::vector<ContentHash> &fieldHashes);

} // namespace Q3V::core
