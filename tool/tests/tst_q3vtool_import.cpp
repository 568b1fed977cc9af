// q3vtool import as a user runs it: the types a sheet without its type map
// keeps from the document imported into, the new pixels it counts, and the
// sheets it refuses within small bounds of time and memory.
#include "editor/core/DocumentSheet.h"
#include "editor/core/SheetMark.h"
#include "editor/core/Version.h"
#include "editor/tests/PngFixture.h"
#include "editor/tests/SheetFixture.h"
#include "tool/tests/ToolProcess.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;
using namespace ToolProcess;

namespace {

// Field dimensions follow from these four values, so each sheet and document made here has the
// same layout. newPixelsAreToldByNumber writes to columns 0 and 1 of fields[5], so that field must
// stay at least two pixels wide.
const SizeValues sizes{8, 20, 12, 40};

} // namespace

class tst_Q3vtoolImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The original in memory that results are compared with. A test that needs other pixels
    // changes a copy, since later tests still count on this one.
    Document m_vehicle;

    // No run here is given a working folder, so the tool gets its names with the temporary folder
    // in front.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_vehicle = randomDocument(DocumentKind::Vehicle, sizes, 3);
        writeFile(path("wagen.fz4"), writeDocument(m_vehicle, ProgramVersion));
        // No type map is written beside bogen.png. withoutTypeMapTheTypesComeFromInto depends on
        // that: with a map there, the types would not have to come from --into.
        writeFile(path("bogen.png"), pngOf(renderSheet(m_vehicle, Revadov::core::Day, 2)));
    }

    // A sheet exported without its type map comes back whole into its document.
    void withoutTypeMapTheTypesComeFromInto()
    {
        const Result result =
            q3vtool({"import", path("bogen.png"), "--into", path("wagen.fz4"), "-o", path("zurück.fz4")}, German);
        QCOMPARE(result.status, 0);
        // Compared byte by byte, so header, text, sizes and pixel types must all survive the way
        // through the sheet, not just the colours.
        QCOMPARE(readFile(path("zurück.fz4")), readFile(path("wagen.fz4")));
        QVERIFY2(
            result.out.contains(QStringLiteral("Ohne Typkarte: Typen aus „") + path("wagen.fz4") + "“ übernommen."),
            qPrintable(result.out));
        QVERIFY(result.err.isEmpty());
    }

    void noTypesMakesEveryOpaquePixelNormal()
    {
        const Result result =
            q3vtool({"import", path("bogen.png"), "--no-types", "--into", path("wagen.fz4"), "-o", path("normal.fz4")});
        QCOMPARE(result.status, 0);
        QVERIFY(result.out.isEmpty());
        const Document plain = readBack(path("normal.fz4"), DocumentKind::Vehicle);
        for (std::size_t f = 0; f < 6; ++f)
            for (int x = 0; x < plain.fields[f].width(); ++x)
                for (int y = 0; y < plain.fields[f].height(); ++y) {
                    // Grids are indexed column first, then row, as in [x][y].
                    const qint32 v = m_vehicle.fields[f][x][y];
                    const bool special = v == Transparent || v == HalfTransparent;
                    // The top byte holds the type and the lower three the colour: 0x51123456
                    // becomes 0x00123456, type Normal. Transparent and HalfTransparent are values
                    // of their own and not a type with a colour, so the mask must not touch them.
                    QCOMPARE(plain.fields[f][x][y], special ? v : qint32(quint32(v) & 0xFFFFFFu));
                }
    }

    // Pixels painted where the document (or its type map) has none are counted.
    void newPixelsAreToldByNumber_data()
    {
        QTest::addColumn<bool>("withTypeMap");
        QTest::addColumn<QString>("told");
        QTest::newRow("type map beside") << true << QStringLiteral("2 new pixels have been given the type Normal.");
        // This row looks for the sentence about the types' origin; the number of new pixels is
        // checked for both rows in the test itself.
        QTest::newRow("types from the document") << false << QStringLiteral("types taken from");
    }
    void newPixelsAreToldByNumber()
    {
        QFETCH(bool, withTypeMap);
        QFETCH(QString, told);
        Document document = m_vehicle;
        // Two holes in the top row, made before the document is saved, so that neither lücke.fz4
        // nor the type map rendered from it has a type for them.
        document.fields[5][0][0] = Transparent;
        document.fields[5][1][0] = Transparent;
        writeFile(path("lücke.fz4"), writeDocument(document, ProgramVersion));
        QImage sheet = renderSheet(document, Revadov::core::Day, 1);
        // Rendered with 1, the sheet shows fields[5] from its top left corner, so sheet pixels (0,
        // 0) and (1, 0) are the two holes. The alpha byte 0xFF makes them opaque.
        sheet.setPixel(0, 0, 0xFF112233u);
        sheet.setPixel(1, 0, 0xFF445566u);
        // Two names, because the folder outlives a row: a shared name would leave the first row's
        // type map lying beside the second row's sheet.
        const QString name = withTypeMap ? QStringLiteral("mit.png") : QStringLiteral("ohne.png");
        writeFile(path(name), pngOf(sheet));
        if (withTypeMap)
            writeFile(typeMapPathFor(path(name)), pngOf(renderTypeMap(document, 1)));
        const Result result = q3vtool({"import", path(name), "--into", path("lücke.fz4"), "-o", path("neu.fz4")});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(told) && result.out.contains("2 new pixels"), qPrintable(result.out));
        Document expected = document;
        // The alpha byte is gone and the type byte is 0, Normal: 0xFF112233 in the sheet is
        // 0x00112233 in the document.
        expected.fields[5][0][0] = 0x00112233;
        expected.fields[5][1][0] = 0x00445566;
        QCOMPARE(readBack(path("neu.fz4"), DocumentKind::Vehicle), expected);
    }

    // Rendered with its type map, windows painted Normal, rendered again
    // without it: the render says the old map stands, and the import leaves
    // it out, so that the windows do not come back. A map rendered with its
    // sheet is taken, also once another program saved the sheet again.
    void aStaleTypeMapIsToldAndLeftOut()
    {
        Document windows = m_vehicle;
        for (int x = 0; x < windows.fields[0].width(); ++x)
            windows.fields[0][x][0] = qint32(0x60000000u | (quint32(x) * 0x010203u & 0xFFFFFFu));
        Document painted = windows;
        for (int x = 0; x < painted.fields[0].width(); ++x)
            painted.fields[0][x][0] = qint32(quint32(windows.fields[0][x][0]) & 0xFFFFFFu);
        writeFile(path("fenster.fz4"), writeDocument(windows, ProgramVersion));
        writeFile(path("normal-gemalt.fz4"), writeDocument(painted, ProgramVersion));
        const QString sheet = path("stand.png");
        const Result first = q3vtool({"render", path("fenster.fz4"), "--types", "-s", "2", "-o", sheet});
        QCOMPARE(first.status, 0);
        QVERIFY2(first.err.isEmpty(), qPrintable(first.err));

        const Result again = q3vtool({"render", path("normal-gemalt.fz4"), "-s", "2", "-o", sheet}, German);
        QCOMPARE(again.status, 0);
        QVERIFY2(again.err.contains(QStringLiteral("die ältere Typkarte „") + typeMapPathFor(sheet) + "“")
                     && again.err.contains(QStringLiteral("gehört nicht zu ihm")),
                 qPrintable(again.err));

        const Result imported =
            q3vtool({"import", sheet, "--into", path("normal-gemalt.fz4"), "-o", path("stand.fz4")}, German);
        QCOMPARE(imported.status, 0);
        QVERIFY2(imported.err.contains(QStringLiteral("Die Typkarte „") + typeMapPathFor(sheet) + "“")
                     && imported.err.contains(QStringLiteral("ausgelassen")),
                 qPrintable(imported.err));
        QVERIFY2(imported.out.contains(QStringLiteral("Ohne Typkarte")), qPrintable(imported.out));
        QCOMPARE(readBack(path("stand.fz4"), DocumentKind::Vehicle), painted);

        // The map that belongs: rendered with the sheet, or beside a sheet
        // another program saved again without the mark.
        QCOMPARE(q3vtool({"render", path("fenster.fz4"), "--types", "-s", "2", "-o", sheet}).status, 0);
        for (const bool resaved : {false, true}) {
            if (resaved) {
                // Its pixels alone, as another program keeps no text it does not know.
                const QImage image(sheet);
                writeFile(sheet,
                          pngOf(QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                                       image.format())));
                QVERIFY(!readFile(sheet).contains(TypesMarkKeyword));
            }
            const Result taken =
                q3vtool({"import", sheet, "--into", path("normal-gemalt.fz4"), "-o", path("stand.fz4")});
            QCOMPARE(taken.status, 0);
            QVERIFY2(taken.err.isEmpty(), qPrintable(taken.err));
            QCOMPARE(readBack(path("stand.fz4"), DocumentKind::Vehicle), windows);
        }
    }

    // A render without --types beside an older map of the same types says the
    // import takes it, and it does.
    void anOlderMapOfTheSameTypesIsToldAsTaken()
    {
        const QString sheet = path("gleich.png");
        QCOMPARE(q3vtool({"render", path("wagen.fz4"), "--types", "-o", sheet}).status, 0);
        const Result night = q3vtool({"render", path("wagen.fz4"), "-t", "night", "-o", sheet});
        QCOMPARE(night.status, 0);
        QVERIFY2(night.err.contains(QStringLiteral("is taken on import")), qPrintable(night.err));
    }

    // A sheet whose compressed data goes on after the image, one with an index
    // beyond its palette: refused, and the output left alone.
    void damagedSheetsAreRefused_data()
    {
        using namespace PngFixture;
        QTest::addColumn<QByteArray>("png");
        const QImage day = renderSheet(m_vehicle, Revadov::core::Day, 1);
        // The cast comes before the shift, as 4 << 30 is 4294967296 and does not fit an int.
        QTest::newRow("the stream goes on for 4 GB")
            << rgbaPng(day.size(), streamGoingOn(rgbaRows(day), qint64(4) << 30, 1 << 24));
        QByteArray rows;
        // A PNG row starts with its filter byte, here 0 for none, followed by one index byte per
        // pixel at 8 bits.
        for (int y = 0; y < day.height(); ++y)
            rows += '\0' + QByteArray(day.width(), '\5'); // index 5 of a palette of one
        // Bit depth 8 and colour type 3, an image with a palette. Three bytes of PLTE are a single
        // colour, so 0 is the only valid index.
        QTest::newRow("an index beyond the palette") << Signature + header(day.size(), 8, 3)
                + chunk("PLTE", QByteArray(3, '\x40')) + chunk("IDAT", zlibOf(rows)) + endMarker();
    }
    void damagedSheetsAreRefused()
    {
        QFETCH(QByteArray, png);
        writeFile(path("kaputt.png"), png);
        // Known bytes at the place of the output, to show afterwards that a refused import has
        // neither emptied nor replaced the file.
        writeFile(path("bleibt.fz4"), "alt");
        const Result result =
            q3vtool({"import", path("kaputt.png"), "--into", path("wagen.fz4"), "-o", path("bleibt.fz4")}, German);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("beschädigt")), qPrintable(result.err));
        QCOMPARE(readFile(path("bleibt.fz4")), QByteArray("alt"));
    }

    // A text chunk of 16 MB costs the import its bytes, not a multiple of them.
    void aLargeTextChunkCostsOnlyItsBytes()
    {
        using namespace PngFixture;
        constexpr int TextBytes = 16 << 20;
        const QByteArray plain = pngOf(renderSheet(m_vehicle, Revadov::core::Day, 1));
        writeFile(path("schlank.png"), plain);
        // A tEXt chunk is a keyword, a zero byte and the text. The zero is built as a QByteArray
        // of length 1 because a string literal would end at it.
        writeFile(
            path("text.png"),
            withChunkBeforeTheEnd(plain, chunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(TextBytes, 'x'))));
        // Both runs differ in nothing but the sheet, so the difference of their peaks is what the
        // text chunk costs.
        const auto import = [&](const char *sheet) {
            return peakKiB({"import", path(sheet), "--no-types", "--into", path("wagen.fz4"), "-o", path("t.fz4")});
        };
        const long without = import("schlank.png");
        const long with = import("text.png");
        // Two readings of 0 would otherwise pass the comparison below.
        QVERIFY(without > 0 && with > 0);
        // The bound is 2 * 16777216 / 1024 = 32768 KiB: one copy of the text, 16384 KiB, fits
        // below it, two whole copies do not.
        QVERIFY2(with - without < 2 * TextBytes / 1024,
                 qPrintable(QStringLiteral("%1 KiB, without the text %2 KiB").arg(with).arg(without)));
    }
};

// Runs on a QCoreApplication and so needs no display. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Q3vtoolImport)
#include "tst_q3vtool_import.moc"
