// A document's bitmaps laid out side by side in one image, a sheet: as the
// game shows them at a time of day, or as a map of their pixel types; and the
// way back from a PNG of such a sheet (and its type map) to a document.
#pragma once

#include "editor/core/DocumentFile.h"
#include "editor/core/SizeRule.h"

#include "paintfield/core/Shading.h"
#include "paintfield/core/TypeColours.h"

#include <QByteArrayView>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <algorithm>
#include <array>
#include <optional>

namespace Q3V::core {

// Transparent pixels between two bitmaps, so that each stands apart.
inline constexpr int SheetGap = 2;
// Each graphic pixel becomes an N × N block, N = 1 … MaxSheetScale.
inline constexpr int MaxSheetScale = 4;

// Where each bitmap lies in the sheet at scale 1, as the editor window arranges
// the fields: for a vehicle revadov6 above revadov1 on the left, revadov4 and
// revadov2 side by side on the upper right, revadov3 below revadov4 and
// revadov5 below revadov2; a landscape's one field alone.
struct SheetLayout
{
    QSize size;
    int fieldCount = 0;
    // fields[i] holds Document::fields[i] (revadov1 … revadov6).
    std::array<QRect, 6> fields{};
};

constexpr SheetLayout sheetLayout(DocumentKind kind, const SizeValues &sizes)
{
    SheetLayout layout;
    if (kind == DocumentKind::Landscape) {
        layout.fieldCount = 1;
        layout.fields[0] = QRect(QPoint(0, 0), fieldSize(1, kind, sizes));
        layout.size = layout.fields[0].size();
        return layout;
    }
    const auto place = [&](int field, int x, int y) {
        layout.fields[std::size_t(field - 1)] = QRect(QPoint(x, y), fieldSize(field, kind, sizes));
    };
    const QSize wide = fieldSize(6, kind, sizes); // revadov6 and revadov1
    const QSize tall = fieldSize(4, kind, sizes); // revadov4 and revadov2
    const QSize small = fieldSize(3, kind, sizes); // revadov3 and revadov5
    const int right = wide.width() + SheetGap;
    const int second = right + tall.width() + SheetGap;
    const int lower = tall.height() + SheetGap;
    place(6, 0, 0);
    place(1, 0, wide.height() + SheetGap);
    place(4, right, 0);
    place(2, second, 0);
    place(3, right, lower);
    place(5, second, lower);
    layout.fieldCount = 6;
    layout.size = QSize(second + tall.width(), std::max(2 * wide.height() + SheetGap, lower + small.height()));
    return layout;
}

// No legal sheet has more pixels: the largest vehicle (it outgrows the largest
// landscape) at the largest scale, 4624 × 2280.
inline constexpr qint64 MaxSheetPixels = [] {
    const QSize largest = sheetLayout(DocumentKind::Vehicle, largestSizes(DocumentKind::Vehicle)).size;
    return qint64(largest.width()) * largest.height() * MaxSheetScale * MaxSheetScale;
}();
// A PNG file of a legal sheet, even stored without compression at 16 bits a
// channel, stays below this.
inline constexpr qint64 MaxSheetFileBytes = qint64(96) << 20;

// What the sheet shows where the game draws a transparent pixel, a
// half-transparent one, or nothing at all (an unlisted type after dark).
inline constexpr QRgb SheetTransparent = 0x00000000;
inline constexpr QRgb SheetHalfTransparent = 0x80000000; // black at alpha 128
inline constexpr QRgb SheetNothing = SheetTransparent;

// One graphic pixel of the sheet at a time of day: the field's own shading,
// markers replaced by the transparency they stand for.
QRgb sheetColour(qint32 value, qint8 timeOfDay);

// The type map's colours (the field's types view shows the same).
using Revadov::core::TypeColour;
using Revadov::core::typeColour;
using Revadov::core::TypeMapPalette;
// The pixel type a type-map colour stands for, as a value without colour: the
// special value itself, or the type byte in the top byte and 0 below it.
std::optional<qint32> typeFromColour(QRgb colour);

// ARGB32 images of the layout at the scale (1 … MaxSheetScale; a null image
// otherwise), everything outside the bitmaps transparent. A field whose grid
// does not have its layout size is drawn as far as both reach.
QImage renderSheet(const Document &document, qint8 timeOfDay, int scale = 1);
// One bitmap's pixels at scale 1 into an ARGB32 image from at on, as a sheet
// draws them at a time of day; only the part of place (its size in the
// layout, at at) that both the grid and the image reach, and of it only the
// grid's cells in part, where one is given.
void drawSheetPixels(QImage &image, const QRect &place, const PixelGrid &grid, qint8 timeOfDay,
                     const std::optional<QRect> &part = std::nullopt);
QImage renderTypeMap(const Document &document, int scale = 1);

// The day sheet fitted into size × size for a file manager: an integer
// nearest-neighbour enlargement when the sheet fits, smooth reduction when it
// does not. size: 1 … MaxThumbnailSize.
inline constexpr int MaxThumbnailSize = 2048;
QImage renderThumbnail(const Document &document, int size);

// The type map that belongs beside a sheet: "NAME.png" → "NAME.types.png"
// (any other name gets ".types.png" appended).
QString typeMapPathFor(const QString &sheetPath);
// The sheet whose type map path is ("NAME.png" for "NAME.types.png"); none
// for a path that names no type map.
std::optional<QString> sheetPathOf(const QString &typeMapPath);

enum class SheetError {
    None,
    SizeOutOfRange, // the document's own sizes are not legal
    NotPng,
    Damaged, // a PNG that does not decode: truncated or corrupt
    TooLarge, // larger than any legal sheet
    WrongSize, // not the layout at any scale
    BlockNotUniform,
    UnknownTypeColour,
    TypesDisagree, // the sheet's transparency contradicts the type map
};

enum class SheetImage { Sheet, TypeMap };

// Where the types of a sheet's opaque pixels came from.
enum class SheetTypes {
    TypeMap,
    Document, // no type map: the document imported into
    None, // neither: every opaque pixel is Normal (type 0)
};

struct SheetRead
{
    SheetError error = SheetError::None;
    SheetImage image = SheetImage::Sheet; // which image the error is in
    QSize found; // the image's size (TooLarge, WrongSize)
    QSize expected; // the layout at scale 1, or the sheet's size for a type map
    QPoint at; // image position of the offending block
    QRgb colour = 0; // the sheet's colour (TypesDisagree) or the map's (UnknownTypeColour)
    qint32 type = 0; // what the type map gives there (TypesDisagree)
    int scale = 0; // the sheet's scale, once its size is known
    SheetTypes types = SheetTypes::None;
    // Pixels opaque in the sheet that neither the type map nor the document
    // gave a type (painted anew in another program): they are Normal.
    qint64 newNormal = 0;
    Document document; // empty unless error is None
};

// A new document of like's kind, sizes and text from a PNG sheet of its
// layout at any scale up to MaxSheetScale, every block uniform. Alpha 0 gives
// transparent, alpha 1 … 254 half-transparent, alpha 255 the colour. Its type
// comes from the type map, if one is given, which must agree with the sheet's
// transparency, except that a pixel the map still calls transparent may have
// been painted over: it is new, and Normal. Without a map the type is that
// of like's pixel at the place, if like has fields and that pixel an opaque
// one; otherwise Normal, and new where like has fields. The gaps are not read.
SheetRead importSheet(QByteArrayView sheetPng, std::optional<QByteArrayView> typeMapPng, const Document &like);

// Why a sheet could not be taken, in German, a whole sentence or two.
QString describe(const SheetRead &read, const LanguageTexts &texts = builtInTexts());

} // namespace Q3V::core
