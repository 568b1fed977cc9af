// Documents from sheets: every value back with the type map, what the sheet
// alone gives, and every way a sheet or its type map is refused.
#include "editor/core/DocumentSheet.h"
#include "editor/tests/PngFixture.h"
#include "editor/tests/SheetFixture.h"

#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;
using namespace PngFixture;
using Revadov::core::Day;

// Sheets and type maps are made from known documents, turned into PNG bytes and sent through
// importSheet(); the result is compared with the starting document or with an expected refusal. A
// value holds its type in the top byte and its colour in the lower three. Types come from the type
// map if there is one, else from the fields of the document handed in, else every opaque pixel
// becomes Normal, which is type 0. The refusal rows also state which image is blamed and which
// words the message must contain.
Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(SheetError)
Q_DECLARE_METATYPE(SheetImage)
Q_DECLARE_METATYPE(SheetTypes)
Q_DECLARE_METATYPE(SizeValues)

namespace {

// Gives every field the same value. A vehicle has six fields and a landscape one; fieldSize()
// counts them from 1, while document.fields counts from 0.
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

} // namespace

class tst_SheetImport : public QObject
{
    Q_OBJECT

private slots:
    void exportAndImportGiveBackEveryValue_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<SizeValues>("sizes");
        QTest::addColumn<int>("scale");
        QTest::newRow("vehicle, scale 1") << DocumentKind::Vehicle << smallVehicle << 1;
        QTest::newRow("vehicle, scale 2, odd size 4") << DocumentKind::Vehicle << SizeValues{12, 20, 8, 35} << 2;
        // Taken from the constant, so the row follows if the limit is ever changed. The refusals
        // hold the counterpart just beyond it.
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
        // The seed differs from row to row but stays the same from run to run: scale 2 with a
        // size4 of 35 gives 2035.
        const Document document = randomDocument(kind, sizes, quint32(scale * 1000 + sizes.size4));
        const QByteArray sheet = pngOf(renderSheet(document, Day, scale));
        const QByteArray map = pngOf(renderTypeMap(document, scale));
        // Carries the kind and the sizes but no fields, so the types can only have come from the
        // map.
        const Document like{kind, sizes, QStringLiteral("Prüfwagen"), {}};
        const SheetRead read = importSheet(sheet, map, like);
        QCOMPARE(read.error, SheetError::None);
        // The scale is never handed in; it has to follow from the size of the image. A small
        // vehicle is 72 × 28 at scale 1, so 144 × 56 means scale 2.
        QCOMPARE(read.scale, scale);
        QCOMPARE(read.document, document);
    }

    void withoutTypeMapOrDocumentEveryOpaquePixelIsNormal()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 11);
        // The document handed in has sizes but no fields, and there is no map: nothing is left
        // that could give a type.
        const SheetRead read = importSheet(pngOf(renderSheet(document, Day, 2)), std::nullopt,
                                           Document{DocumentKind::Vehicle, smallVehicle, {}, {}});
        QCOMPARE(read.error, SheetError::None);
        QCOMPARE(read.types, SheetTypes::None);
        // With nothing to compare against, no pixel counts as new, although all opaque ones become
        // Normal.
        QCOMPARE(read.newNormal, 0);
        for (std::size_t f = 0; f < 6; ++f)
            for (int x = 0; x < document.fields[f].width(); ++x)
                for (int y = 0; y < document.fields[f].height(); ++y) {
                    const qint32 v = document.fields[f][x][y];
                    // Markers must come back whole. Any other value loses its top byte and keeps
                    // its colour: 0x61102030 becomes 0x00102030.
                    const qint32 expected =
                        v == Transparent || v == HalfTransparent ? v : qint32(quint32(v) & 0xFFFFFFu);
                    QCOMPARE(read.document.fields[f][x][y], expected);
                }
    }

    // Exported without its type map, edited elsewhere, imported back into the
    // open document: every pixel that stays opaque keeps its type there.
    void withoutTypeMapTheOpenDocumentGivesTheTypes()
    {
        Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 12);
        // Fixed by hand, so that the pixels edited below are sure to be two transparent ones and
        // one with a type other than Normal.
        document.fields[1][0][0] = Transparent;
        document.fields[1][1][0] = Transparent;
        document.fields[1][2][0] = 0x61102030; // a window
        QImage sheet = renderSheet(document, Day, 1);
        // The sheet is at scale 1, so a pixel of the field lies at this corner plus its own x and
        // y.
        const QPoint at = sheetLayout(DocumentKind::Vehicle, smallVehicle).fields[1].topLeft();
        sheet.setPixel(at + QPoint(0, 0), 0xFF0A0B0Cu); // painted anew
        sheet.setPixel(at + QPoint(1, 0), 0xFF0D0E0Fu); // painted anew
        sheet.setPixel(at + QPoint(2, 0), 0xFF405060u); // recoloured

        // The control: an unedited sheet gives back the whole document, types included, and counts
        // nothing as new. Scale 3 shows that the open document serves at any scale.
        const SheetRead untouched = importSheet(pngOf(renderSheet(document, Day, 3)), std::nullopt, document);
        QCOMPARE(untouched.error, SheetError::None);
        QCOMPARE(untouched.types, SheetTypes::Document);
        QCOMPARE(untouched.newNormal, 0);
        QCOMPARE(untouched.document, document);

        const SheetRead edited = importSheet(pngOf(sheet), std::nullopt, document);
        QCOMPARE(edited.error, SheetError::None);
        // Only the two pixels painted over transparency count. The recoloured window was opaque
        // before and so has a type to keep.
        QCOMPARE(edited.newNormal, 2);
        Document expected = document;
        expected.fields[1][0][0] = 0x000A0B0C;
        expected.fields[1][1][0] = 0x000D0E0F;
        // The type 0x61 stays and only the colour changes, from 102030 to 405060.
        expected.fields[1][2][0] = 0x61405060;
        QCOMPARE(edited.document, expected);
    }

    // The artist painted a new pixel in another program and left the type map
    // as it was: the pixel is taken, Normal, and counted.
    void aPixelPaintedOverTheMapsTransparencyIsNewAndNormal()
    {
        Document document = randomDocument(DocumentKind::Landscape, smallLandscape, 13);
        document.fields[0][3][4] = Transparent;
        document.fields[0][5][6] = Transparent;
        QImage sheet = renderSheet(document, Day, 2);
        // At scale 2 a graphic pixel is a block of 2 × 2, and all of it must be painted or the
        // block is refused as not uniform. d runs over (0,0), (1,0), (0,1) and (1,1).
        for (const QPoint p : {QPoint(3, 4), QPoint(5, 6)})
            for (int d = 0; d < 4; ++d)
                sheet.setPixel(p * 2 + QPoint(d % 2, d / 2), 0xFF203040u);
        // The map is drawn from the unedited document and still calls both pixels transparent. The
        // document is handed in with its fields as well, yet the map is the source that must be
        // reported.
        const SheetRead read = importSheet(pngOf(sheet), pngOf(renderTypeMap(document, 2)), document);
        QCOMPARE(read.error, SheetError::None);
        QCOMPARE(read.types, SheetTypes::TypeMap);
        // Counted in graphic pixels: 2, not the 8 sheet pixels that were painted.
        QCOMPARE(read.newNormal, 2);
        Document expected = document;
        expected.fields[0][3][4] = 0x00203040;
        expected.fields[0][5][6] = 0x00203040;
        QCOMPARE(read.document, expected);
    }

    void anyAlphaBetweenIsHalfTransparent()
    {
        QImage sheet(sheetLayout(DocumentKind::Landscape, smallLandscape).size, QImage::Format_ARGB32);
        sheet.fill(0xFF102030u);
        // Alpha 1 and 254 are the outermost values that still count as half transparent; 0 is
        // transparent and 255 opaque. The white beneath them must not matter, since a marker has
        // no colour of its own.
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
        // The format the sheet is converted to before it is saved, which decides how the PNG
        // stores its colours.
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
        // Column x gets the grey x * 30 in all three channels: x = 3 is 90, or 0x5A, and gives
        // 0x005A5A5A. The top byte stays 0, so the document can come back whole without a type
        // map.
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 40; ++y)
                document.fields[0][x][y] = qint32(quint32(x * 30) * 0x010101u);
        // The same eight greys as in the columns, 0 to 210, so the conversion to a palette finds
        // an exact match for each.
        QList<QRgb> greys;
        for (int x = 0; x < 8; ++x)
            greys.append(qRgb(x * 30, x * 30, x * 30));
        const QImage day = renderSheet(document, Day, 2);
        const QImage sheet =
            format == QImage::Format_Indexed8 ? day.convertToFormat(format, greys) : day.convertToFormat(format);
        // Makes sure that the row really tests the format it names.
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
        // Which of the two images the refusal must blame.
        QTest::addColumn<SheetImage>("image");
        QTest::addColumn<QStringList>("told"); // parts of the message

        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 5);
        // The intact pair at scale 2, 144 × 56, from which most rows below are damaged.
        const QByteArray sheet = pngOf(renderSheet(document, Day, 2));
        const QByteArray map = pngOf(renderTypeMap(document, 2));
        const QByteArray none;

        QTest::newRow("not a PNG") << QByteArray("Zoom4-Fahrzeuggrafik\x1a") << none << SheetError::NotPng
                                   << SheetImage::Sheet << QStringList{"keine PNG-Datei"};
        QTest::newRow("empty") << QByteArray() << none << SheetError::NotPng << SheetImage::Sheet << QStringList{};
        // The length is given because the bytes contain a zero, at which the array would otherwise
        // end.
        QTest::newRow("JPEG") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10) << none << SheetError::NotPng
                              << SheetImage::Sheet << QStringList{};
        // The closing chunk of a PNG is 12 bytes long, so 13 bytes also take one from the chunk
        // before it.
        QTest::newRow("truncated") << sheet.first(sheet.size() - 13) << none << SheetError::Damaged << SheetImage::Sheet
                                   << QStringList{"beschädigt"};
        // The first eight bytes are the PNG signature: enough to pass as a PNG, but with no header
        // after it.
        QTest::newRow("signature only") << sheet.first(8) << none << SheetError::Damaged << SheetImage::Sheet
                                        << QStringList{};
        // Only the size in the header is changed. The refusal must name the claimed size, so it
        // rests on the header and not on the pixels.
        QTest::newRow("header claims a huge image")
            << withClaimedSize(sheet, 100000, 100000) << none << SheetError::TooLarge << SheetImage::Sheet
            << QStringList{"100000 × 100000"};
        // Not too large as such, but no whole multiple of 72 × 28, so the error is a different one
        // and names both sizes.
        QTest::newRow("header claims the largest legal size")
            << withClaimedSize(sheet, 4624, 2280) << none << SheetError::WrongSize << SheetImage::Sheet
            << QStringList{"4624 × 2280", "72 × 28"};
        // 216 × 84 fits scale 3 and passes the size check, but the pixel data is that of 144 × 56,
        // so the fault shows only on decoding.
        QTest::newRow("header claims more than it holds") << withClaimedSize(sheet, 72 * 3, 28 * 3) << none
                                                          << SheetError::Damaged << SheetImage::Sheet << QStringList{};
        // 0x20000000 is 536,870,912 bytes, far more than the file holds.
        QTest::newRow("a text chunk claims half a gigabyte")
            << withChunkBeforeTheEnd(sheet, textChunkClaiming(0x20000000u)) << none << SheetError::Damaged
            << SheetImage::Sheet << QStringList{};
        QTest::newRow("another document's size")
            << pngOf(QImage(180, 110, QImage::Format_ARGB32)) << none << SheetError::WrongSize << SheetImage::Sheet
            << QStringList{"180 × 110", "72 × 28"};
        // The proportions are right, five times 72 × 28, so it is the scale alone that is refused.
        QTest::newRow("scale beyond the largest")
            << pngOf(renderSheet(document, Day, 1).scaled(72 * 5, 28 * 5)) << none << SheetError::WrongSize
            << SheetImage::Sheet << QStringList{"360 × 140"};
        // The width fits scale 1 and the height does not: both have to give the same scale.
        QTest::newRow("one pixel taller") << pngOf(QImage(72, 29, QImage::Format_ARGB32)) << none
                                          << SheetError::WrongSize << SheetImage::Sheet << QStringList{};

        // Graphic pixel (40, 20) covers (80, 40) to (81, 41) at scale 2. The lower right of the
        // four is changed by the lowest bit of red, the smallest difference there can be in that
        // channel, and the message names the upper left corner of the block.
        QImage blotted = renderSheet(document, Day, 2);
        blotted.setPixel(2 * 40 + 1, 2 * 20 + 1, blotted.pixel(2 * 40, 2 * 20) ^ 0x00010000u);
        QTest::newRow("block not uniform") << pngOf(blotted) << none << SheetError::BlockNotUniform << SheetImage::Sheet
                                           << QStringList{"(80, 40)", "Maßstab 2"};

        // From here on it is the type map that is at fault while the sheet is intact, so the blame
        // must move to the map.
        QTest::newRow("type map not a PNG") << sheet << QByteArray("GIF89a") << SheetError::NotPng
                                            << SheetImage::TypeMap << QStringList{"Die Typkarte"};
        // The map alone would be legal at scale 1, but it must have the same scale as its sheet.
        QTest::newRow("type map at another scale")
            << sheet << pngOf(renderTypeMap(document, 1)) << SheetError::WrongSize << SheetImage::TypeMap
            << QStringList{"72 × 28", "144 × 56"};
        QTest::newRow("type map truncated")
            << sheet << map.first(map.size() / 2) << SheetError::Damaged << SheetImage::TypeMap << QStringList{};

        QImage unknown = renderTypeMap(document, 2);
        const SheetLayout layout = sheetLayout(DocumentKind::Vehicle, smallVehicle);
        // Sheet coordinates at scale 2; the message gives this corner as (76, 40).
        const QPoint inRevadov3 = layout.fields[2].topLeft() * 2;
        // The whole block gets the colour, so that it stays uniform and the unknown type is the
        // only thing wrong.
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                unknown.setPixel(inRevadov3 + QPoint(dx, dy), 0xFF123456u);
        QTest::newRow("unknown type colour") << sheet << pngOf(unknown) << SheetError::UnknownTypeColour
                                             << SheetImage::TypeMap << QStringList{"#123456", "(76, 40)"};

        // A lamp erased in the sheet, the map left as it was: which edit counts
        // cannot be told, so neither is taken.
        Document lamp = document;
        // A known type at a known pixel, whatever the random document had there; the message must
        // name 0x51.
        lamp.fields[0][0][0] = 0x51102030;
        const QPoint inRevadov1 = layout.fields[0].topLeft() * 2;
        // The sheet and the map both come from lamp, and only the sheet is then made transparent.
        // The two disagree at this one block, at (0, 28).
        QImage erased = renderSheet(lamp, Day, 2);
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                erased.setPixel(inRevadov1 + QPoint(dx, dy), 0x00000000u);
        QTest::newRow("sheet and map disagree")
            << pngOf(erased) << pngOf(renderTypeMap(lamp, 2)) << SheetError::TypesDisagree << SheetImage::Sheet
            << QStringList{"(0, 28)", "durchsichtig", "Typ 0x51", "ohne Typkarte"};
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
        // A refusal hands back no fields at all, not even those read before the fault was found.
        QVERIFY(read.document.fields.empty());
        const QString message = describe(read);
        // Checked for every row, so those without expected words still need a finished sentence.
        QVERIFY(message.endsWith(u'.'));
        for (const QString &part : told)
            QVERIFY2(message.contains(part), qPrintable(message));
    }

    void illegalSizesAreRefusedBeforeAnyDecoding()
    {
        // The bytes are no PNG either, yet the error expected is the one for the sizes, which
        // shows that these are checked first.
        const Document like{DocumentKind::Vehicle, {8, 16, 8, 31}, {}, {}};
        const SheetRead read = importSheet(QByteArray("not even a PNG"), std::nullopt, like);
        QCOMPARE(read.error, SheetError::SizeOutOfRange);
        QVERIFY(!describe(read).isEmpty());
    }
};

// QImage works without a GUI application, so a QCoreApplication is enough for reading and drawing
// these sheets.
QTEST_GUILESS_MAIN(tst_SheetImport)
#include "tst_sheetimport.moc"
