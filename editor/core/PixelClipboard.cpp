/*
 * Writes pixel blocks to bytes or an image and reads them back under strict checks. The exact form
 * keeps whole values and is refused as a whole if any part is wrong. Images go through
 * pixelsFromImage, and PNG bytes are decoded first and then take the same path. The origin travels
 * separately, and placeInPlace decides whether it can be used.
 */
#include "editor/core/PixelClipboard.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/SheetPng.h"
#include "paintfield/core/BlockCodec.h"

#include <QRegularExpression>
#include <QtEndian>

namespace Q3V::core {

using namespace Revadov::core;

namespace {

constexpr char Magic[4] = {'Q', '3', 'V', 'P'};
constexpr qsizetype HeaderBytes = 12;

void appendWord(QByteArray &out, quint32 word)
{
    char bytes[4];
    qToLittleEndian(word, bytes);
    out.append(bytes, 4);
}

quint32 wordAt(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }

} // namespace

QByteArray encodePixels(const PixelGrid &pixels)
{
    QByteArray out;
    out.reserve(HeaderBytes + qsizetype(pixels.columnMajor().size()) * 4);
    out.append(Magic, 4);
    appendWord(out, quint32(pixels.width()));
    appendWord(out, quint32(pixels.height()));
    for (const qint32 value : pixels.columnMajor())
        appendWord(out, quint32(value));
    return out;
}

std::optional<PixelGrid> decodePixels(QByteArrayView bytes)
{
    // The length is tested first, so the magic and both sides can be read without running past the
    // end.
    if (bytes.size() < HeaderBytes || QByteArrayView(bytes.data(), 4) != QByteArrayView(Magic, 4))
        return std::nullopt;
    const quint32 width = wordAt(bytes, 4);
    const quint32 height = wordAt(bytes, 8);
    // Both checked before anything is allocated or multiplied.
    if (width < 1 || height < 1 || width > quint32(MaxPastedSide) || height > quint32(MaxPastedSide))
        return std::nullopt;
    // The length must match exactly, which keeps every read in the loop inside the bytes: 2 by 3
    // pixels need 12 + 24 = 36.
    if (bytes.size() != HeaderBytes + qsizetype(width) * qsizetype(height) * 4)
        return std::nullopt;
    std::vector<qint32> values(std::size_t(width) * height);
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = qint32(wordAt(bytes, HeaderBytes + qsizetype(k) * 4));
        // One value that cannot be stored refuses the whole block; no partial grid is returned.
        if (!storable(values[k]))
            return std::nullopt;
    }
    PixelGrid pixels{int(width), int(height)};
    pixels.assignColumnMajor(std::move(values));
    return pixels;
}

// The range is not checked here: a negative coordinate is written with its sign, and decodeOrigin
// then refuses it.
QByteArray encodeOrigin(QPoint origin) { return QByteArray::number(origin.x()) + ',' + QByteArray::number(origin.y()); }

std::optional<QPoint> decodeOrigin(QByteArrayView bytes)
{
    // "2048,2048" at the most; the numbers' digits alone, no sign, no space.
    static const QRegularExpression form(QStringLiteral("\\A([0-9]{1,4}),([0-9]{1,4})\\z"));
    // Nine characters are the longest valid form, so longer data is turned away before it is
    // converted to a string.
    if (bytes.size() > 9)
        return std::nullopt;
    const QRegularExpressionMatch match = form.match(QString::fromLatin1(bytes));
    if (!match.hasMatch())
        return std::nullopt;
    const QPoint origin(match.captured(1).toInt(), match.captured(2).toInt());
    // Four digits reach 9999, so the form alone is not enough: "2049,0" matches it and is refused
    // here.
    if (origin.x() > MaxPastedSide || origin.y() > MaxPastedSide)
        return std::nullopt;
    return origin;
}

QPoint placeInPlace(std::optional<QPoint> origin, QSize pixels, QSize field)
{
    // The whole block must fit, not just its corner: 10 columns copied from x = 95 would end at
    // 104, so on a field 100 wide they go to the top-left.
    if (origin && QRect(QPoint(0, 0), field).contains(QRect(*origin, pixels)))
        return *origin;
    return {0, 0};
}

QImage imageOfPixels(const PixelGrid &pixels)
{
    QImage image(pixels.width(), pixels.height(), QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        // The image is stored row by row and the grid column by column, hence line[x] against
        // pixels[x][y].
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            line[x] = sheetColour(pixels[x][y], Day);
    }
    return image;
}

PastedImage pixelsFromImage(const QImage &image)
{
    PastedImage pasted;
    pasted.size = image.size();
    if (image.isNull()) {
        pasted.error = PastedImageError::Unreadable;
        return pasted;
    }
    if (image.width() > MaxPastedSide || image.height() > MaxPastedSide) {
        pasted.error = PastedImageError::TooLarge;
        return pasted;
    }
    // Converted only after the size check, so an oversized image is not copied. The loop reads
    // QRgb words, which needs this format.
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    PixelGrid pixels(plain.width(), plain.height());
    for (int y = 0; y < plain.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(plain.constScanLine(y));
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb colour = line[x];
            const int alpha = qAlpha(colour);
            // At alpha 0 the colour beneath is ignored. Partial alpha passes only if the whole
            // colour equals SheetHalfTransparent, so a red pixel at alpha 128 is refused.
            if (alpha == 0) {
                pixels[x][y] = Transparent;
            } else if (alpha == 255) {
                pixels[x][y] = packPixel(qRed(colour), qGreen(colour), qBlue(colour), 0);
            } else if (colour == SheetHalfTransparent) {
                pixels[x][y] = HalfTransparent;
            } else {
                pasted.error = PastedImageError::Alpha;
                // Rows are scanned from the top, each from the left, so this is the first such
                // pixel in reading order. The pixels read so far are not handed over.
                pasted.at = QPoint(x, y);
                pasted.alpha = alpha;
                return pasted;
            }
        }
    }
    pasted.pixels = std::move(pixels);
    return pasted;
}

PastedImage pixelsFromPng(QByteArrayView png)
{
    const DecodedPng decoded =
        decodeSheetPng(png, [](QSize size) { return size.width() <= MaxPastedSide && size.height() <= MaxPastedSide; });
    if (decoded.error == SheetError::None)
        return pixelsFromImage(decoded.image);
    PastedImage refused;
    refused.size = decoded.found;
    // Both size errors become TooLarge; every other decoding error counts as Unreadable.
    const bool tooLarge = decoded.error == SheetError::TooLarge || decoded.error == SheetError::WrongSize;
    refused.error = tooLarge ? PastedImageError::TooLarge : PastedImageError::Unreadable;
    return refused;
}

} // namespace Q3V::core
