/*
 * Draws a document's fields into one ARGB32 image and turns such an image back into a document.
 * Both directions take their geometry from sheetLayout, so a pixel is read back from the block it
 * was drawn into. Drawing goes through drawPlace, which gets the mapping from pixel value to
 * colour as a parameter, so that sheet and type map share one loop. Importing checks the sizes,
 * decodes the sheet, then the type map if there is one, and walks field by field, stopping at the
 * first block it cannot accept. The result carries the error and its place, from which describe
 * builds the message.
 */
#include "editor/core/DocumentSheet.h"

#include "editor/core/SheetPng.h"
#include "paintfield/core/BlockCodec.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cstring>

namespace Q3V::core {

using Revadov::core::HalfTransparent;
using Revadov::core::isSpecial;
using Revadov::core::Look;
using Revadov::core::lookOf;
using Revadov::core::Transparent;

QRgb sheetColour(qint32 value, qint8 timeOfDay)
{
    const auto look = lookOf(value, timeOfDay);
    switch (look.look) {
    case Look::Fill: return look.colour;
    case Look::TransparentMarker: return SheetTransparent;
    case Look::HalfTransparentMarker: return SheetHalfTransparent;
    case Look::Nothing: return SheetNothing;
    }
    // Reached only if look holds a value outside the listed cases.
    return SheetNothing;
}

std::optional<qint32> typeFromColour(QRgb colour)
{
    if (qAlpha(colour) != 255)
        return std::nullopt;
    // The palette goes first, so a listed type whose colour happens to be grey is found here and
    // not taken for a code.
    for (const TypeColour &entry : TypeMapPalette)
        if (entry.colour == colour)
            return entry.type;
    // An unlisted type is coded as a grey whose channel value is its type byte; unequal channels
    // name no type.
    const int byte = qRed(colour);
    if (qGreen(colour) != byte || qBlue(colour) != byte)
        return std::nullopt;
    // The grey of a listed type is no code: that type has its own colour. Nor
    // is the grey of the run code's byte: no pixel may have it.
    const qint32 type = Revadov::core::typeCode(quint32(byte));
    const bool listed = std::any_of(TypeMapPalette.begin(), TypeMapPalette.end(),
                                    [&](const TypeColour &entry) { return entry.type == type; });
    if (listed || !Revadov::core::storable(type))
        return std::nullopt;
    return type;
}

namespace {

// One bitmap into its place: each graphic pixel's colour goes once into its
// first scanline, the other scale − 1 scanlines of the block are copies of it.
template<typename ColourOf>
void drawPlace(QImage &image, const QRect &place, const PixelGrid &grid, int scale, ColourOf colourOf,
               const std::optional<QRect> &part = std::nullopt)
{
    // Counted in graphic pixels, not image pixels: what place, grid and image have in common, so
    // the loops below stay inside both. A place of 20 × 20 with a grid of 15 × 30 reaches 15 × 20.
    // The division by scale is exact for both callers: renderLayout makes the image scale times
    // the layout, and drawSheetPixels passes 1.
    QRect reach = QRect(place.topLeft(), place.size().boundedTo(QSize(grid.width(), grid.height())))
        & QRect(QPoint(0, 0), image.size() / scale);
    // The part is given in the grid's own cells and has to be moved to the sheet's coordinates
    // before it can be intersected.
    if (part)
        reach &= part->translated(place.topLeft());
    if (reach.isEmpty())
        return;
    // Fetched once, since bits() detaches an image that shares its data.
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const std::size_t lineBytes = std::size_t(reach.width()) * std::size_t(scale) * sizeof(QRgb);
    // The first grid cell to draw. It is not (0, 0) when the part or the image's edge cuts off the
    // left or top: a place at (10, 0) with a part from (3, 2) on reaches from (13, 2), which is
    // cell (3, 2).
    const QPoint from = reach.topLeft() - place.topLeft();
    for (int y = 0; y < reach.height(); ++y) {
        // Rows count in scanlines, columns in 4-byte pixels. At scale 2 with a stride of 400, a
        // reach at (5, 3) starts at byte 400 · 6 + 5 · 2 · 4 = 2440.
        uchar *first = bits + stride * qsizetype((reach.y() + y) * scale) + qsizetype(reach.x()) * scale * 4;
        QRgb *out = reinterpret_cast<QRgb *>(first);
        for (int x = 0; x < reach.width(); ++x) {
            const QRgb colour = colourOf(grid[from.x() + x][from.y() + y]);
            for (int k = 0; k < scale; ++k)
                *out++ = colour;
        }
        for (int k = 1; k < scale; ++k)
            std::memcpy(first + stride * k, first, lineBytes);
    }
}

template<typename ColourOf> QImage renderLayout(const Document &document, int scale, ColourOf colourOf)
{
    // Checked before the layout is computed, which bounds the image that is allocated below.
    if (scale < 1 || scale > MaxSheetScale || !inRange(document.sizes, document.kind))
        return {};
    const SheetLayout layout = sheetLayout(document.kind, document.sizes);
    QImage image(layout.size * scale, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // A new QImage is uninitialised; this fills the gaps and whatever a missing or short field
    // leaves uncovered.
    image.fill(SheetTransparent);
    // A document with too few fields is drawn as far as it goes, and surplus ones are ignored.
    const int count = std::min(layout.fieldCount, int(document.fields.size()));
    for (int f = 0; f < count; ++f)
        drawPlace(image, layout.fields[std::size_t(f)], document.fields[std::size_t(f)], scale, colourOf);
    return image;
}

} // namespace

QImage renderSheet(const Document &document, qint8 timeOfDay, int scale)
{
    return renderLayout(document, scale, [timeOfDay](qint32 value) { return sheetColour(value, timeOfDay); });
}

// The image must have 32 bits a pixel, because drawPlace writes whole QRgb words without looking
// at the format.
void drawSheetPixels(QImage &image, const QRect &place, const PixelGrid &grid, qint8 timeOfDay,
                     const std::optional<QRect> &part)
{
    drawPlace(
        image, place, grid, 1, [timeOfDay](qint32 value) { return sheetColour(value, timeOfDay); }, part);
}

QImage renderTypeMap(const Document &document, int scale) { return renderLayout(document, scale, typeColour); }

QImage renderThumbnail(const Document &document, int size)
{
    if (size < 1 || size > MaxThumbnailSize)
        return {};
    const QImage sheet = renderSheet(document, Revadov::core::Day);
    if (sheet.isNull())
        return {};
    // Exceeding the square in one direction is enough: a sheet of 500 × 250 for size 100 becomes
    // 100 × 50.
    if (sheet.width() > size || sheet.height() > size)
        return sheet.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // At least 1, as both sides fit. A sheet of 100 × 60 for size 256 gets min(2, 4) = 2 and
    // becomes 200 × 120, not padded to the square.
    const int factor = std::min(size / sheet.width(), size / sheet.height());
    if (factor == 1)
        return sheet;
    return sheet.scaled(sheet.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

namespace {

// How a sheet's file name ends, and how its type map's does.
const QString SheetEnding = QStringLiteral(".png");
const QString TypeMapEnding = QStringLiteral(".types.png");

} // namespace

QString typeMapPathFor(const QString &sheetPath)
{
    // A name that already ends in ".types.png" is treated like any sheet: "a.types.png" gives
    // "a.types.types.png".
    const QString stem =
        sheetPath.endsWith(SheetEnding, Qt::CaseInsensitive) ? sheetPath.chopped(SheetEnding.size()) : sheetPath;
    return stem + TypeMapEnding;
}

std::optional<QString> sheetPathOf(const QString &typeMapPath)
{
    // The bare ending is refused, since no name would be left for the sheet.
    if (!typeMapPath.endsWith(TypeMapEnding, Qt::CaseInsensitive) || typeMapPath.size() == TypeMapEnding.size())
        return std::nullopt;
    // The ending is written in lower case whatever the map's was: "A.TYPES.PNG" gives "A.png".
    return typeMapPath.chopped(TypeMapEnding.size()) + SheetEnding;
}

namespace {

// The colour of a block if all its pixels share it.
std::optional<QRgb> blockColour(const QImage &image, QPoint at, int scale)
{
    // Here at is in image pixels, and the whole block from it on must lie inside a 32-bit image.
    // All 32 bits are compared, alpha included.
    const QRgb colour = reinterpret_cast<const QRgb *>(image.constScanLine(at.y()))[at.x()];
    for (int dy = 0; dy < scale; ++dy) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(at.y() + dy)) + at.x();
        for (int dx = 0; dx < scale; ++dx)
            if (line[dx] != colour)
                return std::nullopt;
    }
    return colour;
}

// What the sheet's alpha alone makes of a colour; with a type map, the type
// the map gives must be the same kind.
qint32 valueWithoutMap(QRgb colour)
{
    const int alpha = qAlpha(colour);
    if (alpha == 0)
        return Transparent;
    if (alpha < 255)
        return HalfTransparent;
    // Dropping the alpha leaves the top byte 0, which is type Normal: 0xFF102030 becomes
    // 0x00102030.
    return qint32(colour & 0xFFFFFFu);
}

// The type an opaque pixel of the grid has there, if the grid reaches it.
std::optional<qint32> typeAt(const PixelGrid &grid, int x, int y)
{
    // The bounds come first, because the grid may be smaller than its place in the layout. A
    // marker has no type to pass on.
    if (x >= grid.width() || y >= grid.height() || isSpecial(grid[x][y]))
        return std::nullopt;
    return qint32(quint32(grid[x][y]) & 0xFF000000u);
}

// A marker type needs exactly its own transparency, any other type an opaque colour.
// Half-transparent agrees with alpha 128, while transparent does not.
bool agrees(qint32 type, QRgb colour)
{
    const qint32 plain = valueWithoutMap(colour);
    return isSpecial(type) ? plain == type : !isSpecial(plain);
}

SheetRead failed(SheetError error, SheetImage image)
{
    SheetRead read;
    read.error = error;
    read.image = image;
    return read;
}

// For errors tied to one block, which can arise only once the scale is known.
SheetRead failedAt(SheetError error, SheetImage image, QPoint at, QRgb colour, int scale)
{
    SheetRead read = failed(error, image);
    read.at = at;
    read.colour = colour;
    read.scale = scale;
    return read;
}

} // namespace

SheetRead importSheet(QByteArrayView sheetPng, std::optional<QByteArrayView> typeMapPng, const Document &like)
{
    // Must precede the layout, whose width is a divisor below.
    if (!inRange(like.sizes, like.kind))
        return failed(SheetError::SizeOutOfRange, SheetImage::Sheet);
    const SheetLayout layout = sheetLayout(like.kind, like.sizes);
    const QSize unit = layout.size;
    // Accepts only whole multiples, with the same factor both ways: for a layout of 100 × 60, 200
    // × 120 passes at scale 2, but 200 × 121 and 150 × 90 do not.
    const DecodedPng sheet = decodeSheetPng(sheetPng, [&](QSize size) {
        const int scale = size.width() / unit.width();
        return size.width() % unit.width() == 0 && scale >= 1 && scale <= MaxSheetScale
            && size.height() == unit.height() * scale;
    });
    if (sheet.error != SheetError::None) {
        SheetRead read = failed(sheet.error, SheetImage::Sheet);
        read.found = sheet.found;
        read.expected = unit;
        return read;
    }
    const int scale = sheet.found.width() / unit.width();
    DecodedPng map;
    if (typeMapPng) {
        // The map must match the sheet's size exactly, so one scale and one position serve both
        // images.
        map = decodeSheetPng(*typeMapPng, [&](QSize size) { return size == sheet.found; });
        if (map.error != SheetError::None) {
            SheetRead read = failed(map.error, SheetImage::TypeMap);
            read.found = map.found;
            read.expected = sheet.found;
            return read;
        }
    }

    // A type map takes precedence over the document's types.
    const bool fromDocument = !typeMapPng && int(like.fields.size()) == layout.fieldCount;
    qint64 newNormal = 0;
    // Kept apart from the result until every field is read, so an early return reports an empty
    // document.
    Document document{like.kind, like.sizes, like.text, {}};
    for (int f = 0; f < layout.fieldCount; ++f) {
        const QRect place = layout.fields[std::size_t(f)];
        PixelGrid grid(place.width(), place.height());
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x) {
                const QPoint at = (place.topLeft() + QPoint(x, y)) * scale;
                const std::optional<QRgb> colour = blockColour(sheet.image, at, scale);
                if (!colour)
                    return failedAt(SheetError::BlockNotUniform, SheetImage::Sheet, at, 0, scale);
                const qint32 plain = valueWithoutMap(*colour);
                if (!typeMapPng) {
                    const std::optional<qint32> kept =
                        fromDocument ? typeAt(like.fields[std::size_t(f)], x, y) : std::nullopt;
                    // The kept type has only its top byte set and plain only the lower three, so
                    // OR joins them: 0x45000000 and 0x00102030 give 0x45102030.
                    grid[x][y] = isSpecial(plain) || !kept ? plain : qint32(quint32(*kept) | quint32(plain));
                    // Adds 0 or 1.
                    newNormal += fromDocument && !isSpecial(plain) && !kept;
                    continue;
                }
                const std::optional<QRgb> code = blockColour(map.image, at, scale);
                if (!code)
                    return failedAt(SheetError::BlockNotUniform, SheetImage::TypeMap, at, 0, scale);
                const std::optional<qint32> type = typeFromColour(*code);
                if (!type)
                    return failedAt(SheetError::UnknownTypeColour, SheetImage::TypeMap, at, *code, scale);
                // Has to come before agrees, which would refuse this pair. A half-transparent
                // sheet pixel over a transparent type is not excepted and ends as TypesDisagree.
                if (*type == Transparent && qAlpha(*colour) == 255) {
                    grid[x][y] = plain; // painted over in the sheet alone
                    ++newNormal;
                    continue;
                }
                if (!agrees(*type, *colour)) {
                    SheetRead read = failedAt(SheetError::TypesDisagree, SheetImage::Sheet, at, *colour, scale);
                    read.type = *type;
                    return read;
                }
                // For a marker the sheet's colour is dropped, as the marker is the whole value.
                grid[x][y] = isSpecial(*type) ? *type : qint32(quint32(*type) | (*colour & 0xFFFFFFu));
            }
        document.fields.push_back(std::move(grid));
    }
    SheetRead read;
    read.scale = scale;
    read.types = typeMapPng ? SheetTypes::TypeMap : fromDocument ? SheetTypes::Document : SheetTypes::None;
    read.newNormal = newNormal;
    read.document = std::move(document);
    return read;
}

namespace {

QString imageName(SheetImage image, const LanguageTexts &t)
{
    return t.text(image == SheetImage::Sheet ? Text::SheetName : Text::TypeMapName);
}

QString sizeText(QSize size, const LanguageTexts &t)
{
    return t.text(Text::PixelSize).arg(size.width()).arg(size.height());
}

QString typeName(qint32 type, const LanguageTexts &t)
{
    if (type == Transparent)
        return t.text(Text::TypeTransparent);
    if (type == HalfTransparent)
        return t.text(Text::TypeHalfTransparent);
    // Shifted as unsigned, since a type byte from 0x80 up makes the value negative and would drag
    // the sign along. Upper case is applied to the two digits alone, not to the translated text.
    return t.text(Text::TypeCode).arg(QStringLiteral("%1").arg(quint32(type) >> 24, 2, 16, QLatin1Char('0')).toUpper());
}

QString opacityText(QRgb colour, const LanguageTexts &t)
{
    const int alpha = qAlpha(colour);
    if (alpha == 0)
        return t.text(Text::OpacityClear);
    if (alpha < 255)
        return t.text(Text::OpacityHalf).arg(alpha);
    return t.text(Text::OpacityOpaque);
}

} // namespace

QString describe(const SheetRead &read, const LanguageTexts &t)
{
    const QString which = imageName(read.image, t);
    // A position in the image as it was given, at its own scale, so that it can be found in a
    // paint program.
    const QString where = QStringLiteral("(%1, %2)").arg(read.at.x()).arg(read.at.y());
    switch (read.error) {
    case SheetError::None: return {};
    case SheetError::SizeOutOfRange: return t.text(Text::SheetSizeOutOfRange);
    case SheetError::NotPng: return t.text(Text::SheetNotPng).arg(which);
    case SheetError::Damaged: return t.text(Text::SheetDamaged).arg(which);
    case SheetError::TooLarge:
        // The arguments go in together, so a percent sign in one of them is not taken for a
        // placeholder of the next.
        return t.text(Text::SheetTooLarge).arg(which, sizeText(read.found, t), QString::number(MaxSheetPixels));
    case SheetError::WrongSize:
        if (read.image == SheetImage::TypeMap)
            return t.text(Text::TypeMapWrongSize).arg(sizeText(read.found, t), sizeText(read.expected, t));
        return t.text(Text::SheetWrongSize)
            .arg(sizeText(read.found, t), sizeText(read.expected, t), QString::number(MaxSheetScale));
    case SheetError::BlockNotUniform:
        return t.text(Text::SheetBlockNotUniform).arg(which, QString::number(read.scale), where);
    case SheetError::UnknownTypeColour:
        // QColor's name leaves out the alpha, which is therefore given separately; a map colour
        // can be refused for its alpha alone.
        return t.text(Text::TypeMapUnknownColour)
            .arg(where, QColor(read.colour).name().toUpper(), QString::number(qAlpha(read.colour)));
    case SheetError::TypesDisagree:
        return t.text(Text::SheetTypesDisagree).arg(where, opacityText(read.colour, t), typeName(read.type, t));
    }
    return {};
}

} // namespace Q3V::core
