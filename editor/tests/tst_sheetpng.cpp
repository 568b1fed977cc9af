// The decoding of PNGs from outside: every kind of PNG a program writes is
// read as stored, whatever chunks come with it; whatever follows the image,
// a failing checksum and an index beyond the palette make it damaged.
#include "editor/core/SheetPng.h"
#include "editor/tests/PngFixture.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTest>

using namespace Q3V::core;
using namespace PngFixture;

// Feeds PNGs, most of them put together chunk by chunk with PngFixture, to decodeSheetPng and
// compares the error and, where it matters, the image. testImage supplies the pixels that the RGBA
// cases encode, and decode accepts its size alone, so a wrong size and damaged data can be told
// apart. The cases run from valid files of unusual make, through data that is wrong around or
// after the image, to headers that have to be refused before any pixel is decoded.
Q_DECLARE_METATYPE(SheetError)

namespace {

// The byte counts below depend on this width: an RGBA row at 8 bits takes 1 filter byte + 8 * 4 =
// 33 bytes, and a row of 2-bit indices packs into 2 bytes.
const QSize Size(8, 6);

// Each pixel its own colour and alpha, a few of them fully transparent.
QImage testImage()
{
    // ARGB32 is not premultiplied, so a transparent pixel keeps its colour: (1, 4) is 30, 160, 11
    // with alpha 0. A decoder that cleared or premultiplied such pixels would fail the comparison.
    QImage image(Size, QImage::Format_ARGB32);
    for (int y = 0; y < Size.height(); ++y)
        for (int x = 0; x < Size.width(); ++x)
            image.setPixel(x, y, qRgba(30 * x, 40 * y, 7 * x + y, (x + y) % 5 == 0 ? 0 : 255 - 9 * x));
    return image;
}

DecodedPng decode(const QByteArray &png)
{
    return decodeSheetPng(png, [](QSize size) { return size == Size; });
}

QByteArray qtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Makes the writer add a text chunk, which the decoder has to pass over.
    writer.setText(QStringLiteral("Comment"), QStringLiteral("kept by no one"));
    if (!writer.write(image))
        qFatal("cannot write a PNG");
    return bytes;
}

} // namespace

class tst_SheetPng : public QObject
{
    Q_OBJECT

private slots:
    void everyKindOfPngIsReadAsStored_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QImage>("expected");
        const QImage image = testImage();
        QTest::newRow("written by Qt, with text") << qtPng(image) << image;
        // 8 bits a channel, colour type 6 (RGBA); the last argument sets interlacing, so the rows
        // have to come in the order of the passes.
        QTest::newRow("interlaced") << Signature + header(Size, 8, 6, true)
                + chunk("IDAT", zlibOf(interlacedRows(image)))
                + endMarker() << image;
        // The cut after 9 bytes falls inside the compressed data, just past the 2-byte zlib
        // header. Chunk borders mean nothing to the stream, so the parts have to be inflated as
        // one.
        QTest::newRow("data split over IDAT chunks") << Signature + header(Size, 8, 6)
                + chunk("IDAT", zlibOf(rgbaRows(image)).first(9)) + chunk("IDAT", zlibOf(rgbaRows(image)).sliced(9))
                + endMarker() << image;
        // Chunks that are read only as far as their checksums: none of them is
        // kept, and their stated lengths claim no memory.
        const QByteArray stream = zlibOf(rgbaRows(image));
        QTest::newRow("text of 9 MB, beyond libpng's own limit")
            << rgbaPng(Size, stream, chunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(9 << 20, 'x')))
            << image;
        // The explicit length 9 keeps both zero bytes: 7 letters, the end of the keyword and the
        // compression method.
        QTest::newRow("compressed text that inflates to 1 GB")
            << rgbaPng(Size, stream, chunk("zTXt", QByteArray("Comment\0\0", 9) + streamGoingOn({}, 1 << 30, 1 << 24)))
            << image;
        // The gamma is 0x2710 = 10000, that is 0.1, and would change the colours visibly if it
        // were applied. The profile's data is no zlib stream. The pixels still have to come out as
        // stored.
        QTest::newRow("colour profile, gamma and unknown chunks")
            << rgbaPng(Size, stream,
                       chunk("gAMA", QByteArray("\x00\x00\x27\x10", 4)) + chunk("iCCP", QByteArray("p\0\0xyz", 6))
                           + chunk("prVt", QByteArray(1000, 'p')),
                       chunk("tIME", QByteArray(7, '\1')))
            << image;
        // Going through RGB32 sets each alpha to 255, as the file written from RGBX64 carries
        // none. A channel of 210 becomes 210 * 257 = 53970 at 16 bits and has to return as 210.
        QImage opaque = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
        QTest::newRow("RGB, 16 bits a channel") << qtPng(opaque.convertToFormat(QImage::Format_RGBX64)) << opaque;
        QImage indexed(Size, QImage::Format_ARGB32);
        indexed.fill(qRgb(255, 0, 0));
        for (int y = 0; y < Size.height(); ++y)
            indexed.setPixel(1, y, qRgba(0, 255, 0, 128)); // index 1 in every row
        QTest::newRow("palette of 2 bits with alpha") << palettePng(Size, {0, 1, 0, 0, 0, 0, 0, 0}, 2) << indexed;
    }
    void everyKindOfPngIsReadAsStored()
    {
        QFETCH(QByteArray, png);
        QFETCH(QImage, expected);
        const DecodedPng decoded = decode(png);
        QCOMPARE(decoded.error, SheetError::None);
        QCOMPARE(decoded.image.format(), QImage::Format_ARGB32);
        QCOMPARE(decoded.image, expected);
    }

    void whateverFollowsTheImageIsDamage_data()
    {
        QTest::addColumn<QByteArray>("png");
        const QByteArray rows = rgbaRows(testImage());
        const QByteArray stream = zlibOf(rows);
        QByteArray wrongChecksum = stream;
        // The stream ends with its Adler-32 checksum, so one flipped bit here leaves the image
        // data itself intact.
        wrongChecksum[wrongChecksum.size() - 1] = char(wrongChecksum.back() ^ 1);
        // The zeros are compressed along with the rows, so only the surplus length gives the
        // damage away.
        QTest::newRow("the stream goes on, its checksum right") << rgbaPng(Size, zlibOf(rows + QByteArray(100, '\0')));
        // Inflated to its end this takes seconds; the decoding stops a row after the image.
        QTest::newRow("the stream goes on for 4 GB, its checksum wrong")
            << rgbaPng(Size, streamGoingOn(rows, qint64(4) << 30, 1 << 24));
        QTest::newRow("the checksum wrong") << rgbaPng(Size, wrongChecksum);
        QTest::newRow("the checksum missing") << rgbaPng(Size, stream.chopped(4));
        QTest::newRow("bytes after the stream") << rgbaPng(Size, stream + "garbage");
        QTest::newRow("another IDAT after the stream") << rgbaPng(Size, stream, {}, chunk("IDAT", "more"));
        // One row is 33 bytes, so five of the six rows are left, in a stream that is otherwise
        // complete.
        QTest::newRow("the stream ends a row early") << rgbaPng(Size, zlibOf(rows.chopped(33)));
        QTest::newRow("bytes after the end marker") << rgbaPng(Size, stream) + "trailing";
        QByteArray ancillaryCrc = rgbaPng(Size, stream, chunk("tEXt", QByteArray("a\0b", 3)));
        // Here 33 is the 8-byte signature plus the 25-byte header chunk. The checksum is not
        // computed anew, so it no longer fits the text.
        ancillaryCrc[33 + 8 + 2] = 'X'; // the text's last byte, after the header chunk, its length and type
        QTest::newRow("a skipped chunk's checksum wrong") << ancillaryCrc;
        QTest::newRow("an index beyond the palette")
            << palettePng(Size, {0, 1, 2, 3, 4, 7, 0, 0}, 8); // four colours: 0 … 3
        // Two bits cannot name an index above 3, so the palette is cut to two colours instead. The
        // replacement needs the exact PLTE chunk that palettePng writes; if that changes, nothing
        // is replaced and the case fails.
        QTest::newRow("an index beyond the palette, at 2 bits")
            << palettePng(Size, {0, 0, 0, 0, 0, 0, 0, 3}, 2)
                   .replace(chunk("PLTE", QByteArray("\xff\x00\x00\x00\xff\x00\x00\x00\xff\x10\x20\x30", 12)),
                            chunk("PLTE", QByteArray("\xff\x00\x00\x00\xff\x00", 6)));
    }
    void whateverFollowsTheImageIsDamage()
    {
        QFETCH(QByteArray, png);
        const DecodedPng decoded = decode(png);
        QCOMPARE(decoded.error, SheetError::Damaged);
        QVERIFY(decoded.image.isNull());
    }

    // A header that claims more than its data could hold even at deflate's
    // best is refused before the image is set aside.
    void aClaimBeyondTheDataIsRefusedUnread()
    {
        // At 16 bits a channel this is 4624 * 2280 * 8 = 84,341,760 bytes. Deflate reaches about
        // 1032 to 1, so 80,000 bytes give at most some 82.6 million.
        const QSize claimed(4624, 2280);
        const QByteArray png = Signature + header(claimed, 16, 6) + chunk("IDAT", QByteArray(80000, 'x')) + endMarker();
        // Accepts any size, so the refusal cannot come from the size check.
        const DecodedPng decoded = decodeSheetPng(png, [](QSize) { return true; });
        QCOMPARE(decoded.error, SheetError::Damaged);
        QCOMPARE(decoded.found, claimed);
    }

    void headerIsCheckedBeforeDecoding_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<SheetError>("error");
        const QByteArray png = qtPng(testImage());
        QTest::newRow("no PNG") << QByteArray("GIF89a") << SheetError::NotPng;
        QTest::newRow("signature only") << Signature << SheetError::Damaged;
        QTest::newRow("no header first") << Signature + endMarker() << SheetError::Damaged;
        QTest::newRow("cut short") << png.chopped(20) << SheetError::Damaged;
        // The callback in decode would refuse this size too, so TooLarge shows that the limit is
        // checked before the callback's answer counts.
        QTest::newRow("more pixels than any sheet") << withClaimedSize(png, 100000, 100000) << SheetError::TooLarge;
        QTest::newRow("a size not accepted") << withClaimedSize(png, 9, 6) << SheetError::WrongSize;
        QByteArray manyChunks = Signature + header(Size, 8, 6);
        // Empty IDAT chunks add nothing to the stream, so the file stays valid and only the number
        // of chunks is tested.
        for (int k = 3; k < MaxPngChunks; ++k) // with the header, the data and the end marker
            manyChunks += chunk("IDAT", {});
        const QByteArray allChunks = manyChunks + chunk("IDAT", zlibOf(rgbaRows(testImage()))) + endMarker();
        QTest::newRow("as many chunks as allowed") << allChunks << SheetError::None;
        QTest::newRow("one chunk more") << withChunkBeforeTheEnd(allChunks, chunk("IDAT", {})) << SheetError::Damaged;
        // The stated length, 536,870,912 bytes, runs far beyond the end of the file.
        QTest::newRow("a text chunk claims half a gigabyte")
            << withChunkBeforeTheEnd(png, textChunkClaiming(0x20000000u)) << SheetError::Damaged;
    }
    void headerIsCheckedBeforeDecoding()
    {
        QFETCH(QByteArray, png);
        QFETCH(SheetError, error);
        QCOMPARE(decode(png).error, error);
    }
};

QTEST_GUILESS_MAIN(tst_SheetPng)
#include "tst_sheetpng.moc"
