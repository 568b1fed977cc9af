// A selection on a grid: lifting, moving and setting down its pixels, pasted
// pixels that reach beyond the grid, and mirroring.
#include "paintfield/core/Selection.h"

#include <QTest>

using namespace Revadov::core;

namespace {

// A 6 × 4 grid whose pixel values tell where they came from.
PixelGrid numbered()
{
    PixelGrid grid(6, 4);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 4; ++y)
            grid[x][y] = 0x00010000 * x + y;
    return grid;
}

PixelGrid written(PixelGrid grid, const std::vector<Cell> &writes)
{
    for (const Cell &cell : writes)
        grid[cell.column][cell.row] = cell.value;
    return grid;
}

} // namespace

class tst_Selection : public QObject
{
    Q_OBJECT

private slots:
    void aMovedBlockLeavesItsPlaceEmptyAndLandsWhole()
    {
        const PixelGrid grid = numbered();
        const Selection block{QRect(1, 1, 2, 2), std::nullopt};
        const Selection moved = movedBy(block, {2, 1}, grid);
        QVERIFY(moved.floating);
        QCOMPARE(moved.floating->hole, std::optional(QRect(1, 1, 2, 2)));
        QCOMPARE(moved.area, std::optional(QRect(3, 2, 2, 2)));
        // Moved twice, still one lift from the first place.
        const Selection again = movedBy(moved, {-1, 0}, grid);
        QCOMPARE(again.floating->hole, std::optional(QRect(1, 1, 2, 2)));
        QCOMPARE(again.floating->at, QPoint(2, 2));
        // The same pixels, not a copy of them: a move of a large block costs what a small one's does.
        QCOMPARE(again.floating->pixels.get(), moved.floating->pixels.get());
        // Selections of equal pixels at one place are equal whoever holds them.
        Selection copied = again;
        copied.floating->pixels = std::make_shared<const PixelGrid>(*again.floating->pixels);
        QCOMPARE(copied, again);
        copied.floating->pixels = std::make_shared<const PixelGrid>(2, 2, Transparent);
        QVERIFY(!(copied == again));

        const PixelGrid after = written(grid, setDownWrites(again, grid));
        QCOMPARE(after[1][1], Transparent); // left behind
        QCOMPARE(after[2][2], grid[1][1]); // landed, over the hole's own corner
        QCOMPARE(after[3][3], grid[2][2]);
        QCOMPARE(after[5][0], grid[5][0]); // untouched
        QCOMPARE(setDown(again, grid), (Selection{QRect(2, 2, 2, 2), std::nullopt}));
    }

    // Set down as one rectangle, the pixels end as set down one by one; far
    // apart from their hole, or landing nowhere, they are not a rectangle.
    void settingDownAsABlock_data()
    {
        QTest::addColumn<QRect>("lifted"); // none: pasted
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("block");
        QTest::newRow("pasted inside") << QRect() << QPoint(1, 1) << true;
        QTest::newRow("pasted beyond the edge") << QRect() << QPoint(4, 2) << true;
        QTest::newRow("pasted off the grid") << QRect() << QPoint(7, 0) << false;
        QTest::newRow("moved over its hole") << QRect(1, 1, 3, 2) << QPoint(2, 2) << true;
        QTest::newRow("moved beside its hole") << QRect(0, 0, 2, 2) << QPoint(2, 0) << true;
        QTest::newRow("moved far from its hole") << QRect(0, 0, 1, 1) << QPoint(5, 3) << false;
        QTest::newRow("moved off the grid") << QRect(2, 1, 2, 2) << QPoint(-5, 0) << true;
    }
    void settingDownAsABlock()
    {
        QFETCH(QRect, lifted);
        QFETCH(QPoint, at);
        QFETCH(bool, block);
        const PixelGrid grid = numbered();
        Selection floating = pasted(PixelGrid(3, 2, 0x00ABCDEF), at);
        if (!lifted.isNull())
            floating = movedBy({lifted, std::nullopt}, at - lifted.topLeft(), grid);
        const std::optional<RectangleWrite> write = setDownBlock(floating, grid);
        QCOMPARE(bool(write), block);
        if (!write)
            return;
        std::vector<Cell> cells;
        for (int x = write->area.left(); x <= write->area.right(); ++x)
            for (int y = write->area.top(); y <= write->area.bottom(); ++y)
                cells.push_back({x, y, write->values[cells.size()]});
        QCOMPARE(written(grid, cells), written(grid, setDownWrites(floating, grid)));
    }

    void pixelsBeyondTheEdgeAreDroppedWhenSetDown()
    {
        const PixelGrid grid = numbered();
        PixelGrid pixels(3, 3, 0x00ABCDEF);
        const Selection floating = pasted(pixels, {4, 2}); // reaches 1 beyond right, 1 below
        const std::vector<Cell> writes = setDownWrites(floating, grid);
        QCOMPARE(writes.size(), std::size_t(2 * 2)); // no hole: pasted, not lifted
        for (const Cell &cell : writes)
            QVERIFY(cell.column < 6 && cell.row < 4);
        QCOMPARE(setDown(floating, grid), (Selection{QRect(4, 2, 2, 2), std::nullopt}));
        QCOMPARE(setDown(pasted(pixels, {7, 0}), grid), Selection{}); // nothing lands
    }

    void aSizeThatCutsABlockOffShrinksIt()
    {
        const Selection block{QRect(2, 1, 4, 3), std::nullopt};
        QCOMPARE(clippedTo(block, {4, 3}), (Selection{QRect(2, 1, 2, 2), std::nullopt}));
        QCOMPARE(clippedTo(block, {2, 5}), Selection{});
    }
};

QTEST_GUILESS_MAIN(tst_Selection)
#include "tst_selection.moc"
