/*
 * Checks the editor's colour field, its list of recently used values and its counts of cells by
 * type. A cell is a 32-bit value: apart from the two transparent constants, its low three bytes
 * are a colour and its top byte is the type it is counted under. Typed text goes through
 * parseHexColour, and hexColour writes a value back as text. Counts come either from typeCounts,
 * which reads a whole document, or from a TypeTally that is told of each write; the last test
 * makes the same writes in both and expects equal lists.
 */
#include "editor/core/Palette.h"

#include <QTest>

using namespace Q3V::core;
using Revadov::core::HalfTransparent;
using Revadov::core::PixelGrid;
using Revadov::core::Transparent;

class tst_Palette : public QObject
{
    Q_OBJECT

private slots:
    void hexFieldTakesAColourAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rgb"); // -1: refused
        QTest::newRow("upper case") << "#A0B0C0" << 0xA0B0C0;
        QTest::newRow("lower case") << "#a0b0c0" << 0xA0B0C0;
        QTest::newRow("spaces around") << "  #000000 " << 0x000000;
        QTest::newRow("white") << "#FFFFFF" << 0xFFFFFF;
        QTest::newRow("no hash") << "A0B0C0" << -1;
        QTest::newRow("five digits") << "#A0B0C" << -1;
        QTest::newRow("seven digits") << "#A0B0C01" << -1;
        QTest::newRow("not hexadecimal") << "#G0B0C0" << -1;
        QTest::newRow("alpha too") << "#FFA0B0C0" << -1;
        QTest::newRow("a name") << "red" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("a line break inside") << "#A0B\n0C0" << -1;
        QTest::newRow("two colours") << "#A0B0C0 #A0B0C0" << -1;
    }
    void hexFieldTakesAColourAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, rgb);
        const std::optional<QColor> colour = parseHexColour(typed);
        // A mismatch ends the test here, so the colour itself is compared only in rows that expect
        // one, and -1 is not turned into a QRgb. QColor::rgb() has the alpha in its top byte,
        // which the mask below removes.
        QCOMPARE(colour.has_value(), rgb >= 0);
        if (colour)
            QCOMPARE(colour->rgb() & 0xFFFFFFu, QRgb(rgb));
    }

    void aValueIsWrittenAsItsColour()
    {
        QCOMPARE(hexColour(0x64A0B0C0), QStringLiteral("#A0B0C0"));
        QCOMPARE(hexColour(0x00000000), QStringLiteral("#000000"));
        // Negative as a qint32: the sign must not reach the text, and 0x0A keeps its leading zero.
        QCOMPARE(hexColour(qint32(0xFF0A0B0Cu)), QStringLiteral("#0A0B0C"));
        QCOMPARE(parseHexColour(hexColour(0x00123456))->rgb() & 0xFFFFFFu, QRgb(0x123456));
    }

    void recentValuesKeepTheLastEightNewestFirstEachOnce()
    {
        RecentValues recent;
        QVERIFY(recent.values().empty());
        // Ten values for eight places: 1 and 2, the oldest, drop out.
        for (qint32 value = 1; value <= 10; ++value)
            recent.use(value);
        QCOMPARE(recent.values(), (std::vector<qint32>{10, 9, 8, 7, 6, 5, 4, 3}));
        recent.use(5); // used again: to the front, not twice
        QCOMPARE(recent.values(), (std::vector<qint32>{5, 10, 9, 8, 7, 6, 4, 3}));
        recent.use(5);
        QCOMPARE(recent.values(), (std::vector<qint32>{5, 10, 9, 8, 7, 6, 4, 3}));
        // A new value in a full list pushes out the last one, here 3; using 5 again pushed out
        // nothing.
        recent.use(Transparent);
        QCOMPARE(recent.values(), (std::vector<qint32>{Transparent, 5, 10, 9, 8, 7, 6, 4}));
    }

    void typeCountsNameEachUsedTypeInTheTypeMapsOrder()
    {
        Document document{DocumentKind::Vehicle, {}, {}, {}};
        // Grids are indexed by column, then row. Four of these six cells are overwritten, which
        // leaves the two Transparent ones counted below.
        PixelGrid first(3, 2, Transparent);
        first[0][0] = 0x51FF0000; // a lamp
        first[1][0] = 0x70123456; // unlisted
        first[2][0] = 0x00102030;
        first[2][1] = 0x00FFFFFF; // another colour of the same type
        PixelGrid second(2, 1, HalfTransparent);
        second[1][0] = 0x51000000;
        document.fields = {first, second};
        const std::vector<TypeCount> expected{
            {Transparent, 2}, {HalfTransparent, 1}, {0x00000000, 2}, {0x51000000, 2}, {0x70000000, 1}};
        QCOMPARE(typeCounts(document), expected);

        // Writes told to a tally give what a count of the written document does.
        TypeTally tally(document);
        // Each entry is column, row, value before and value after. The value before must be what
        // the first grid holds there, or the tally would take from the wrong type.
        const Revadov::core::CellChanges writes{{0, 0, 0x51FF0000, Transparent},
                                                {1, 0, 0x70123456, 0x64FFFFFF},
                                                {0, 1, Transparent, HalfTransparent},
                                                {1, 1, Transparent, 0x64000000}};
        for (const Revadov::core::CellChange &write : writes) {
            tally.add(write.before, -1);
            tally.add(write.after, 1);
            document.fields[0][write.column][write.row] = write.after;
        }
        QCOMPARE(tally.counts(), typeCounts(document));
        // The only 0x70 cell was overwritten, so that type leaves the list instead of staying with
        // a count of 0, and the new 0x64 takes its place in the order.
        QCOMPARE(tally.counts(),
                 (std::vector<TypeCount>{
                     {Transparent, 1}, {HalfTransparent, 2}, {0x00000000, 2}, {0x51000000, 1}, {0x64000000, 2}}));
    }
};

QTEST_APPLESS_MAIN(tst_Palette)
#include "tst_palette.moc"
