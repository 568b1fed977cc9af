// PNG files put together chunk by chunk, so that a test can make one that no
// writer would: a header that claims another size, data that goes on after the
// image, a checksum that fails, an index beyond the palette.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QtEndian>

#include <zlib.h>

namespace PngFixture {

// The checksum PNG chunks carry.
inline quint32 crc32Of(QByteArrayView bytes)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

inline QByteArray chunk(const char type[5], const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32Of(body), crc.data());
    return out + body + crc;
}

inline const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

inline QByteArray header(QSize size, int depth, int colourType, bool interlaced = false)
{
    QByteArray data(13, '\0');
    qToBigEndian(quint32(size.width()), data.data());
    qToBigEndian(quint32(size.height()), data.data() + 4);
    data[8] = char(depth);
    data[9] = char(colourType);
    data[12] = char(interlaced ? 1 : 0);
    return chunk("IHDR", data);
}

inline QByteArray endMarker() { return chunk("IEND", {}); }

// A zlib stream of the bytes, whole, with its checksum.
inline QByteArray zlibOf(const QByteArray &bytes) { return qCompress(bytes, 9).sliced(4); }

// The rows of an 8-bit RGBA image, each after filter byte 0.
inline QByteArray rgbaRows(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rows;
    for (int y = 0; y < rgba.height(); ++y)
        rows += '\0' + QByteArray(reinterpret_cast<const char *>(rgba.constScanLine(y)), rgba.width() * 4);
    return rows;
}

// The same rows in the seven passes of Adam7 interlacing.
inline QByteArray interlacedRows(const QImage &image)
{
    static constexpr int x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray rows;
    for (int pass = 0; pass < 7; ++pass) {
        if (x0[pass] >= rgba.width())
            continue;
        for (int y = y0[pass]; y < rgba.height(); y += dy[pass]) {
            rows += '\0';
            for (int x = x0[pass]; x < rgba.width(); x += dx[pass])
                rows += QByteArray(reinterpret_cast<const char *>(rgba.constScanLine(y)) + 4 * x, 4);
        }
    }
    return rows;
}

// An 8-bit RGBA PNG of the image with the given compressed data, chunks
// before it and after it.
inline QByteArray rgbaPng(QSize size, const QByteArray &stream, const QByteArray &before = {},
                          const QByteArray &after = {})
{
    return Signature + header(size, 8, 6) + before + chunk("IDAT", stream) + after + endMarker();
}

// A zlib stream that gives the bytes and then goes on with zeros, copies
// bytes in all (each copy a block of its own, so that few bytes stand for
// many); its checksum is that of one copy, so it fails.
inline QByteArray streamGoingOn(const QByteArray &bytes, qint64 zeros, qint64 copyBytes)
{
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray out;
    const auto deflateAll = [&](const QByteArray &in, int flush) {
        QByteArray part;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.data()));
        z.avail_in = uInt(in.size());
        do {
            char buffer[1 << 16];
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            part.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
        return part;
    };
    out += deflateAll(bytes, Z_FULL_FLUSH);
    const QByteArray copy = deflateAll(QByteArray(copyBytes, '\0'), Z_FULL_FLUSH);
    for (qint64 done = 0; done < zeros; done += copyBytes)
        out += copy;
    out += deflateAll({}, Z_FINISH);
    deflateEnd(&z);
    return out;
}

// A real PNG whose header claims another size; the pixel data stays as it was.
inline QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height)
{
    // Signature (8), IHDR length (4), "IHDR" (4), width and height, …, CRC at 29.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32Of(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

// A chunk inserted just before the end marker, which takes the last 12 bytes.
inline QByteArray withChunkBeforeTheEnd(QByteArray png, const QByteArray &chunkBytes)
{
    return png.insert(png.size() - 12, chunkBytes);
}

// A "tEXt" chunk stating length bytes of data, with only a few of them there.
inline QByteArray textChunkClaiming(quint32 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(length, bytes.data());
    return bytes
        + QByteArray("tEXtdate\0"
                     "2026",
                     13);
}

// A palette image of four colours (red, green at alpha 128, blue, (16, 32, 48))
// whose pixels use the indices given, row after row, again and again.
inline QByteArray palettePng(QSize size, const QList<uchar> &indices, int depth)
{
    const QByteArray palette("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x10\x20\x30", 12);
    QByteArray rows;
    for (int y = 0; y < size.height(); ++y) {
        rows += '\0';
        quint32 bits = 0;
        int filled = 0;
        for (int x = 0; x < size.width(); ++x) {
            bits = bits << depth | indices[(y * size.width() + x) % indices.size()];
            filled += depth;
            if (filled == 8) {
                rows += char(bits);
                bits = 0;
                filled = 0;
            }
        }
    }
    return Signature + header(size, depth, 3) + chunk("PLTE", palette) + chunk("tRNS", QByteArray("\xff\x80", 2))
        + chunk("IDAT", zlibOf(rows)) + endMarker();
}

} // namespace PngFixture
