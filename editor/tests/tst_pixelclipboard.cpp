// Pixels on the clipboard and back: the exact form both ways, the image
// other programs take, and what is refused of either.
#include "editor/core/PixelClipboard.h"
#include "editor/tests/PngFixture.h"
#include "editor/tests/SheetFixture.h"

#include <QTest>

using namespace Q3V::core;
using namespace Revadov::core;
using namespace PngFixture;
using SheetFixture::pngOf;

namespace {

// One cell for each case the conversions tell apart: the two transparent constants, a listed type,
// plain white with type 0, an unlisted type, and black with a type. All six cells are set, since
// the tests compare the grid as a whole.
PixelGrid sample()
{
    PixelGrid pixels(3, 2);
    pixels[0][0] = Transparent;
    pixels[1][0] = HalfTransparent;
    pixels[2][0] = 0x51102030; // a lamp
    pixels[0][1] = 0x00FFFFFF;
    pixels[1][1] = 0x70010203; // a type no list names
    pixels[2][1] = 0x66000000;
    return pixels;
}

} // namespace

class tst_PixelClipboard : public QObject
{
    Q_OBJECT

private slots:
    void theOriginIsTwoNumbersAndNothingElse_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // No accepted origin can be mistaken for the refusal mark, because negative numbers are
        // refused themselves.
        QTest::addColumn<QPoint>("origin"); // (-1, -1): refused
        QTest::newRow("plain") << QByteArray("5,3") << QPoint(5, 3);
        QTest::newRow("zero") << QByteArray("0,0") << QPoint(0, 0);
        QTest::newRow("the largest") << QByteArray("2048,2048") << QPoint(2048, 2048);
        QTest::newRow("beyond") << QByteArray("2049,0") << QPoint(-1, -1);
        QTest::newRow("negative") << QByteArray("-1,0") << QPoint(-1, -1);
        QTest::newRow("space") << QByteArray("5, 3") << QPoint(-1, -1);
        QTest::newRow("one number") << QByteArray("5") << QPoint(-1, -1);
        QTest::newRow("three") << QByteArray("1,2,3") << QPoint(-1, -1);
        QTest::newRow("a line break after") << QByteArray("5,3\n") << QPoint(-1, -1);
        // The value would be a plain 5, so it is the spelling that is refused, not the number.
        QTest::newRow("long") << QByteArray("00000000005,3") << QPoint(-1, -1);
        QTest::newRow("empty") << QByteArray() << QPoint(-1, -1);
    }
    void theOriginIsTwoNumbersAndNothingElse()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QPoint, origin);
        const std::optional<QPoint> decoded = decodeOrigin(bytes);
        QCOMPARE(decoded.value_or(QPoint(-1, -1)), origin);
        // An accepted text is the very one encodeOrigin writes, so each origin has a single
        // spelling.
        if (decoded)
            QCOMPARE(encodeOrigin(*decoded), bytes);
    }

    void aPasteInPlaceGoesWhereItCameFromWhenItFitsThere()
    {
        QCOMPARE(placeInPlace(QPoint(20, 10), QSize(4, 3), QSize(144, 50)), QPoint(20, 10));
        // The far edges may touch the sheet's: 140 + 4 = 144 and 47 + 3 = 50. One column further,
        // 141 + 4 = 145, no longer fits.
        QCOMPARE(placeInPlace(QPoint(140, 47), QSize(4, 3), QSize(144, 50)), QPoint(140, 47)); // just fits
        QCOMPARE(placeInPlace(QPoint(141, 10), QSize(4, 3), QSize(144, 50)), QPoint(0, 0));
        // Only the height is exceeded, 48 + 3 = 51, yet both coordinates fall back to 0: the place
        // is given up as a whole, not moved to the nearest one that fits. An unknown origin ends
        // there too.
        QCOMPARE(placeInPlace(QPoint(20, 48), QSize(4, 3), QSize(144, 50)), QPoint(0, 0));
        QCOMPARE(placeInPlace(std::nullopt, QSize(4, 3), QSize(144, 50)), QPoint(0, 0));
    }

    void theExactFormKeepsEveryValue()
    {
        const QByteArray bytes = encodePixels(sample());
        // The header is a four-byte mark, then the width 3 and the height 2 as 32-bit numbers,
        // lowest byte first. Four bytes per cell follow, so six cells make 12 + 24 = 36 bytes.
        QCOMPARE(bytes.left(12),
                 QByteArray::fromHex("51335650"
                                     "03000000"
                                     "02000000"));
        QCOMPARE(bytes.size(), 12 + 6 * 4);
        QCOMPARE(decodePixels(bytes), std::optional(sample()));
    }

    void exactBytesOfAnotherFormAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row spoils one thing in bytes that are otherwise accepted, so the refusal can be
        // put down to that one change. Offset 4 is the width, 8 the height and 12 the first cell.
        const QByteArray good = encodePixels(sample());
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("another mark") << QByteArray("Q3VX").append(good.mid(4));
        QTest::newRow("a word short") << good.chopped(4);
        QTest::newRow("a byte too many") << good + '\0';
        QByteArray wide = good;
        wide.replace(4, 4, QByteArray::fromHex("01080000")); // 2049 columns
        QTest::newRow("too wide") << wide;
        QByteArray none = good;
        none.replace(8, 4, QByteArray::fromHex("00000000"));
        QTest::newRow("no rows") << none;
        QByteArray huge = good;
        // Multiplied in 32 bits, these two sizes wrap round to 1, so a check of the product alone
        // could take them for a tiny sheet.
        huge.replace(4, 8,
                     QByteArray::fromHex("ffffffff"
                                         "ffffffff"));
        QTest::newRow("sizes that overflow") << huge;
        // A value a file would read as a run code: it could not be saved.
        QByteArray code = good;
        // Lowest byte first, this makes the first cell 0xC0000000, while the header and the length
        // stay right: the values have to be checked as well as the form.
        code.replace(12, 4, QByteArray::fromHex("000000c0"));
        QTest::newRow("a run code's value") << code;
    }
    void exactBytesOfAnotherFormAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(decodePixels(bytes), std::nullopt);
    }

    void everyPrefixAndFlippedByteIsSafe()
    {
        const QByteArray good = encodePixels(sample());
        // Every proper prefix, from no bytes to 35, has to be refused, those that end inside the
        // header included.
        for (qsizetype n = 0; n < good.size(); ++n)
            QVERIFY(!decodePixels(good.first(n)));
        for (qsizetype at = 0; at < good.size(); ++at) {
            QByteArray flipped = good;
            // XOR with a value other than zero changes the byte for certain. In the header that
            // spoils the form: a width of 3 becomes 0x59, or 89, and 89 × 2 cells would need 724
            // bytes. In a cell it may just give another valid value, so a result is allowed as
            // long as its sides keep within the limit.
            flipped[at] = char(flipped[at] ^ 0x5A);
            const std::optional<PixelGrid> read = decodePixels(flipped);
            QVERIFY(!read || (read->width() <= MaxPastedSide && read->height() <= MaxPastedSide));
        }
    }

    void theImageIsTheSheetByDay()
    {
        // QImage::pixel takes x and y, which are the grid's column and row, and gives the alpha in
        // the top byte. A cell's type byte does not reach the image: 0x51102030 comes out opaque
        // as 0xFF102030.
        const QImage image = imageOfPixels(sample());
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.pixel(0, 0), 0x00000000u); // transparent: clear
        QCOMPARE(image.pixel(1, 0), 0x80000000u); // half-transparent: black at alpha 128
        QCOMPARE(image.pixel(2, 0), 0xFF102030u); // the lamp by day: its colour
        QCOMPARE(image.pixel(1, 1), 0xFF010203u);
    }

    void anImageComesBackAsASheetWithoutTypes()
    {
        const PastedImage pasted = pixelsFromImage(imageOfPixels(sample()));
        QCOMPARE(pasted.error, PastedImageError::None);
        QCOMPARE(pasted.pixels[0][0], Transparent);
        QCOMPARE(pasted.pixels[1][0], HalfTransparent);
        QCOMPARE(pasted.pixels[2][0], 0x00102030); // Normal: the image holds no type
        // The cell was 0x66000000, drawn as opaque black. Only its alpha keeps it apart from
        // half-transparent, which is black as well.
        QCOMPARE(pasted.pixels[2][1], 0x00000000);
    }

    void anImageOfOtherAlphasOrTooLargeIsRefused_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("error");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("alpha");
        QImage soft(4, 4, QImage::Format_ARGB32);
        // Opaque red but for one pixel of alpha 0x40, so the place and alpha reported can only be
        // that pixel's.
        soft.fill(0xFFFF0000u);
        soft.setPixel(2, 3, 0x40FF0000u);
        QTest::newRow("an edge smoothed") << soft << int(PastedImageError::Alpha) << QPoint(2, 3) << 0x40;
        QImage greyHalf(2, 2, QImage::Format_ARGB32);
        // Alpha 128 stands for half-transparent only together with black; this grey has the right
        // alpha and is refused at its first pixel.
        greyHalf.fill(0x80808080u);
        QTest::newRow("half clear, not black") << greyHalf << int(PastedImageError::Alpha) << QPoint(0, 0) << 128;
        // QImage leaves the pixels of a new image uninitialised, so the refusal has to come from
        // the size, before any pixel is looked at.
        QTest::newRow("wider than 2048") << QImage(2049, 1, QImage::Format_ARGB32) << int(PastedImageError::TooLarge)
                                         << QPoint() << 0;
        QTest::newRow("no image at all") << QImage() << int(PastedImageError::Unreadable) << QPoint() << 0;
    }
    void anImageOfOtherAlphasOrTooLargeIsRefused()
    {
        QFETCH(QImage, image);
        QFETCH(int, error);
        QFETCH(QPoint, at);
        QFETCH(int, alpha);
        const PastedImage pasted = pixelsFromImage(image);
        QCOMPARE(int(pasted.error), error);
        QCOMPARE(pasted.at, at);
        QCOMPARE(pasted.alpha, alpha);
        // The size is reported for refused images too; for the null image it is 0 × 0.
        QCOMPARE(pasted.size, image.size());
    }

    // A PNG from another program is decoded under the sheet import's bounds:
    // what it claims is checked before anything is set aside for it.
    void aPngIsTakenUnderTheImportsBounds_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<int>("error");
        QTest::addColumn<QSize>("size");
        const QByteArray sheet = pngOf(imageOfPixels(sample()));
        QTest::newRow("a sheet") << sheet << int(PastedImageError::None) << QSize(3, 2);
        // 100 MB of text beside the pixels is skipped, not kept.
        QTest::newRow("a text chunk of 100 MB")
            << withChunkBeforeTheEnd(sheet, chunk("tEXt", "Comment\0" + QByteArray(100 << 20, 'x')))
            << int(PastedImageError::None) << QSize(3, 2);
        // The length is only claimed, and the file ends long before it: the claim must lead to a
        // refusal, not to a buffer of that size.
        QTest::newRow("a text chunk claiming 2 GB") << withChunkBeforeTheEnd(sheet, textChunkClaiming(0x7ffffff0u))
                                                    << int(PastedImageError::Unreadable) << QSize();
        // The claim amounts to 64 million pixels, 256 MB at four bytes each. It comes back as
        // TooLarge with that size, so the size is taken from the header and not from decoded
        // pixels.
        QTest::newRow("8000 × 8000") << withClaimedSize(sheet, 8000, 8000) << int(PastedImageError::TooLarge)
                                     << QSize(8000, 8000);
        QTest::newRow("2049 × 1") << withClaimedSize(sheet, 2049, 1) << int(PastedImageError::TooLarge)
                                  << QSize(2049, 1);
        QTest::newRow("a palette") << palettePng(QSize(2, 1), {0, 3}, 8) << int(PastedImageError::None) << QSize(2, 1);
        // A single index without a colour refuses the whole file; no substitute colour is put in.
        QTest::newRow("an index beyond the palette")
            << palettePng(QSize(2, 1), {0, 5}, 8) << int(PastedImageError::Unreadable) << QSize();
        QTest::newRow("no PNG") << QByteArray("GIF89a") << int(PastedImageError::Unreadable) << QSize();
    }
    void aPngIsTakenUnderTheImportsBounds()
    {
        QFETCH(QByteArray, png);
        QFETCH(int, error);
        QFETCH(QSize, size);
        const PastedImage pasted = pixelsFromPng(png);
        QCOMPARE(int(pasted.error), error);
        // The size is looked for where each outcome has it: in the result's own field when too
        // large, in the grid when accepted. For unreadable files it is not compared.
        if (pasted.error == PastedImageError::TooLarge)
            QCOMPARE(pasted.size, size);
        if (pasted.error == PastedImageError::None)
            QCOMPARE(QSize(pasted.pixels.width(), pasted.pixels.height()), size);
    }

    void aPngSheetComesBackAsItsImage()
    {
        const PastedImage pasted = pixelsFromPng(pngOf(imageOfPixels(sample())));
        QCOMPARE(pasted.error, PastedImageError::None);
        // Both ways in, from a PNG and from an image, must give the same cells. The flat list does
        // not show the grid's shape, which the test before this one checks.
        QCOMPARE(pasted.pixels.columnMajor(), pixelsFromImage(imageOfPixels(sample())).pixels.columnMajor());
        const PastedImage palette = pixelsFromPng(palettePng(QSize(2, 1), {0, 3}, 8));
        // Indexes 0 and 3 come back as their palette colours with type 0, like the pixels of a
        // true-colour image.
        QCOMPARE(palette.pixels[0][0], 0x00FF0000);
        QCOMPARE(palette.pixels[1][0], 0x00102030);
    }
};

// QImage works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(tst_PixelClipboard)
#include "tst_pixelclipboard.moc"
