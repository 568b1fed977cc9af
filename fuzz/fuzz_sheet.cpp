// The sheet importer on any PNG bytes, for any legal document shape, with or
// without a type map, into a document with pixels or without. Input: one byte
// (bit 0 landscape, bit 1 with a type map, bit 2 into a document whose pixels
// give the types where there is no map), four little-endian words that choose
// the sizes within their ranges, then with a type map a little-endian 32-bit
// length of the sheet, the sheet and the map; without one, the sheet alone.
// The marks of both are read first, as an import reads them.
#include "editor/core/DocumentSheet.h"
#include "editor/core/SheetMark.h"
#include "editor/core/SheetPng.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace Q3V::core;

namespace {

int word(const uint8_t *at) { return at[0] | at[1] << 8; }

// Pixels of every kind, so that each opaque one of the sheet meets a type, a
// transparent or a half-transparent pixel of the document.
void fillFields(Document &document, uint32_t seed)
{
    static constexpr qint32 values[] = {
        Revadov::core::Transparent, Revadov::core::HalfTransparent, 0x51102030, 0x61000000, 0x00FFFFFF, 0x70123456};
    const SheetLayout layout = sheetLayout(document.kind, document.sizes);
    for (int f = 0; f < layout.fieldCount; ++f) {
        PixelGrid grid(layout.fields[std::size_t(f)].width(), layout.fields[std::size_t(f)].height());
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = values[(seed + uint32_t(x * 7 + y * 3)) % std::size(values)];
        document.fields.push_back(std::move(grid));
    }
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(image))
        std::abort();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9)
        return 0;
    const DocumentKind kind = data[0] & 1 ? DocumentKind::Landscape : DocumentKind::Vehicle;
    const bool withMap = data[0] & 2;
    int values[4];
    for (int n = 0; n < 4; ++n) {
        const SizeRange range = sizeRange(n + 1, kind);
        values[n] = range.minimum + word(data + 1 + 2 * n) % (range.maximum - range.minimum + 1);
    }
    const bool intoPixels = data[0] & 4;
    Document like{kind, {values[0], values[1], values[2], values[3]}, QStringLiteral("Text"), {}};
    if (intoPixels)
        fillFields(like, data[1]);
    const auto *rest = reinterpret_cast<const char *>(data + 9);
    const qsizetype restSize = qsizetype(size - 9);

    QByteArrayView sheet(rest, restSize);
    std::optional<QByteArrayView> map;
    if (withMap) {
        if (restSize < 4)
            return 0;
        uint32_t length;
        std::memcpy(&length, rest, 4);
        const qsizetype sheetSize = std::min<qsizetype>(qFromLittleEndian(length), restSize - 4);
        sheet = QByteArrayView(rest + 4, sheetSize);
        map = QByteArrayView(rest + 4 + sheetSize, restSize - 4 - sheetSize);
    }

    // The marks that tell whether the map belongs, read before the import:
    // none, or one within the bound, whatever the bytes.
    for (const std::optional<QByteArrayView> png : {std::optional<QByteArrayView>(sheet), map})
        if (const std::optional<QByteArray> mark = png ? typesMarkOf(*png) : std::nullopt;
            mark && mark->size() > MaxPngTextBytes)
            std::abort();

    const SheetRead read = importSheet(sheet, map, like);
    if (read.error != SheetError::None) {
        if (!read.document.fields.empty() || describe(read).isEmpty())
            std::abort(); // no half-read document, and always a message
        return 0;
    }
    const SheetLayout layout = sheetLayout(kind, like.sizes);
    if (read.document.kind != kind || read.document.sizes != like.sizes || read.document.text != like.text
        || int(read.document.fields.size()) != layout.fieldCount)
        std::abort();
    for (int f = 0; f < layout.fieldCount; ++f)
        if (QSize(read.document.fields[std::size_t(f)].width(), read.document.fields[std::size_t(f)].height())
            != layout.fields[std::size_t(f)].size())
            std::abort();
    // The types come from the map, else from the document's opaque pixels;
    // a pixel neither gives one is Normal and counted.
    const SheetTypes types = map ? SheetTypes::TypeMap : intoPixels ? SheetTypes::Document : SheetTypes::None;
    if (read.types != types)
        std::abort();
    if (!map) {
        qint64 fresh = 0;
        for (int f = 0; f < layout.fieldCount; ++f) {
            const PixelGrid &got = read.document.fields[std::size_t(f)];
            for (int x = 0; x < got.width(); ++x)
                for (int y = 0; y < got.height(); ++y) {
                    if (Revadov::core::isSpecial(got[x][y]))
                        continue;
                    const qint32 old = intoPixels ? like.fields[std::size_t(f)][x][y] : 0;
                    const bool typed = intoPixels && !Revadov::core::isSpecial(old);
                    if (quint32(got[x][y]) >> 24 != (typed ? quint32(old) >> 24 : 0u))
                        std::abort();
                    fresh += intoPixels && !typed;
                }
        }
        if (read.newNormal != fresh)
            std::abort();
    }
    // What was taken exports to a sheet that is taken the same way again.
    const QByteArray again = pngOf(renderSheet(read.document, Revadov::core::Day, read.scale));
    const std::optional<QByteArray> againMap =
        map ? std::optional(pngOf(renderTypeMap(read.document, read.scale))) : std::nullopt;
    const SheetRead second =
        importSheet(again, againMap ? std::optional<QByteArrayView>(*againMap) : std::nullopt, like);
    if (second.error != SheetError::None || !(second.document == read.document) || second.scale != read.scale
        || second.newNormal != (map ? 0 : read.newNormal))
        std::abort();
    return 0;
}
