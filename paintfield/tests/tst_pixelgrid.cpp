/*
 * Checks how a pixel grid behaves when it is resized, filled, copied and moved, and which of these
 * steps give it a new stamp. The resize tests look at kept and added pixels apart from each other.
 * The stamp test runs a single grid through a chain of writes, where each step relies on the size
 * the step before left.
 */
#include "paintfield/core/PixelGrid.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace Revadov::core;

namespace {

// Pixel (x, y) holds 100 * x + y + 1, so (0, 0) is 1 and (1, 1) is 102. The + 1 keeps zero free
// for pixels that a resize adds.
PixelGrid numbered(int width, int height)
{
    PixelGrid grid(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            grid[x][y] = 100 * x + y + 1;
    return grid;
}

} // namespace

class tst_PixelGrid : public QObject
{
    Q_OBJECT

private slots:
    void growingKeepsPixelsAndAddsBlack()
    {
        PixelGrid grid = numbered(3, 3);
        grid.resize(4, 5);
        QCOMPARE(grid.width(), 4);
        QCOMPARE(grid.height(), 5);
        int newPixels = 0;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 5; ++y) {
                if (x < 3 && y < 3) {
                    QCOMPARE(grid[x][y], 100 * x + y + 1);
                } else {
                    QCOMPARE(grid[x][y], 0);
                    ++newPixels;
                }
            }
        // 4 × 5 is 20 pixels, less the 9 kept: 5 in the new column and 2 more under each of the 3
        // old ones.
        QCOMPARE(newPixels, 11);
    }

    void grownPixelsMayTakeAValueOfTheirOwn()
    {
        PixelGrid grid(2, 2, 0x00000007);
        grid.resize(3, 3, Transparent);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                QCOMPARE(grid[x][y], x < 2 && y < 2 ? 0x00000007 : Transparent);
    }

    void droppedPixelsDoNotComeBack()
    {
        PixelGrid grid = numbered(3, 3);
        grid.resize(2, 2);
        grid.resize(3, 3);
        // These five lie outside 2 × 2. (2, 0) held 201 at first, so a grid that merely hid
        // cut-off pixels would show it again.
        const QList<QPoint> dropped{{2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}};
        for (const QPoint &p : dropped)
            QCOMPARE(grid[p.x()][p.y()], 0);
        QCOMPARE(grid[1][1], 102);
    }

    void neverSmallerThanOnePixel()
    {
        PixelGrid grid(0, -3);
        QCOMPARE(grid.width(), 1);
        QCOMPARE(grid.height(), 1);
        grid.resize(5, 0);
        QCOMPARE(grid.width(), 5);
        QCOMPARE(grid.height(), 1);
    }

    void fillClearsEveryPixel()
    {
        PixelGrid grid = numbered(4, 2);
        grid.fill(Transparent);
        QCOMPARE(grid, PixelGrid(4, 2, Transparent));
    }

    // What is worked out from a grid is kept under its stamp: every way of
    // changing what a grid holds gives it another, reading it does not.
    void everyWriteChangesTheStampAndReadingDoesNot()
    {
        PixelGrid grid(4, 3, 7);
        // Through the const reference the const access is chosen; indexing the grid itself, as
        // further down, counts as a write.
        const PixelGrid &reading = grid;
        const GridStamp first = grid.stamp();
        QCOMPARE(reading[2][1], 7);
        (void)reading.columnMajor();
        QVERIFY(grid.stamp() == first);
        grid.resize(4, 3); // the same sizes: nothing changes
        QVERIFY(grid.stamp() == first);

        std::vector<GridStamp> seen{first};
        // Compares with every stamp noted so far, not just the last, so a step that went back to
        // an earlier stamp would fail too.
        const auto changed = [&](const char *what) {
            const GridStamp now = grid.stamp();
            if (std::find(seen.begin(), seen.end(), now) != seen.end())
                QFAIL(what);
            seen.push_back(now);
        };
        grid[1][1] = 9;
        changed("written through a column");
        grid.fill(3);
        changed("filled");
        grid.resize(5, 3);
        changed("resized");
        grid.setChanged(QRect(0, 0, 1, 1), std::vector<qint32>{1}, std::vector<qint32>{2});
        changed("a block of changes");
        // 15 values fit the 5 × 3 size set by the resize above.
        grid.assignColumnMajor(std::vector<qint32>(15, 4));
        changed("other values taken over");
        const PixelGrid other(5, 3, 4);
        grid = other;
        changed("another grid copied over it");
        // Both hold fifteen 4s by now, yet the copy gets a stamp of its own.
        QVERIFY(grid.stamp() != other.stamp());
        PixelGrid moved(5, 3, 6);
        const GridStamp movedStamp = moved.stamp();
        grid = std::move(moved);
        changed("another grid moved over it");
        QVERIFY(moved.stamp() != movedStamp);
        const PixelGrid copy(grid);
        QVERIFY(copy.stamp() != grid.stamp());
        QVERIFY(copy == grid); // equal pixels, whatever the stamps
    }
};

QTEST_GUILESS_MAIN(tst_PixelGrid)
#include "tst_pixelgrid.moc"
