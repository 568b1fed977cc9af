#include "editor/core/SheetPng.h"

#include <QList>
#include <QSysInfo>
#include <QtEndian>

#include <png.h>

#include <csetjmp>
#include <optional>

namespace Q3V::core {

namespace {

constexpr qsizetype SignatureBytes = 8;
constexpr qsizetype ChunkFrame = 12; // length, type and CRC around the data

// Whether the bytes begin with the PNG signature.
bool startsAsPng(QByteArrayView png)
{
    return png.size() >= SignatureBytes
        && png_sig_cmp(reinterpret_cast<png_const_bytep>(png.data()), 0, SignatureBytes) == 0;
}

// What the chunks say before libpng sees them.
struct Outline
{
    QSize size;
    int bitsPerPixel = 0;
    bool palette = false;
    bool interlaced = false;
    qint64 dataBytes = 0; // of all IDAT chunks
    std::optional<QByteArray> text; // of the plain text chunk asked for
};

// The text of a plain text chunk ("keyword", a zero byte, Latin-1 text) under
// keyword; none for another chunk, or a text longer than MaxPngTextBytes.
std::optional<QByteArray> textUnder(QByteArrayView data, QByteArrayView keyword)
{
    if (!data.startsWith(keyword) || data.size() <= keyword.size() || data[keyword.size()] != '\0')
        return std::nullopt;
    const QByteArrayView text = data.sliced(keyword.size() + 1);
    if (text.size() > MaxPngTextBytes)
        return std::nullopt;
    return text.toByteArray();
}

int channels(int colourType)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY: return 1;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_PALETTE: return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 0;
    }
}

// The header first, every chunk within the file, the end marker last with
// nothing after it, and no more than MaxPngChunks. A chunk's memory would
// otherwise be claimed by its stated length before a byte of it is read. The
// first plain text chunk under keyword, where one is given, is kept.
std::optional<Outline> outlineOf(QByteArrayView png, QByteArrayView keyword = {})
{
    Outline outline;
    bool first = true;
    int chunks = 0;
    for (qsizetype at = SignatureBytes; png.size() - at >= ChunkFrame && ++chunks <= MaxPngChunks;) {
        const quint32 length = qFromBigEndian<quint32>(png.data() + at);
        if (length > quint64(png.size() - at - ChunkFrame))
            return std::nullopt;
        const QByteArrayView type = png.sliced(at + 4, 4);
        const uchar *data = reinterpret_cast<const uchar *>(png.data() + at + 8);
        if (first) {
            if (type != QByteArrayView("IHDR") || length != 13)
                return std::nullopt;
            outline.size = QSize(int(qMin(qFromBigEndian<quint32>(data), quint32(INT_MAX))),
                                 int(qMin(qFromBigEndian<quint32>(data + 4), quint32(INT_MAX))));
            outline.bitsPerPixel = data[8] * channels(data[9]);
            outline.palette = data[9] == PNG_COLOR_TYPE_PALETTE;
            outline.interlaced = data[12] != PNG_INTERLACE_NONE;
            first = false;
        } else if (type == QByteArrayView("IDAT")) {
            outline.dataBytes += length;
        } else if (type == QByteArrayView("tEXt") && !keyword.isEmpty() && !outline.text) {
            outline.text = textUnder(QByteArrayView(png.data() + at + 8, qsizetype(length)), keyword);
        } else if (type == QByteArrayView("IEND")) {
            if (at + ChunkFrame + qsizetype(length) != png.size())
                return std::nullopt;
            return outline;
        }
        at += ChunkFrame + qsizetype(length);
    }
    return std::nullopt; // cut short, or too many chunks
}

// The bytes the image's rows take inflated, a filter byte before each row of
// each of the seven passes when interlaced.
qint64 filteredBytes(const Outline &outline)
{
    const auto rows = [&](qint64 width, qint64 height) {
        return width == 0 ? 0 : height * (1 + (width * outline.bitsPerPixel + 7) / 8);
    };
    const qint64 width = outline.size.width();
    const qint64 height = outline.size.height();
    if (!outline.interlaced)
        return rows(width, height);
    qint64 bytes = 0;
    for (int pass = 0; pass < 7; ++pass)
        bytes += rows(PNG_PASS_COLS(width, pass), PNG_PASS_ROWS(height, pass));
    return bytes;
}

// Shared with libpng's callbacks. libpng reports an error by a long jump
// over them: nothing here or in their frames needs destroying.
struct Reading
{
    uchar *bits = nullptr;
    qsizetype stride = 0;
    QSize size;
    size_t rowBytes = 0;
    bool palette = false;
    int lastPass = 0;
    bool complete = false; // the last row of the last pass arrived
    bool ended = false; // and then the end marker
};

Reading &readingOf(png_structp png) { return *static_cast<Reading *>(png_get_progressive_ptr(png)); }

[[noreturn]] void onError(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }

// Every warning is damage: with the ancillary chunks skipped, what is left to
// warn of is data after the image, a checksum that fails, a chunk out of place.
[[noreturn]] void onWarning(png_structp png, png_const_charp) { std::longjmp(png_jmpbuf(png), 1); }

void onInfo(png_structp png, png_infop info)
{
    Reading &reading = readingOf(png);
    if (reading.palette) {
        png_set_packing(png); // one index a byte, checked against the palette at the end
    } else {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
            png_set_bgr(png);
        } else {
            png_set_add_alpha(png, 0xFF, PNG_FILLER_BEFORE);
            png_set_swap_alpha(png);
        }
    }
    reading.lastPass = png_set_interlace_handling(png) - 1;
    png_read_update_info(png, info);
    if (QSize(int(png_get_image_width(png, info)), int(png_get_image_height(png, info))) != reading.size
        || png_get_rowbytes(png, info) != reading.rowBytes)
        png_error(png, "not the image outlined");
}

void onRow(png_structp png, png_bytep row, png_uint_32 number, int pass)
{
    // number < height: libpng holds the image to the size set as its limit.
    Reading &reading = readingOf(png);
    png_progressive_combine_row(png, reading.bits + reading.stride * qsizetype(number), row);
    reading.complete = number == png_uint_32(reading.size.height() - 1) && pass == reading.lastPass;
}

void onEnd(png_structp png, png_infop) { readingOf(png).ended = true; }

// All of libpng's work, under the one jump target it returns to on an error.
bool readInto(png_structp png, png_infop info, Reading &reading, QByteArrayView bytes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_user_limits(png, png_uint_32(reading.size.width()), png_uint_32(reading.size.height()));
    // No ancillary chunk is read beyond its checksum, none is kept, and none
    // is refused for its length alone: skipping it costs no memory.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_chunk_cache_max(png, 1);
    png_set_chunk_malloc_max(png, png_alloc_size_t(MaxSheetFileBytes));
    png_set_progressive_read_fn(png, &reading, onInfo, onRow, onEnd);
    // Pushed whole: libpng stops inflating one row past the image.
    png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char *>(bytes.data())), size_t(bytes.size()));
    return reading.complete && reading.ended;
}

struct PngRead
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngRead()
        : png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning))
        , info(png ? png_create_info_struct(png) : nullptr)
    {}
    ~PngRead() { png_destroy_read_struct(&png, &info, nullptr); }
    PngRead(const PngRead &) = delete;
    PngRead &operator=(const PngRead &) = delete;
};

// The indices of a palette image as colours; nothing if one lies beyond the palette.
std::optional<QImage> paletteColours(QImage indices, png_structp png, png_infop info)
{
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int alphaCount = 0;
    png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
    for (int y = 0; y < indices.height(); ++y) {
        const uchar *line = indices.constScanLine(y);
        for (int x = 0; x < indices.width(); ++x)
            if (line[x] >= count)
                return std::nullopt;
    }
    QList<QRgb> table;
    for (int i = 0; i < count; ++i)
        table.append(qRgba(colours[i].red, colours[i].green, colours[i].blue, i < alphaCount ? alphas[i] : 255));
    indices.setColorTable(table);
    return indices.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

DecodedPng decodeSheetPng(QByteArrayView png, const std::function<bool(QSize)> &accept)
{
    if (!startsAsPng(png))
        return {SheetError::NotPng, {}, {}};
    const std::optional<Outline> outline = outlineOf(png);
    if (!outline || outline->size.isEmpty() || outline->bitsPerPixel == 0)
        return {SheetError::Damaged, {}, {}};
    const QSize size = outline->size;
    if (qint64(size.width()) * size.height() > MaxSheetPixels)
        return {SheetError::TooLarge, size, {}};
    if (!accept(size))
        return {SheetError::WrongSize, size, {}};
    if (outline->dataBytes * MaxDeflateRatio < filteredBytes(*outline))
        return {SheetError::Damaged, size, {}};

    QImage image(size, outline->palette ? QImage::Format_Indexed8 : QImage::Format_ARGB32);
    PngRead read;
    if (image.isNull() || !read.info)
        return {SheetError::TooLarge, size, {}};
    Reading reading;
    reading.bits = image.bits();
    reading.stride = image.bytesPerLine();
    reading.size = size;
    reading.rowBytes = size_t(size.width()) * (outline->palette ? 1 : 4);
    reading.palette = outline->palette;
    if (!readInto(read.png, read.info, reading, png))
        return {SheetError::Damaged, size, {}};
    if (!outline->palette)
        return {SheetError::None, size, image};
    std::optional<QImage> coloured = paletteColours(std::move(image), read.png, read.info);
    if (!coloured)
        return {SheetError::Damaged, size, {}};
    return {SheetError::None, size, *std::move(coloured)};
}

std::optional<QByteArray> pngText(QByteArrayView png, QByteArrayView keyword)
{
    if (!startsAsPng(png))
        return std::nullopt;
    const std::optional<Outline> outline = outlineOf(png, keyword);
    return outline ? outline->text : std::nullopt;
}

} // namespace Q3V::core
