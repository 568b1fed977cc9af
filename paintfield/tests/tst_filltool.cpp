// The fill tool's region rule on small drawn shapes: which pixels a click
// fills, and what a click that changes nothing writes.
#include "paintfield/core/ToolTable.h"

#include <QTest>

#include <algorithm>

using namespace Revadov::core;

namespace {

constexpr qint32 Ink = 0x00000000; // black, Normal
constexpr qint32 Paint = 0x00FF0000; // red, Normal
constexpr qint32 Lamp = 0x51000000; // black too, but a lamp

// A grid from rows of characters: '.' transparent, '#' ink, 'L' a lamp of the ink's colour.
PixelGrid drawn(const QStringList &rows)
{
    PixelGrid grid(int(rows.first().size()), int(rows.size()));
    for (int y = 0; y < grid.height(); ++y)
        for (int x = 0; x < grid.width(); ++x)
            grid[x][y] = rows[y][x] == u'#' ? Ink : rows[y][x] == u'L' ? Lamp : Transparent;
    return grid;
}

// The grid after the writes, as rows: '*' for every pixel the fill painted.
QStringList filled(const PixelGrid &grid, const std::vector<Cell> &writes)
{
    PixelGrid after = grid;
    for (const Cell &cell : writes)
        after[cell.column][cell.row] = cell.value;
    QStringList rows;
    for (int y = 0; y < grid.height(); ++y) {
        QString row;
        for (int x = 0; x < grid.width(); ++x)
            row += after[x][y] == Paint ? u'*' : after[x][y] == Ink ? u'#' : after[x][y] == Lamp ? u'L' : u'.';
        rows.append(row);
    }
    return rows;
}

std::vector<Cell> click(Gesture &fill, const PixelGrid &grid, QPoint at, bool shift = false, qint32 value = Paint)
{
    GesturePoint point;
    point.cell = at;
    point.start = at;
    point.side = 0;
    point.value = value;
    point.shift = shift;
    const GestureEffect effect = fill.press(grid, point);
    std::vector<Cell> writes = effect.writes;
    if (effect.runs)
        for (const ColumnRun &run : effect.runs->runs)
            for (int y = run.top; y <= run.bottom; ++y)
                writes.push_back({run.column, y, effect.runs->value});
    // Column after column, each pixel once: the field writes them as a block.
    const auto notAfter = [](const Cell &a, const Cell &b) {
        return std::pair(a.column, a.row) >= std::pair(b.column, b.row);
    };
    if (std::adjacent_find(writes.begin(), writes.end(), notAfter) != writes.end())
        qFatal("the fill's cells are not in column order");
    // The move and the release add nothing.
    const GestureEffect moved = fill.move(grid, point);
    const GestureEffect released = fill.release(grid, point);
    if (!moved.writes.empty() || moved.runs || !released.writes.empty() || released.runs)
        qFatal("the fill wrote after its press");
    return writes;
}

std::vector<Cell> click(const PixelGrid &grid, QPoint at, bool shift = false, qint32 value = Paint)
{
    return click(*fillTool(), grid, at, shift, value);
}

} // namespace

class tst_FillTool : public QObject
{
    Q_OBJECT

private slots:
    void aClickFillsTheRegionOfItsValue_data()
    {
        QTest::addColumn<QStringList>("shape");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("inside a closed outline")
            << QStringList{".....", ".###.", ".#.#.", ".###.", "....."} << QPoint(2, 2) << false
            << QStringList{".....", ".###.", ".#*#.", ".###.", "....."};
        QTest::newRow("outside it, round it")
            << QStringList{".....", ".###.", ".#.#.", ".###.", "....."} << QPoint(0, 0) << false
            << QStringList{"*****", "*###*", "*#.#*", "*###*", "*****"};
        QTest::newRow("through a gap") << QStringList{"#####", "#...#", "#.#.#", "#...#", "##.##"} << QPoint(1, 1)
                                       << false << QStringList{"#####", "#***#", "#*#*#", "#***#", "##*##"};
        // Four neighbours only: a diagonal line holds.
        QTest::newRow("a diagonal holds")
            << QStringList{"..#", ".#.", "#.."} << QPoint(0, 0) << false << QStringList{"**#", "*#.", "#.."};
        QTest::newRow("the ink itself") << QStringList{"##.", ".##", "#.#"} << QPoint(0, 0) << false
                                        << QStringList{"**.", ".**", "#.*"};
        // Of one colour, a lamp is another value: it stops the fill.
        QTest::newRow("a lamp of the ink's colour")
            << QStringList{"#L#", "###"} << QPoint(0, 0) << false << QStringList{"*L*", "***"};
        // Whole columns of the value are taken at once, each way from where
        // they are reached, up to a column that is not whole.
        QTest::newRow("whole columns from a whole one") << QStringList{".#.#..", "......", ".#.#.."} << QPoint(2, 1)
                                                        << false << QStringList{"*#*#**", "******", "*#*#**"};
        QTest::newRow("whole columns from a run") << QStringList{"..#...", "..#...", "......"} << QPoint(2, 2) << false
                                                  << QStringList{"**#***", "**#***", "******"};
        QTest::newRow("whole columns up to a wall") << QStringList{"...#..", "...#..", "...#.."} << QPoint(1, 1)
                                                    << false << QStringList{"***#..", "***#..", "***#.."};
        QTest::newRow("shift: every pixel of the value")
            << QStringList{"#..#", "....", "#..#"} << QPoint(0, 0) << true << QStringList{"*..*", "....", "*..*"};
    }
    void aClickFillsTheRegionOfItsValue()
    {
        QFETCH(QStringList, shape);
        QFETCH(QPoint, at);
        QFETCH(bool, shift);
        QFETCH(QStringList, expected);
        const PixelGrid grid = drawn(shape);
        const std::vector<Cell> writes = click(grid, at, shift);
        QCOMPARE(filled(grid, writes), expected);
        // Each pixel once.
        QCOMPARE(writes.size(), std::size_t(expected.join(QString()).count(u'*')));
    }

    void aRegionOfTheButtonsValueWritesNothing()
    {
        const PixelGrid grid = drawn({"###", "#.#"});
        QVERIFY(click(grid, {0, 0}, false, Ink).empty());
        QVERIFY(click(grid, {0, 0}, true, Ink).empty());
        QVERIFY(click(grid, {5, 0}).empty()); // beside the grid
    }

    // The tool keeps what it needs between clicks: each click of one tool,
    // on grids of other sizes too, fills what a tool of its own fills.
    void oneToolFillsEachRegionAsAToolOfItsOwn()
    {
        const std::unique_ptr<Gesture> fill = fillTool();
        const PixelGrid grids[] = {drawn({"#####", "#...#", "#.#.#", "#...#", "##.##"}),
                                   drawn({"..#..", "###..", "..#L#"}), drawn({"#.", ".#", "#.", "..", "##"})};
        for (const PixelGrid &grid : grids)
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y)
                    QCOMPARE(click(*fill, grid, {x, y}), click(grid, {x, y}));
    }

    void theLargestFieldFillsWhole()
    {
        const PixelGrid grid(1024, 56, Transparent);
        QCOMPARE(click(grid, {512, 20}).size(), std::size_t(1024 * 56));
    }
};

QTEST_GUILESS_MAIN(tst_FillTool)
#include "tst_filltool.moc"
