// Pixels on the clipboard: exactly, every value with its type, in a form of
// this program's own, and as an image that other programs take, drawn as a
// sheet draws them by day. And the way back from either form, with the
// clipboard's bytes and images as hostile as any file.
#pragma once

#include "paintfield/core/PixelGrid.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>

namespace Q3V::core {

using Revadov::core::PixelGrid;

inline const QString PixelsMimeType = QStringLiteral("application/x-q3v-pixels");
// Beside the exact form: where the pixels were copied from, the block's
// top-left cell in its field, as "x,y" in decimal digits.
inline const QString PixelsOriginMimeType = QStringLiteral("application/x-q3v-pixels-origin");
// No pasted block is wider or higher: 2048 is twice the largest field.
inline constexpr int MaxPastedSide = 2048;

// "Q3VP", the width and the height as 32-bit little-endian numbers, then
// every value as a 32-bit little-endian word, column after column.
QByteArray encodePixels(const PixelGrid &pixels);
// Only bytes of exactly that form, within MaxPastedSide, whose values a
// document file can hold.
std::optional<PixelGrid> decodePixels(QByteArrayView bytes);

QByteArray encodeOrigin(QPoint origin);
// Only "x,y" of two numbers from 0 to MaxPastedSide, nothing around them.
std::optional<QPoint> decodeOrigin(QByteArrayView bytes);
// Where a paste in place puts pixels of this size on a field of this size:
// where they were copied from when they fit there whole, else at the top-left.
QPoint placeInPlace(std::optional<QPoint> origin, QSize pixels, QSize field);

// As a sheet draws the pixels by day: transparent at alpha 0, half-transparent
// black at alpha 128, every other pixel its colour.
QImage imageOfPixels(const PixelGrid &pixels);

enum class PastedImageError {
    None,
    Unreadable, // no image: the clipboard's data could not be decoded
    TooLarge, // wider or higher than MaxPastedSide
    Alpha, // a pixel neither clear, opaque, nor black at alpha 128
};

struct PastedImage
{
    PastedImageError error = PastedImageError::None;
    QSize size; // the image's, for a refusal
    QPoint at; // the first pixel of another alpha
    int alpha = 0; // its alpha
    PixelGrid pixels; // empty unless error is None
};

// An image from another program as a sheet without a type map is taken:
// alpha 0 transparent, black at alpha 128 half-transparent, every opaque pixel
// its colour with type Normal.
PastedImage pixelsFromImage(const QImage &image);

// A PNG's bytes from another program, decoded under the sheet import's bounds
// (its size from its header before anything is allocated, no wider or higher
// than MaxPastedSide; its chunks and its data), then taken as pixelsFromImage
// takes an image. A palette index beyond the palette makes it unreadable.
PastedImage pixelsFromPng(QByteArrayView png);

} // namespace Q3V::core
