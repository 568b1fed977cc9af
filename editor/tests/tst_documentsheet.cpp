#include "editor/core/DocumentSheet.h"
#include "editor/tests/SheetFixture.h"

#include <QTest>
#include <QtEndian>

using namespace Q3V::core;
using namespace SheetFixture;
using Revadov::core::Day;
using Revadov::core::Dusk1;
using Revadov::core::Dusk2;
using Revadov::core::Night;

Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(SheetError)
Q_DECLARE_METATYPE(SheetImage)
Q_DECLARE_METATYPE(SizeValues)

namespace {

constexpr QRect rect(int x, int y, int w, int h) { return QRect(x, y, w, h); }

Document plainDocument(DocumentKind kind, SizeValues sizes, qint32 value)
{
    Document document{kind, sizes, {}, {}};
    const int count = kind == DocumentKind::Vehicle ? 6 : 1;
    for (int field = 1; field <= count; ++field) {
        const QSize size = fieldSize(field, kind, sizes);
        document.fields.emplace_back(size.width(), size.height(), value);
    }
    return document;
}

// The checksum PNG chunks carry, so that a test can write a header that the
// decoder takes at its word.
quint32 crc32(QByteArrayView bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims another size; the pixel data stays as it was.
QByteArray withClaimedSize(QByteArray png, quint32 width, quint32 height)
{
    // Signature (8), IHDR length (4), "IHDR" (4), width and height, …, CRC at 29.
    qToBigEndian(width, png.data() + 16);
    qToBigEndian(height, png.data() + 20);
    qToBigEndian(crc32(QByteArrayView(png).sliced(12, 17)), png.data() + 29);
    return png;
}

// A "tEXt" chunk stating length bytes of data, with only a few of them there.
QByteArray withTextChunkBeforeTheEnd(QByteArray png, quint32 length)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(length, chunk.data());
    chunk += "tEXtdate\0"
             "2026";
    return png.insert(png.size() - 12, chunk); // the end marker takes the last 12 bytes
}

const SizeValues smallVehicle{8, 16, 12, 36};
const SizeValues smallLandscape{0, 0, 8, 40};

} // namespace

class tst_DocumentSheet : public QObject
{
    Q_OBJECT

private slots:
    void vehicleLayoutFollowsTheWindow()
    {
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
        QCOMPARE(SheetAllocationLimitMiB, 81);
        const QSize landscape = sheetLayout(DocumentKind::Landscape, largestSizes(DocumentKind::Landscape)).size;
        QVERIFY(qint64(landscape.width()) * landscape.height() * 16 <= MaxSheetPixels);
    }

    void fieldsNeverTouch_data()
    {
        QTest::addColumn<SizeValues>("sizes");
        QTest::newRow("smallest") << SizeValues{8, 16, 8, 32};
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
        expected.fill(0);
        for (int f = 0; f < 6; ++f) {
            const QRect place = layout.fields[std::size_t(f)];
            const PixelGrid &grid = document.fields[std::size_t(f)];
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y) {
                    const qint32 v = grid[x][y];
                    const QRgb colour = v == Transparent ? 0u
                        : v == HalfTransparent           ? 0x80000000u
                                                         : 0xFF000000u | (quint32(v) & 0xFFFFFFu);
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
        QVERIFY(renderSheet(document, Day, 0).isNull());
        QVERIFY(renderSheet(document, Day, MaxSheetScale + 1).isNull());
        Document illegal = document;
        illegal.sizes.size4 = 2000;
        QVERIFY(renderTypeMap(illegal).isNull());
    }

    void typeMapPaletteIsOpaqueDistinctAndNeverGrey()
    {
        for (std::size_t i = 0; i < TypeMapPalette.size(); ++i) {
            const QRgb c = TypeMapPalette[i].colour;
            QCOMPARE(qAlpha(c), 255);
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
            QCOMPARE(typeFromColour(typeColour(qint32(byte << 24 | 0xABCDEFu))), std::optional(qint32(byte << 24)));
        QCOMPARE(typeFromColour(typeColour(Transparent)), std::optional(Transparent));
        QCOMPARE(typeFromColour(typeColour(HalfTransparent)), std::optional(HalfTransparent));
    }

    void colourOfNoTypeIsRefused_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::newRow("not grey, not listed") << 0xFF102030u;
        QTest::newRow("grey of a listed type") << 0xFF505050u;
        QTest::newRow("black: grey of type 0") << 0xFF000000u;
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

    void exportAndImportGiveBackEveryValue_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<SizeValues>("sizes");
        QTest::addColumn<int>("scale");
        QTest::newRow("vehicle, scale 1") << DocumentKind::Vehicle << smallVehicle << 1;
        QTest::newRow("vehicle, scale 2, odd size 4") << DocumentKind::Vehicle << SizeValues{12, 20, 8, 35} << 2;
        QTest::newRow("vehicle, largest scale") << DocumentKind::Vehicle << smallVehicle << MaxSheetScale;
        QTest::newRow("landscape, scale 1") << DocumentKind::Landscape << smallLandscape << 1;
        QTest::newRow("landscape, scale 3") << DocumentKind::Landscape << SizeValues{0, 0, 56, 32} << 3;
        QTest::newRow("largest vehicle") << DocumentKind::Vehicle << largestSizes(DocumentKind::Vehicle) << 1;
    }
    void exportAndImportGiveBackEveryValue()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(SizeValues, sizes);
        QFETCH(int, scale);
        const Document document = randomDocument(kind, sizes, quint32(scale * 1000 + sizes.size4));
        const QByteArray sheet = pngOf(renderSheet(document, Day, scale));
        const QByteArray map = pngOf(renderTypeMap(document, scale));
        const Document like{kind, sizes, QStringLiteral("Prüfwagen"), {}};
        const SheetRead read = importSheet(sheet, map, like);
        QCOMPARE(read.error, SheetError::None);
        QCOMPARE(read.scale, scale);
        QCOMPARE(read.document, document);
    }

    void withoutTypeMapOnlyTransparencyIsKept()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 11);
        const SheetRead read = importSheet(pngOf(renderSheet(document, Day, 2)), std::nullopt,
                                           Document{DocumentKind::Vehicle, smallVehicle, {}, {}});
        QCOMPARE(read.error, SheetError::None);
        for (std::size_t f = 0; f < 6; ++f)
            for (int x = 0; x < document.fields[f].width(); ++x)
                for (int y = 0; y < document.fields[f].height(); ++y) {
                    const qint32 v = document.fields[f][x][y];
                    const qint32 expected =
                        v == Transparent || v == HalfTransparent ? v : qint32(quint32(v) & 0xFFFFFFu);
                    QCOMPARE(read.document.fields[f][x][y], expected);
                }
    }

    void anyAlphaBetweenIsHalfTransparent()
    {
        QImage sheet(sheetLayout(DocumentKind::Landscape, smallLandscape).size, QImage::Format_ARGB32);
        sheet.fill(0xFF102030u);
        sheet.setPixel(0, 0, 0x01FFFFFFu);
        sheet.setPixel(1, 0, 0xFEFFFFFFu);
        sheet.setPixel(2, 0, 0x00FFFFFFu);
        const SheetRead read =
            importSheet(pngOf(sheet), std::nullopt, Document{DocumentKind::Landscape, smallLandscape, {}, {}});
        QCOMPARE(read.error, SheetError::None);
        const PixelGrid &grid = read.document.fields[0];
        QCOMPARE(grid[0][0], HalfTransparent);
        QCOMPARE(grid[1][0], HalfTransparent);
        QCOMPARE(grid[2][0], Transparent);
        QCOMPARE(grid[3][0], qint32(0x00102030));
    }

    // Whatever the PNG's colour type, the colours arrive as they were stored.
    void everyColourTypeIsRead_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("16 bits a channel") << QImage::Format_RGBA64;
        QTest::newRow("palette") << QImage::Format_Indexed8;
        QTest::newRow("grey") << QImage::Format_Grayscale8;
        QTest::newRow("grey, 16 bits") << QImage::Format_Grayscale16;
        QTest::newRow("RGB without alpha") << QImage::Format_RGB888;
    }
    void everyColourTypeIsRead()
    {
        QFETCH(QImage::Format, format);
        // Greys, so that every colour type can carry them; few, for the palette.
        Document document = plainDocument(DocumentKind::Landscape, smallLandscape, 0);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 40; ++y)
                document.fields[0][x][y] = qint32(quint32(x * 30) * 0x010101u);
        QList<QRgb> greys;
        for (int x = 0; x < 8; ++x)
            greys.append(qRgb(x * 30, x * 30, x * 30));
        const QImage day = renderSheet(document, Day, 2);
        const QImage sheet =
            format == QImage::Format_Indexed8 ? day.convertToFormat(format, greys) : day.convertToFormat(format);
        QCOMPARE(sheet.format(), format);
        const SheetRead read =
            importSheet(pngOf(sheet), std::nullopt, Document{DocumentKind::Landscape, smallLandscape, {}, {}});
        QCOMPARE(read.error, SheetError::None);
        QCOMPARE(read.document, document);
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QByteArray>("map"); // empty: no type map
        QTest::addColumn<SheetError>("error");
        QTest::addColumn<SheetImage>("image");
        QTest::addColumn<QStringList>("told"); // parts of the message

        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 5);
        const QByteArray sheet = pngOf(renderSheet(document, Day, 2));
        const QByteArray map = pngOf(renderTypeMap(document, 2));
        const QByteArray none;

        QTest::newRow("not a PNG") << QByteArray("Zoom4-Fahrzeuggrafik\x1a") << none << SheetError::NotPng
                                   << SheetImage::Sheet << QStringList{"keine PNG-Datei"};
        QTest::newRow("empty") << QByteArray() << none << SheetError::NotPng << SheetImage::Sheet << QStringList{};
        QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) << none << SheetError::NotPng
                              << SheetImage::Sheet << QStringList{};
        QTest::newRow("truncated") << sheet.first(sheet.size() - 13) << none << SheetError::Damaged << SheetImage::Sheet
                                   << QStringList{"beschädigt"};
        QTest::newRow("signature only") << sheet.first(8) << none << SheetError::Damaged << SheetImage::Sheet
                                        << QStringList{};
        QTest::newRow("header claims a huge image")
            << withClaimedSize(sheet, 100000, 100000) << none << SheetError::TooLarge << SheetImage::Sheet
            << QStringList{"100000 × 100000"};
        QTest::newRow("header claims the largest legal size")
            << withClaimedSize(sheet, 4624, 2280) << none << SheetError::WrongSize << SheetImage::Sheet
            << QStringList{"4624 × 2280", "72 × 28"};
        QTest::newRow("header claims more than it holds") << withClaimedSize(sheet, 72 * 3, 28 * 3) << none
                                                          << SheetError::Damaged << SheetImage::Sheet << QStringList{};
        QTest::newRow("a text chunk claims half a gigabyte")
            << withTextChunkBeforeTheEnd(sheet, 0x20000000u) << none << SheetError::Damaged << SheetImage::Sheet
            << QStringList{};
        QTest::newRow("another document's size")
            << pngOf(QImage(180, 110, QImage::Format_ARGB32)) << none << SheetError::WrongSize << SheetImage::Sheet
            << QStringList{"180 × 110", "72 × 28"};
        QTest::newRow("scale beyond the largest")
            << pngOf(renderSheet(document, Day, 1).scaled(72 * 5, 28 * 5)) << none << SheetError::WrongSize
            << SheetImage::Sheet << QStringList{"360 × 140"};
        QTest::newRow("one pixel taller") << pngOf(QImage(72, 29, QImage::Format_ARGB32)) << none
                                          << SheetError::WrongSize << SheetImage::Sheet << QStringList{};

        QImage blotted = renderSheet(document, Day, 2);
        blotted.setPixel(2 * 40 + 1, 2 * 20 + 1, blotted.pixel(2 * 40, 2 * 20) ^ 0x00010000u);
        QTest::newRow("block not uniform") << pngOf(blotted) << none << SheetError::BlockNotUniform << SheetImage::Sheet
                                           << QStringList{"(80, 40)", "Maßstab 2"};

        QTest::newRow("type map not a PNG") << sheet << QByteArray("GIF89a") << SheetError::NotPng
                                            << SheetImage::TypeMap << QStringList{"Das Typenbild"};
        QTest::newRow("type map at another scale")
            << sheet << pngOf(renderTypeMap(document, 1)) << SheetError::WrongSize << SheetImage::TypeMap
            << QStringList{"72 × 28", "144 × 56"};
        QTest::newRow("type map truncated")
            << sheet << map.first(map.size() / 2) << SheetError::Damaged << SheetImage::TypeMap << QStringList{};

        QImage unknown = renderTypeMap(document, 2);
        const SheetLayout layout = sheetLayout(DocumentKind::Vehicle, smallVehicle);
        const QPoint inRevadov3 = layout.fields[2].topLeft() * 2;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                unknown.setPixel(inRevadov3 + QPoint(dx, dy), 0xFF123456u);
        QTest::newRow("unknown type colour") << sheet << pngOf(unknown) << SheetError::UnknownTypeColour
                                             << SheetImage::TypeMap << QStringList{"#123456", "(76, 40)"};

        // A transparent pixel painted over in the sheet, the map left as it was.
        Document painted = document;
        painted.fields[0][0][0] = Transparent;
        const QPoint inRevadov1 = layout.fields[0].topLeft() * 2;
        QImage opaque = renderSheet(painted, Day, 2);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                opaque.setPixel(inRevadov1 + QPoint(dx, dy), 0xFF00FF00u);
        QTest::newRow("sheet and map disagree")
            << pngOf(opaque) << pngOf(renderTypeMap(painted, 2)) << SheetError::TypesDisagree << SheetImage::Sheet
            << QStringList{"(0, 28)", "deckend", "transparent"};
    }
    void refusals()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(QByteArray, map);
        QFETCH(SheetError, error);
        QFETCH(SheetImage, image);
        QFETCH(QStringList, told);
        const Document like{DocumentKind::Vehicle, smallVehicle, QStringLiteral("bleibt"), {}};
        const SheetRead read =
            importSheet(sheet, map.isEmpty() ? std::nullopt : std::optional<QByteArrayView>(map), like);
        QCOMPARE(read.error, error);
        QCOMPARE(read.image, image);
        QVERIFY(read.document.fields.empty());
        const QString message = describe(read);
        QVERIFY(message.endsWith(u'.'));
        for (const QString &part : told)
            QVERIFY2(message.contains(part), qPrintable(message));
    }

    void illegalSizesAreRefusedBeforeAnyDecoding()
    {
        const Document like{DocumentKind::Vehicle, {8, 16, 8, 31}, {}, {}};
        const SheetRead read = importSheet(QByteArray("not even a PNG"), std::nullopt, like);
        QCOMPARE(read.error, SheetError::SizeOutOfRange);
        QVERIFY(!describe(read).isEmpty());
    }

    void thumbnailEnlargesByAWholeFactor()
    {
        const Document document = randomDocument(DocumentKind::Landscape, smallLandscape, 3);
        const QImage sheet = renderSheet(document, Day);
        const QImage thumbnail = renderThumbnail(document, 128);
        // 8 × 40 fits three times into 128 × 128, not four.
        QCOMPARE(thumbnail.size(), QSize(24, 120));
        const QImage expected = renderSheet(document, Day, 3);
        QCOMPARE(thumbnail.convertToFormat(QImage::Format_ARGB32), expected);
        QCOMPARE(sheet.size() * 3, expected.size());
    }

    void thumbnailOfALargeSheetIsReducedKeepingItsShape()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, largestSizes(DocumentKind::Vehicle), 3);
        const QImage thumbnail = renderThumbnail(document, 256);
        QCOMPARE(thumbnail.width(), 256);
        QVERIFY(qAbs(thumbnail.height() - 256.0 * 570 / 1156) <= 1);
        QVERIFY(thumbnail.hasAlphaChannel());
        QVERIFY(renderThumbnail(document, 0).isNull());
        QVERIFY(renderThumbnail(document, MaxThumbnailSize + 1).isNull());
    }
};

QTEST_GUILESS_MAIN(tst_DocumentSheet)
#include "tst_documentsheet.moc"
