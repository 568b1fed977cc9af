// Sheets drawn from a document: their layout, colours, type maps and thumbnails.
#include "editor/core/DocumentSheet.h"
#include "editor/tests/SheetFixture.h"

#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;
using Revadov::core::Day;
using Revadov::core::Dusk1;
using Revadov::core::Dusk2;
using Revadov::core::Night;

// Checks how a document becomes images: where sheetLayout puts the fields, which colours
// sheetColour and typeColour give a pixel value, and what the render functions return. The layout
// tests work on plain numbers, and the render test then relies on sheetLayout to build its own
// expected image. Type colours are tested in both directions, since typeFromColour has to recover
// from a map what typeColour put there. Pixel values pass through the data tables as quint32 and
// are cast to qint32 at the call, because values from 0x80000000 up do not fit a positive qint32.
Q_DECLARE_METATYPE(SizeValues)

namespace {

// The last two arguments are a width and a height, not a second corner, so rect(0, 0, 144, 50)
// ends at column 143.
constexpr QRect rect(int x, int y, int w, int h) { return QRect(x, y, w, h); }

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the table for
// the test of the same name. Renaming one of a pair without the other leaves QFETCH with no data.
class tst_DocumentSheet : public QObject
{
    Q_OBJECT

private slots:
    void vehicleLayoutFollowsTheWindow()
    {
        // With gaps of 2, the width is 144 + 2 + 16 + 2 + 16 = 180. The height is that of the
        // taller block: 50 + 2 + 50 = 102 on the left, 72 + 2 + 36 = 110 on the right, where 72 is
        // half of size 4.
        const SheetLayout layout = sheetLayout(DocumentKind::Vehicle, {36, 16, 50, 144});
        QCOMPARE(layout.fieldCount, 6);
        QCOMPARE(layout.fields[5], rect(0, 0, 144, 50)); // revadov6
        QCOMPARE(layout.fields[0], rect(0, 52, 144, 50)); // revadov1
        QCOMPARE(layout.fields[3], rect(146, 0, 16, 72)); // revadov4
        QCOMPARE(layout.fields[1], rect(164, 0, 16, 72)); // revadov2
        QCOMPARE(layout.fields[2], rect(146, 74, 16, 36)); // revadov3
        QCOMPARE(layout.fields[4], rect(164, 74, 16, 36)); // revadov5
        QCOMPARE(layout.size, QSize(180, 110));
    }

    void landscapeLayoutIsItsOneField()
    {
        const SheetLayout layout = sheetLayout(DocumentKind::Landscape, {0, 0, 40, 200});
        QCOMPARE(layout.fieldCount, 1);
        QCOMPARE(layout.fields[0], rect(0, 0, 40, 200));
        QCOMPARE(layout.size, QSize(40, 200));
    }

    void largestSheetBoundsEveryLegalSheet()
    {
        // 1024 + 2 + 64 + 2 + 64 wide; 512 + 2 + 56 high; four times each.
        QCOMPARE(MaxSheetPixels, qint64(4624) * 2280);
        const QSize landscape = sheetLayout(DocumentKind::Landscape, largestSizes(DocumentKind::Landscape)).size;
        // The factor 16 is the largest scale, four, applied to both width and height. The product
        // is taken in qint64 so that it cannot overflow an int.
        QVERIFY(qint64(landscape.width()) * landscape.height() * 16 <= MaxSheetPixels);
    }

    void fieldsNeverTouch_data()
    {
        // A column of this type works only because SizeValues is declared as a metatype above.
        QTest::addColumn<SizeValues>("sizes");
        QTest::newRow("smallest") << SizeValues{8, 16, 8, 32};
        // Here the right block sets the height, 512 + 2 + 56 = 570 against 8 + 2 + 8 = 18 on the
        // left. In the short row it is the left block, with 56 + 2 + 56 = 114 against 16 + 2 + 8 =
        // 26.
        QTest::newRow("tall right block") << SizeValues{56, 64, 8, 1024};
        QTest::newRow("odd size 4") << SizeValues{8, 20, 56, 147};
        QTest::newRow("short right block") << SizeValues{8, 16, 56, 32};
    }
    void fieldsNeverTouch()
    {
        QFETCH(SizeValues, sizes);
        const SheetLayout layout = sheetLayout(DocumentKind::Vehicle, sizes);
        for (int i = 0; i < 6; ++i) {
            const QRect field = layout.fields[std::size_t(i)];
            // The array counts fields from 0 while fieldSize counts them from 1, hence i + 1.
            QCOMPARE(field.size(), fieldSize(i + 1, DocumentKind::Vehicle, sizes));
            QVERIFY(QRect(QPoint(0, 0), layout.size).contains(field));
            for (int j = 0; j < 6; ++j)
                if (j != i) // the gap lies between any two fields
                    QVERIFY(!field.adjusted(-SheetGap, -SheetGap, SheetGap, SheetGap)
                                 .intersects(layout.fields[std::size_t(j)]));
        }
    }

    void sheetColourAtEachTimeOfDay_data()
    {
        QTest::addColumn<quint32>("value");
        // The time travels as an int and is narrowed to qint8 at the call. Each row therefore
        // casts its constant, since Qt Test insists that a value has exactly its column's type.
        QTest::addColumn<int>("time");
        QTest::addColumn<quint32>("expected");
        QTest::newRow("transparent by day") << 0x80000001u << int(Day) << 0x00000000u;
        QTest::newRow("transparent at night") << 0x80000001u << int(Night) << 0x00000000u;
        QTest::newRow("half-transparent is black at half alpha") << 0x80000002u << int(Dusk1) << 0x80000000u;
        QTest::newRow("normal by day") << 0x00646496u << int(Day) << 0xFF646496u;
        QTest::newRow("normal at night: grey") << 0x006496C8u << int(Night) << 0xFF383838u;
        QTest::newRow("lamp at night") << 0x51010203u << int(Night) << 0xFFFC3014u;
        QTest::newRow("window 0x61 at dusk 1") << 0x61FFFFFFu << int(Dusk1) << 0xFFB09000u;
        QTest::newRow("window 0x61 at dusk 2: grey") << 0x61FFFFFFu << int(Dusk2) << 0xFF5F5F5Fu;
        QTest::newRow("window 0x66 at dusk 2") << 0x66000000u << int(Dusk2) << 0xFFA0AC9Cu;
        QTest::newRow("unlisted type by day") << 0x70123456u << int(Day) << 0xFF123456u;
        QTest::newRow("unlisted type at night: nothing") << 0x70123456u << int(Night) << 0x00000000u;
        // Only the exact values 0x80000001 and 0x80000002 are transparent or half-transparent.
        // Another colour under the byte 0x80 is drawn opaque by day, like an unlisted type, and
        // vanishes at dusk.
        QTest::newRow("coloured 0x80 by day") << 0x80000003u << int(Day) << 0xFF000003u;
        QTest::newRow("coloured 0x80 at dusk: nothing") << 0x80000003u << int(Dusk2) << 0x00000000u;
    }
    void sheetColourAtEachTimeOfDay()
    {
        QFETCH(quint32, value);
        QFETCH(int, time);
        QFETCH(quint32, expected);
        QCOMPARE(sheetColour(qint32(value), qint8(time)), QRgb(expected));
    }

    void renderPlacesEachFieldAtItsRectangle_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1;
        QTest::newRow("3") << 3;
        QTest::newRow("largest") << MaxSheetScale;
    }
    void renderPlacesEachFieldAtItsRectangle()
    {
        QFETCH(int, scale);
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 7);
        const QImage sheet = renderSheet(document, Day, scale);
        const SheetLayout layout = sheetLayout(DocumentKind::Vehicle, smallVehicle);
        QCOMPARE(sheet.format(), QImage::Format_ARGB32);
        QCOMPARE(sheet.size(), layout.size * scale);
        QImage expected(sheet.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared first. The gaps are never painted
        // afterwards, and the final comparison thus also proves that the sheet is transparent
        // there.
        expected.fill(0);
        for (int f = 0; f < 6; ++f) {
            const QRect place = layout.fields[std::size_t(f)];
            const PixelGrid &grid = document.fields[std::size_t(f)];
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y) {
                    const qint32 v = grid[x][y];
                    // This restates the daytime rule only: apart from the two special values, the
                    // low 24 bits are the colour and the type byte gives way to full alpha.
                    // Rendering at another time would need other expectations.
                    const QRgb colour = v == Transparent ? 0u
                        : v == HalfTransparent           ? 0x80000000u
                                                         : 0xFF000000u | (quint32(v) & 0xFFFFFFu);
                    // Each pixel becomes a block of scale × scale, and the gaps grow with it
                    // because the field's position is scaled too. At scale 3, column 2 of a field
                    // placed at x = 10 covers columns 36 to 38.
                    for (int dx = 0; dx < scale; ++dx)
                        for (int dy = 0; dy < scale; ++dy)
                            expected.setPixel((place.x() + x) * scale + dx, (place.y() + y) * scale + dy, colour);
                }
        }
        QCOMPARE(sheet, expected);
    }

    void renderRefusesWhatNoSheetIs()
    {
        const Document document = randomDocument(DocumentKind::Landscape, smallLandscape, 1);
        // The scales 0 and MaxSheetScale + 1 lie just outside the permitted range, and the answer
        // to both is a null image.
        QVERIFY(renderSheet(document, Day, 0).isNull());
        QVERIFY(renderSheet(document, Day, MaxSheetScale + 1).isNull());
        Document illegal = document;
        // Only the stated size changes; the pixel grid keeps its old dimensions.
        illegal.sizes.size4 = 2000;
        QVERIFY(renderTypeMap(illegal).isNull());
    }

    void typeMapPaletteIsOpaqueDistinctAndNeverGrey()
    {
        for (std::size_t i = 0; i < TypeMapPalette.size(); ++i) {
            const QRgb c = TypeMapPalette[i].colour;
            QCOMPARE(qAlpha(c), 255);
            // Greys are reserved for types without a palette entry, whose byte becomes all three
            // channels. A grey in the palette could be mistaken for such a type when a map is read
            // back.
            QVERIFY(!(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c)));
            for (std::size_t j = 0; j < i; ++j)
                QVERIFY(TypeMapPalette[j].colour != c);
        }
    }

    // The table the README gives.
    void typeMapColoursAsDocumented_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint32>("colour");
        QTest::newRow("transparent") << 0x80000001u << 0xFF198219u;
        QTest::newRow("half-transparent") << 0x80000002u << 0xFF191982u;
        QTest::newRow("0x00") << 0x00123456u << 0xFFF0E8D8u;
        QTest::newRow("0x50") << 0x50123456u << 0xFFFCFCA8u;
        QTest::newRow("0x51") << 0x51123456u << 0xFFFC3014u;
        QTest::newRow("0x60") << 0x60123456u << 0xFFB09000u;
        QTest::newRow("0x61") << 0x61123456u << 0xFFE0B020u;
        QTest::newRow("0x62") << 0x62123456u << 0xFF806000u;
        QTest::newRow("0x64") << 0x64123456u << 0xFF40B0A0u;
        QTest::newRow("0x65") << 0x65123456u << 0xFF40A0E0u;
        QTest::newRow("0x66") << 0x66123456u << 0xFF2060A0u;
        QTest::newRow("0x70: grey of its byte") << 0x70123456u << 0xFF707070u;
        QTest::newRow("coloured 0x80") << 0x80000003u << 0xFF808080u;
        // Only the type byte counts here, except that the two special values under 0x80 have
        // colours of their own. Colour 0 is not one of them, so it gets the plain grey.
        QTest::newRow("0x80 with colour 0") << 0x80000000u << 0xFF808080u;
        QTest::newRow("0x01") << 0x01000000u << 0xFF010101u;
        QTest::newRow("0xFF") << 0xFFFFFFFFu << 0xFFFFFFFFu;
    }
    void typeMapColoursAsDocumented()
    {
        QFETCH(quint32, value);
        QFETCH(quint32, colour);
        QCOMPARE(typeColour(qint32(value)), QRgb(colour));
    }

    void everyTypeComesBackFromItsColour()
    {
        for (quint32 byte = 0; byte < 256; ++byte)
            if (byte != 0xC0) // the run code's byte, which no pixel has
                QCOMPARE(typeFromColour(typeColour(qint32(byte << 24 | 0xABCDEFu))), std::optional(qint32(byte << 24)));
        QCOMPARE(typeFromColour(typeColour(Transparent)), std::optional(Transparent));
        QCOMPARE(typeFromColour(typeColour(HalfTransparent)), std::optional(HalfTransparent));
    }

    void colourOfNoTypeIsRefused_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::newRow("not grey, not listed") << 0xFF102030u;
        // Type 0x50 has a palette colour, so typeColour never produces this grey. Accepting it
        // would give one type two colours.
        QTest::newRow("grey of a listed type") << 0xFF505050u;
        QTest::newRow("black: grey of type 0") << 0xFF000000u;
        // A pixel of that type would be saved as a run code, and its file damaged.
        QTest::newRow("grey of the run code's byte") << 0xFFC0C0C0u;
        QTest::newRow("not opaque") << 0x80707070u;
        QTest::newRow("listed colour, not opaque") << 0xFEFC3014u;
    }
    void colourOfNoTypeIsRefused()
    {
        QFETCH(quint32, colour);
        QCOMPARE(typeFromColour(colour), std::nullopt);
    }

    void typeMapPathBesideTheSheet_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("map");
        QTest::newRow("png") << "out/wagen.png"
                             << "out/wagen.types.png";
        // The ending .png is replaced whatever its case; any other name keeps its ending and has
        // .types.png added.
        QTest::newRow("upper case") << "WAGEN.PNG"
                                    << "WAGEN.types.png";
        QTest::newRow("other name") << "wagen.fz4"
                                    << "wagen.fz4.types.png";
        QTest::newRow("dots in folders") << "a.b/c"
                                         << "a.b/c.types.png";
    }
    void typeMapPathBesideTheSheet()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, map);
        QCOMPARE(typeMapPathFor(sheet), map);
    }

    void thumbnailEnlargesByAWholeFactor()
    {
        const Document document = randomDocument(DocumentKind::Landscape, smallLandscape, 3);
        const QImage sheet = renderSheet(document, Day);
        const QImage thumbnail = renderThumbnail(document, 128);
        // 8 × 40 fits three times into 128 × 128, not four.
        QCOMPARE(thumbnail.size(), QSize(24, 120));
        const QImage expected = renderSheet(document, Day, 3);
        // QImage comparison also depends on the format, so the thumbnail is converted to that of
        // the sheet.
        QCOMPARE(thumbnail.convertToFormat(QImage::Format_ARGB32), expected);
        QCOMPARE(sheet.size() * 3, expected.size());
    }

    void thumbnailOfALargeSheetIsReducedKeepingItsShape()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, largestSizes(DocumentKind::Vehicle), 3);
        const QImage thumbnail = renderThumbnail(document, 256);
        QCOMPARE(thumbnail.width(), 256);
        // The largest sheet is 1156 × 570, which gives a height of about 126.2. The tolerance
        // accepts 126 or 127, whichever way it is rounded.
        QVERIFY(qAbs(thumbnail.height() - 256.0 * 570 / 1156) <= 1);
        QVERIFY(thumbnail.hasAlphaChannel());
        QVERIFY(renderThumbnail(document, 0).isNull());
        QVERIFY(renderThumbnail(document, MaxThumbnailSize + 1).isNull());
    }
};

// QImage needs no GUI application, so a core application is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_DocumentSheet)
#include "tst_documentsheet.moc"
