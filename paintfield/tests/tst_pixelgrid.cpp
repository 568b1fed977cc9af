/*
 * Checks a PixelGrid, a grid of qint32 values read as grid[column][row], against values worked out
 * by hand. Several cases begin with numbered, whose pixels all differ, then resize, fill or mirror
 * the grid and check which values stayed, moved or went. The last case follows the grid's stamp
 * through a run of writes on one grid, so its steps depend on the size and values that the earlier
 * steps left.
 */
#include "paintfield/core/PixelGrid.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace Revadov::core;

namespace {

// The added 1 keeps even pixel (0, 0) off 0, the value a plain resize gives new pixels, so a kept
// pixel cannot pass for a new one. The values differ from each other while the height is at most
// 100: (2, 1) holds 202.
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
        // The 4 × 5 grid has 20 pixels, and 9 of them come from the old 3 × 3.
        QCOMPARE(newPixels, 11);
    }

    void grownPixelsMayTakeAValueOfTheirOwn()
    {
        PixelGrid grid(2, 2, 0x00000007);
        // Without the second argument the new column and row would hold 0.
        grid.resize(3, 3, Transparent);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y)
                QCOMPARE(grid[x][y], x < 2 && y < 2 ? 0x00000007 : Transparent);
    }

    void droppedPixelsDoNotComeBack()
    {
        PixelGrid grid = numbered(3, 3);
        // Shrinking must lose the values for good: (2, 0) held 201 and reads 0 once the grid has
        // grown again, while (1, 1) never left and still holds 102.
        grid.resize(2, 2);
        grid.resize(3, 3);
        const QList<QPoint> dropped{{2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}};
        for (const QPoint &p : dropped)
            QCOMPARE(grid[p.x()][p.y()], 0);
        QCOMPARE(grid[1][1], 102);
    }

    void neverSmallerThanOnePixel()
    {
        // The constructor and resize each raise a side of 0 or less to 1, one side independently
        // of the other, so pixel (0, 0) exists in a grid of any asked size.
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

    // A rectangle mirrored in place as each of its pixels moved one by one;
    // the pixels around it stay, and mirroring again brings it back.
    void mirroringARectangle_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<bool>("horizontal");
        for (const bool horizontal : {true, false}) {
            const char *way = horizontal ? "left to right" : "top to bottom";
            QTest::addRow("the whole grid, %s", way) << QRect(0, 0, 7, 5) << horizontal;
            QTest::addRow("even sides inside, %s", way) << QRect(1, 1, 4, 2) << horizontal;
            QTest::addRow("odd sides inside, %s", way) << QRect(2, 1, 3, 3) << horizontal;
            QTest::addRow("one pixel, %s", way) << QRect(6, 4, 1, 1) << horizontal;
        }
    }
    void mirroringARectangle()
    {
        QFETCH(QRect, area);
        QFETCH(bool, horizontal);
        const PixelGrid before = numbered(7, 5);
        PixelGrid grid = before;
        grid.mirror(area, horizontal);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) {
                QPoint from(x, y);
                // QRect::right() is left() + width() - 1, so a column and its mirror image add up
                // to left + right. In an area over columns 1 to 4, column 1 takes from 4 and
                // column 2 from 3; over columns 2 to 4, column 3 stays where it is.
                if (area.contains(x, y))
                    from = horizontal ? QPoint(area.left() + area.right() - x, y)
                                      : QPoint(x, area.top() + area.bottom() - y);
                QCOMPARE(grid[x][y], before[from.x()][from.y()]);
            }
        // Its pixels all differ: only a rectangle one pixel across mirrors into itself.
        QCOMPARE(before.mirrorsItself(area, horizontal), (horizontal ? area.width() : area.height()) == 1);
        grid.mirror(area, horizontal);
        QCOMPARE(grid, before);
    }

    // Whether a mirror would change nothing: one pixel that differs from
    // its mirror image is enough to change something.
    void aRectangleThatMirrorsItself_data()
    {
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<QPoint>("odd"); // the one pixel of another value, or none
        QTest::addColumn<bool>("itself");
        QTest::newRow("even, left to right") << true << QPoint(-1, -1) << true;
        // Pixel (5, 3) faces (1, 3), which holds 10 * 2 + 1 = 21, so the -1 written there breaks
        // the symmetry. A pixel in the middle column or row faces itself and may hold anything.
        QTest::newRow("a pixel off, left to right") << true << QPoint(5, 3) << false;
        QTest::newRow("the middle column, left to right") << true << QPoint(3, 1) << true;
        QTest::newRow("even, top to bottom") << false << QPoint(-1, -1) << true;
        QTest::newRow("a pixel off, top to bottom") << false << QPoint(0, 4) << false;
        QTest::newRow("the middle row, top to bottom") << false << QPoint(6, 2) << true;
    }
    void aRectangleThatMirrorsItself()
    {
        QFETCH(bool, horizontal);
        QFETCH(QPoint, odd);
        QFETCH(bool, itself);
        // Symmetric both ways: each pixel's value is its distance from the middle.
        PixelGrid grid(7, 5);
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y)
                grid[x][y] = 10 * std::abs(x - 3) + std::abs(y - 2);
        // The point (-1, -1) lies outside the grid, so the "even" rows keep all their pixels.
        if (grid.contains(odd.x(), odd.y()))
            grid[odd.x()][odd.y()] = -1;
        QCOMPARE(grid.mirrorsItself(QRect(0, 0, 7, 5), horizontal), itself);
    }

    // What is worked out from a grid is kept under its stamp: every way of
    // changing what a grid holds gives it another, reading it does not.
    void everyWriteChangesTheStampAndReadingDoesNot()
    {
        PixelGrid grid(4, 3, 7);
        // Reading goes through a const reference because indexing the grid itself would pick the
        // operator that hands out a writable column.
        const PixelGrid &reading = grid;
        const GridStamp first = grid.stamp();
        QCOMPARE(reading[2][1], 7);
        (void)reading.columnMajor();
        QVERIFY(grid.stamp() == first);
        grid.resize(4, 3); // the same sizes: nothing changes
        QVERIFY(grid.stamp() == first);

        std::vector<GridStamp> seen{first};
        // Compares with each stamp seen so far and not just the last, so a stamp that comes back
        // later fails too. QFAIL returns from the lambda only, and the steps after it still run.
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
        grid.fill(std::vector<ColumnRun>{{1, 0, 1}}, 8);
        changed("a fill's runs");
        grid.mirror(QRect(0, 0, 5, 3), true);
        changed("mirrored");
        // The 15 values are the 5 columns of 3 rows that the resize above left.
        grid.assignColumnMajor(std::vector<qint32>(15, 4));
        changed("other values taken over");
        const PixelGrid other(5, 3, 4);
        // The grid already holds 4 everywhere, so this copy changes no pixel and must give a new
        // stamp all the same.
        grid = other;
        changed("another grid copied over it");
        QVERIFY(grid.stamp() != other.stamp());
        PixelGrid moved(5, 3, 6);
        const GridStamp movedStamp = moved.stamp();
        grid = std::move(moved);
        changed("another grid moved over it");
        // The grid that was moved from no longer holds what its old stamp stood for, so it needs a
        // new one as well.
        QVERIFY(moved.stamp() != movedStamp);
        const PixelGrid copy(grid);
        QVERIFY(copy.stamp() != grid.stamp());
        QVERIFY(copy == grid); // equal pixels, whatever the stamps
    }
};

QTEST_GUILESS_MAIN(tst_PixelGrid)
#include "tst_pixelgrid.moc"
