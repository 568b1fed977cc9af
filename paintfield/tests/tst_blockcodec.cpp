/*
 * Tests appendBlock and readBlock, which turn a PixelGrid into 32-bit little-endian words and
 * back, by rows or by columns. Hand-built words check writer and reader apart; the round trips
 * check them together. The writer gives one plain word per pixel, while the reader must also take
 * run codes: top byte 0xC0, low byte the length less 2, bit 16 for transparent. A block carries no
 * size, so the caller's grid sets how many pixels to read, and consumed tells where the next block
 * starts.
 */
#include "paintfield/core/BlockCodec.h"

#include <QTest>

using namespace Revadov::core;

Q_DECLARE_METATYPE(BlockOrder)
Q_DECLARE_METATYPE(BlockError)

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Little-endian words, as a block stores them.
QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray out;
    // Lowest byte first: 0x80000001 becomes 01 00 00 80.
    for (quint32 v : values)
        out.append(bytes({int(v & 0xFF), int(v >> 8 & 0xFF), int(v >> 16 & 0xFF), int(v >> 24)}));
    return out;
}

// The field of the worked example: 2 wide, 3 high, transparent but for a red
// pixel at (1, 0) and a blue one at (0, 2).
PixelGrid example()
{
    PixelGrid grid(2, 3, Transparent);
    grid[1][0] = 0x00FF0000;
    grid[0][2] = 0x000000FF;
    return grid;
}

// Row by row from the top: (0, 0), (1, 0), then (0, 1) and so on, four bytes each, 24 in all.
const QByteArray exampleRows = bytes({0x01, 0x00, 0x00, 0x80, 0x00, 0x00, 0xFF, 0x00, 0x01, 0x00, 0x00, 0x80,
                                      0x01, 0x00, 0x00, 0x80, 0xFF, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x80});

} // namespace

class tst_BlockCodec : public QObject
{
    Q_OBJECT

private slots:
    void writesTheWorkedExample()
    {
        QByteArray rows;
        appendBlock(rows, example(), BlockOrder::Rows);
        QCOMPARE(rows, exampleRows);
        QByteArray columns;
        appendBlock(columns, example(), BlockOrder::Columns);
        // Column 0 downwards, then column 1: blue comes third as (0, 2), red fourth as (1, 0).
        QCOMPARE(columns, words({0x80000001, 0x80000001, 0x000000FF, 0x00FF0000, 0x80000001, 0x80000001}));
    }

    void writesExactlyOneWordPerPixelAndAppends()
    {
        QByteArray out("head");
        appendBlock(out, PixelGrid(7, 5, 0x12345678), BlockOrder::Rows);
        appendBlock(out, PixelGrid(3, 2, 0), BlockOrder::Columns);
        // A grid of one value would suit a run, yet each pixel must get its own word: 4 bytes of
        // head, 140 for 35 pixels and 24 for 6 make 168.
        QCOMPARE(out.size(), 4 + 4 * 35 + 4 * 6);
        QVERIFY(out.startsWith("head"));
        QCOMPARE(out.mid(4, 4), words({0x12345678}));
    }

    // QTest runs reads once for each row of this table; every row must decode to example(), and
    // consumed is the number of bytes taken.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<BlockOrder>("order");
        QTest::addColumn<int>("consumed");
        QTest::newRow("rows as written") << exampleRows << BlockOrder::Rows << 24;
        QTest::newRow("columns as written")
            << words({0x80000001, 0x80000001, 0x000000FF, 0x00FF0000, 0x80000001, 0x80000001}) << BlockOrder::Columns
            << 24;
        // 0xC0000000 has low byte 0, so it is a run of 2; the next word is its value and fills (0,
        // 1) and (1, 1).
        QTest::newRow("run of 2 with a value word")
            << words({0x80000001, 0x00FF0000, 0xC0000000, 0x80000001, 0x000000FF, 0x80000001}) << BlockOrder::Rows
            << 24;
        // Bit 16 set: transparent, no value word; the ignored bits may be set too.
        QTest::newRow("transparent run, ignored bits set")
            << (words({0x80000001, 0x00FF0000}) + bytes({0x00, 0x00, 0xFF, 0xC0}) + words({0x000000FF, 0x80000001}))
            << BlockOrder::Rows << 20;
        // 0xC0FE0000 leaves bit 16 clear, so a value word follows although bits 17 to 23 are set.
        QTest::newRow("run with ignored bits, value next")
            << (words({0x80000001, 0x00FF0000}) + bytes({0x00, 0x00, 0xFE, 0xC0})
                + words({0x80000001, 0x000000FF, 0x80000001}))
            << BlockOrder::Rows << 24;
        QTest::newRow("columns with runs")
            << words({0xC0010000, 0x000000FF, 0x00FF0000, 0xC0010000}) << BlockOrder::Columns << 16;
    }
    void reads()
    {
        QFETCH(QByteArray, data);
        QFETCH(BlockOrder, order);
        QFETCH(int, consumed);
        // This filler is not in the expected grid, so a pixel the reader skips shows up in the
        // comparison.
        PixelGrid grid(2, 3, 0x01020304);
        const BlockRead read = readBlock(data, order, grid);
        QCOMPARE(read.error, BlockError::None);
        QCOMPARE(read.consumed, qsizetype(consumed));
        QCOMPARE(grid, example());
    }

    void oneTransparentRunCoversSixPixels()
    {
        PixelGrid grid(2, 3, 0);
        // The word is 0xC0010004: 4 + 2 = 6 pixels, running on across the row ends.
        const BlockRead read = readBlock(bytes({0x04, 0x00, 0x01, 0xC0}), BlockOrder::Rows, grid);
        QCOMPARE(read.error, BlockError::None);
        QCOMPARE(read.consumed, qsizetype(4));
        QCOMPARE(grid, PixelGrid(2, 3, Transparent));
    }

    void runLengthsReachFrom2To257()
    {
        PixelGrid grid(257, 2, 0);
        // 257 of one value, then 255 of another and a run of 2 transparent pixels.
        const QByteArray data = words({0xC00000FF, 0x00ABCDEF, 0xC00000FD, 0x66000001, 0xC0010000});
        // Low bytes 0xFF and 0xFD mean 257 and 255 pixels; with the last 2 that makes 514, just
        // what 257 by 2 holds.
        QCOMPARE(readBlock(data, BlockOrder::Rows, grid).error, BlockError::None);
        for (int x = 0; x < 257; ++x)
            QCOMPARE(grid[x][0], 0x00ABCDEF);
        for (int x = 0; x < 255; ++x)
            QCOMPARE(grid[x][1], 0x66000001);
        QCOMPARE(grid[255][1], Transparent);
        QCOMPARE(grid[256][1], Transparent);
    }

    void blocksBackToBackReadInTurn()
    {
        PixelGrid first(2, 3), second(3, 1);
        second[0][0] = 0x50112233;
        second[2][0] = HalfTransparent;
        QByteArray data;
        appendBlock(data, example(), BlockOrder::Rows);
        appendBlock(data, second, BlockOrder::Columns);
        PixelGrid readFirst(2, 3), readSecond(3, 1);
        const BlockRead one = readBlock(data, BlockOrder::Rows, readFirst);
        QCOMPARE(one.error, BlockError::None);
        // The second block starts where the first ended, at byte 24; its three pixels take 12
        // more.
        const BlockRead two = readBlock(QByteArrayView(data).sliced(one.consumed), BlockOrder::Columns, readSecond);
        QCOMPARE(two.error, BlockError::None);
        QCOMPARE(one.consumed + two.consumed, data.size());
        QCOMPARE(readFirst, example());
        QCOMPARE(readSecond, second);
    }

    void roundTripsKeepTypeBits_data()
    {
        QTest::addColumn<BlockOrder>("order");
        QTest::newRow("rows") << BlockOrder::Rows;
        QTest::newRow("columns") << BlockOrder::Columns;
    }
    void roundTripsKeepTypeBits()
    {
        QFETCH(BlockOrder, order);
        PixelGrid grid(5, 4);
        // 0xFF000000 shares its two top bits with a run code but is a pixel, so the reader may not
        // go by those bits alone.
        const qint32 values[] = {Transparent,         HalfTransparent,     0,
                                 0x00FFFFFF,          0x500C2238,          0x66010203,
                                 qint32(0x80123456u), qint32(0xFF000000u), 0x7F7F7F7F};
        int n = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 4; ++y)
                grid[x][y] = values[n++ % 9];
        QByteArray data;
        appendBlock(data, grid, order);
        PixelGrid back(5, 4);
        QCOMPARE(readBlock(data, order, back).error, BlockError::None);
        QCOMPARE(back, grid);
    }

    void refusesABadBlockAndKeepsTheGrid_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<BlockError>("error");
        QTest::newRow("empty") << QByteArray() << BlockError::Truncated;
        QTest::newRow("ends inside a word") << exampleRows.left(22) << BlockError::Truncated;
        QTest::newRow("ends before the last pixel") << exampleRows.left(20) << BlockError::Truncated;
        // Four pixels leave room for the run of 2, so only its value word is lacking.
        QTest::newRow("run value missing")
            << words({0x80000001, 0x80000001, 0x80000001, 0x80000001, 0xC0000000}) << BlockError::RunValueMissing;
        QTest::newRow("run value cut") << (words({0xC0000000}) + bytes({1, 2})) << BlockError::RunValueMissing;
        // One pixel is placed, five are left, and low byte 4 asks for six.
        QTest::newRow("run past the end") << words({0x80000001, 0xC0010004}) << BlockError::RunPastEnd;
        QTest::newRow("run of 257 in 6 pixels") << words({0xC00000FF, 0}) << BlockError::RunPastEnd;
        // The lengths add up to six pixels, so the refusal rests on the value's own top byte 0xC0.
        QTest::newRow("run value that is a run code")
            << words({0xC0000000, 0xC0000001, 0, 0, 0, 0}) << BlockError::RunValueIsCode;
    }
    void refusesABadBlockAndKeepsTheGrid()
    {
        QFETCH(QByteArray, data);
        QFETCH(BlockError, error);
        // Some rows hold good pixels ahead of the fault, so the grid may change only once the
        // whole block has decoded.
        PixelGrid grid(2, 3, 0x00C0FFEE);
        const PixelGrid before = grid;
        QCOMPARE(readBlock(data, BlockOrder::Rows, grid).error, error);
        QCOMPARE(grid, before);
        QCOMPARE(readBlock(data, BlockOrder::Columns, grid).error, error);
        QCOMPARE(grid, before);
    }

    void everyPrefixOfAValidBlockIsRefused()
    {
        QByteArray data;
        appendBlock(data, example(), BlockOrder::Rows);
        // From 0 to 23 bytes; plain words hold no run, so Truncated is the only error that fits.
        for (qsizetype n = 0; n < data.size(); ++n) {
            PixelGrid grid(2, 3, 7);
            QCOMPARE(readBlock(data.left(n), BlockOrder::Rows, grid).error, BlockError::Truncated);
            QCOMPARE(grid, PixelGrid(2, 3, 7));
        }
    }
};

QTEST_GUILESS_MAIN(tst_BlockCodec)
#include "tst_blockcodec.moc"
