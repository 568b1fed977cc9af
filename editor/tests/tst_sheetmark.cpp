// The mark of the pixel types that a sheet and its type map carry in their
// PNG text: what it depends on, that a written PNG gives it back, the bounds
// it is read under, and when a map beside its sheet belongs to it.
#include "editor/core/SheetMark.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/FileWrite.h"
#include "editor/core/SheetPng.h"
#include "editor/tests/PngFixture.h"
#include "editor/tests/SheetFixture.h"

#include "paintfield/core/PixelValue.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;

namespace {

// The first opaque pixel of the first field, as field, column and row.
QPoint firstOpaque(const Document &document)
{
    const PixelGrid &grid = document.fields[0];
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            if (grid[x][y] != Transparent && grid[x][y] != HalfTransparent)
                return {x, y};
    qFatal("no opaque pixel");
}

} // namespace

class tst_SheetMark : public QObject
{
    Q_OBJECT

private slots:
    // A type changed anywhere gives another mark; a colour changed does not,
    // since the map still gives the right types.
    void theMarkFollowsTheTypesNotTheColours()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 5);
        const QByteArray mark = typesMark(document);
        QCOMPARE(mark.size(), 32);
        QCOMPARE(typesMark(document), mark);

        const QPoint at = firstOpaque(document);
        Document recoloured = document;
        qint32 &pixel = recoloured.fields[0][at.x()][at.y()];
        pixel = qint32((quint32(pixel) & 0xFF000000u) | (~quint32(pixel) & 0xFFFFFFu));
        QCOMPARE(typesMark(recoloured), mark);

        Document retypedDocument = document;
        qint32 &typed = retypedDocument.fields[0][at.x()][at.y()];
        typed = qint32((quint32(typed) & 0xFFFFFFu) | (quint32(typed) >> 24 == 0x60 ? 0u : 0x60000000u));
        QVERIFY(typesMark(retypedDocument) != mark);

        Document landscape = randomDocument(DocumentKind::Landscape, smallLandscape, 5);
        QVERIFY(typesMark(landscape) != mark);
    }

    // The mark read from a type map at any scale is the document's, and it is
    // what a mark has always been: the SHA-256 of the map's big-endian size at
    // scale 1 and its RGBA rows, in 32 hex digits of its first 16 bytes.
    void theMarkOfAMapAtAnyScaleIsTheDocuments_data()
    {
        QTest::addColumn<bool>("vehicle");
        QTest::addColumn<int>("scale");
        for (int scale = 1; scale <= MaxSheetScale; ++scale) {
            QTest::addRow("vehicle, scale %d", scale) << true << scale;
            QTest::addRow("landscape, scale %d", scale) << false << scale;
        }
    }
    void theMarkOfAMapAtAnyScaleIsTheDocuments()
    {
        QFETCH(bool, vehicle);
        QFETCH(int, scale);
        const Document document = vehicle ? randomDocument(DocumentKind::Vehicle, smallVehicle, quint32(scale))
                                          : randomDocument(DocumentKind::Landscape, smallLandscape, quint32(scale));
        const QImage plain = renderTypeMap(document).convertToFormat(QImage::Format_RGBA8888);
        QByteArray bytes;
        QDataStream sizes(&bytes, QIODevice::WriteOnly);
        sizes << quint32(plain.width()) << quint32(plain.height());
        for (int y = 0; y < plain.height(); ++y)
            bytes.append(reinterpret_cast<const char *>(plain.constScanLine(y)), qsizetype(plain.width()) * 4);
        const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).first(16).toHex();

        QCOMPARE(typesMark(document), expected);
        QCOMPARE(typesMark(renderTypeMap(document, scale), scale), expected);
    }

    // What an export writes is what an import reads: the sheet and the map
    // carry the same mark, their pixels untouched by it.
    void aMarkedPngGivesItsMarkBack()
    {
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 8);
        const QByteArray mark = typesMark(document);
        const QImage sheet = renderSheet(document, Revadov::core::Night, 2);
        const std::optional<QByteArray> png = Q3V::core::pngOf(withTypesMark(sheet, mark));
        QVERIFY(png);
        QCOMPARE(typesMarkOf(*png), std::optional<QByteArray>(mark));
        const DecodedPng decoded = decodeSheetPng(*png, [](QSize) { return true; });
        QCOMPARE(decoded.error, SheetError::None);
        QCOMPARE(decoded.image, sheet);

        const std::optional<QByteArray> map = Q3V::core::pngOf(withTypesMark(renderTypeMap(document, 2), mark));
        QVERIFY(map);
        QCOMPARE(typesMarkOf(*map), std::optional<QByteArray>(mark));
        QCOMPARE(typesMarkOf(SheetFixture::pngOf(sheet)), std::nullopt);
    }

    // Only the mark's own keyword counts, and only a text of a mark's length:
    // a chunk of another program or a long one is not read as a mark.
    void onlyAShortTextUnderTheKeywordIsAMark_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<QByteArray>>("mark");
        const QByteArray key(TypesMarkKeyword);
        const QByteArray longest(MaxPngTextBytes, 'a');
        QTest::newRow("the mark") << key + '\0' + "0123abcd" << std::optional<QByteArray>("0123abcd");
        QTest::newRow("another keyword") << QByteArray("Comment\0"
                                                       "0123abcd",
                                                       16)
                                         << std::optional<QByteArray>();
        QTest::newRow("a longer keyword") << key + "x" + '\0' + "0123abcd" << std::optional<QByteArray>();
        QTest::newRow("a keyword cut short") << key.chopped(1) + '\0' + "0123abcd" << std::optional<QByteArray>();
        QTest::newRow("no zero byte") << key + "0123abcd" << std::optional<QByteArray>();
        QTest::newRow("the longest text read") << key + '\0' + longest << std::optional<QByteArray>(longest);
        QTest::newRow("a longer text") << key + '\0' + longest + 'a' << std::optional<QByteArray>();
    }
    void onlyAShortTextUnderTheKeywordIsAMark()
    {
        QFETCH(QByteArray, data);
        QFETCH(std::optional<QByteArray>, mark);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QByteArray png =
            PngFixture::withChunkBeforeTheEnd(SheetFixture::pngOf(image), PngFixture::chunk("tEXt", data));
        QCOMPARE(typesMarkOf(png), mark);
    }

    // A damaged PNG gives no mark, whatever its text says.
    void aDamagedPngHasNoMark()
    {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        const QByteArray png = SheetFixture::pngOf(withTypesMark(image, "abc"));
        QCOMPARE(typesMarkOf(png), std::optional<QByteArray>("abc"));
        QCOMPARE(typesMarkOf(png.first(png.size() - 4)), std::nullopt);
        QCOMPARE(typesMarkOf(png + "x"), std::nullopt);
        QCOMPARE(typesMarkOf(png.sliced(1)), std::nullopt);
    }

    void whenAMapBelongsToItsSheet_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("sheet");
        QTest::addColumn<std::optional<QByteArray>>("map");
        QTest::addColumn<bool>("mapOlder");
        QTest::addColumn<MapFit>("fit");
        const std::optional<QByteArray> a("aaaa"), b("bbbb"), none;
        QTest::newRow("the same mark") << a << a << true << MapFit::Belongs;
        QTest::newRow("the same mark, the map newer") << a << a << false << MapFit::Belongs;
        QTest::newRow("another mark") << a << b << false << MapFit::OtherTypes;
        QTest::newRow("another mark, the map older") << a << b << true << MapFit::OtherTypes;
        QTest::newRow("sheet saved by another program") << none << a << true << MapFit::Belongs;
        QTest::newRow("an older version's map beside a marked sheet") << a << none << true << MapFit::OlderWithoutMark;
        QTest::newRow("an unmarked map made after the sheet") << a << none << false << MapFit::Belongs;
        QTest::newRow("an older version's pair") << none << none << false << MapFit::Belongs;
        QTest::newRow("an older version's stale map") << none << none << true << MapFit::OlderWithoutMark;
    }
    void whenAMapBelongsToItsSheet()
    {
        QFETCH(std::optional<QByteArray>, sheet);
        QFETCH(std::optional<QByteArray>, map);
        QFETCH(bool, mapOlder);
        QFETCH(MapFit, fit);
        QCOMPARE(typeMapFit(sheet, map, mapOlder), fit);
    }

    // The files' own times decide for a map without a mark.
    void theTimesOfTheFilesCount()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString sheetPath = dir.filePath(QStringLiteral("s.png")),
                      mapPath = dir.filePath(QStringLiteral("s.types.png"));
        const Document document = randomDocument(DocumentKind::Vehicle, smallVehicle, 2);
        const QByteArray map = SheetFixture::pngOf(renderTypeMap(document));
        for (const QString &path : {sheetPath, mapPath}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(map);
        }
        const auto setTime = [](const QString &path, const QDateTime &time) {
            QFile file(path);
            return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
        };
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(setTime(sheetPath, now));
        QVERIFY(setTime(mapPath, now.addSecs(-60)));
        QCOMPARE(standingMapFit(typesMark(document), map, sheetPath, mapPath), MapFit::OlderWithoutMark);
        QVERIFY(setTime(mapPath, now));
        QCOMPARE(standingMapFit(typesMark(document), map, sheetPath, mapPath), MapFit::Belongs);
    }

    // Each reason names the map and says it was left out; a map that belongs
    // has none, and the note after an export says which of the two it is.
    void theReasonsNameTheMap()
    {
        QCOMPARE(leftOutReason(MapFit::Belongs, QStringLiteral("„k.types.png“")), QString());
        for (const MapFit fit : {MapFit::OtherTypes, MapFit::OlderWithoutMark}) {
            const QString reason = leftOutReason(fit, QStringLiteral("„k.types.png“"));
            QVERIFY2(reason.contains(QStringLiteral("„k.types.png“")) && reason.contains(QStringLiteral("ausgelassen")),
                     qPrintable(reason));
            QVERIFY(standingMapNote(fit, QStringLiteral("x")).contains(QStringLiteral("ausgelassen")));
        }
        QVERIFY(standingMapNote(MapFit::Belongs, QStringLiteral("x")).contains(QStringLiteral("übernommen")));
        QVERIFY(leftOutReason(MapFit::OtherTypes, {}) != leftOutReason(MapFit::OlderWithoutMark, {}));
    }
};

QTEST_GUILESS_MAIN(tst_SheetMark)
#include "tst_sheetmark.moc"
