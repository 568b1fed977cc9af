// Decoding a PNG from outside under fixed bounds, with libpng itself: its
// ancillary chunks are skipped and never kept, its compressed data is inflated
// no further than the image's own rows, and whatever follows them (more data,
// a checksum that fails, bytes after the stream or after the end marker)
// makes the PNG damaged. And one plain text of such a PNG, read under the
// same bounds.
#pragma once

#include "editor/core/DocumentSheet.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <functional>
#include <optional>

namespace Q3V::core {

// The most one byte of deflate data can stand for (a 258-byte match in as
// little as two bits): a header whose image its data could not hold even so
// is refused before the image is set aside.
inline constexpr qint64 MaxDeflateRatio = 1032;

// No PNG of more chunks is read: a program writes a sheet in a few thousand at
// most, while libpng's work for each, empty or not, would let a file within
// its bound hold millions and take seconds.
inline constexpr int MaxPngChunks = 1 << 20;

// No plain text of a PNG is read that is longer: the one the program reads,
// the mark of a sheet's types, is 32 characters.
inline constexpr qsizetype MaxPngTextBytes = 64;

struct DecodedPng
{
    SheetError error = SheetError::None; // NotPng, Damaged, TooLarge or WrongSize
    QSize found; // the size the header gives
    QImage image; // ARGB32, not premultiplied: every colour as it was stored
};

// The PNG's size is checked from its header alone, before a single pixel is
// decoded: no more than MaxSheetPixels, and accept says which sizes may follow.
DecodedPng decodeSheetPng(QByteArrayView png, const std::function<bool(QSize)> &accept);

// The text of the PNG's first plain text chunk under keyword (tEXt, Latin-1),
// read under the same bounds as the image; none where the PNG has no such
// chunk, its text is longer than MaxPngTextBytes, or its chunks are damaged.
std::optional<QByteArray> pngText(QByteArrayView png, QByteArrayView keyword);

} // namespace Q3V::core
