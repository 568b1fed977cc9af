/*
 * Tests the arithmetic between screen positions and grid cells: zoom steps, the cells a view
 * shows, the cell under a position and the outline of a dragged band. Throughout, cell n starts at
 * content pixel zoom * n and its outline reaches to zoom * (n + 1); subtracting the scroll gives
 * screen pixels.
 */
#include "paintfield/core/FieldGeometry.h"

#include <QTest>

using namespace Revadov::core;

Q_DECLARE_METATYPE(CellRange)

class tst_FieldGeometry : public QObject
{
    Q_OBJECT

private slots:
    void zoomStepsThroughTheLevels_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        // Steps count levels, not pixels: from 5 the next ones up are 10 and 20, the next one down
        // is 3.
        QTest::newRow("one up") << 5 << 1 << 10;
        QTest::newRow("two up") << 5 << 2 << 20;
        QTest::newRow("one down") << 5 << -1 << 3;
        QTest::newRow("not past the largest") << 10 << 5 << 20;
        QTest::newRow("not past the smallest") << 2 << -9 << 1;
        QTest::newRow("none") << 3 << 0 << 3;
    }
    void zoomStepsThroughTheLevels()
    {
        QFETCH(int, zoom);
        QFETCH(int, steps);
        QFETCH(int, expected);
        QCOMPARE(zoomStepped(zoom, steps), expected);
    }

    void visibleCells_data()
    {
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("count");
        QTest::addColumn<CellRange>("expected");
        // Cell 59 starts at 5 * 59 = 295, inside 297; cell 60 would start at 300.
        QTest::newRow("unscrolled") << 0 << 297 << 5 << 144 << CellRange{0, 59};
        QTest::newRow("grid smaller than view") << 0 << 297 << 5 << 50 << CellRange{0, 49};
        // Column 0's outline reaches screen pixel 0 when scrolled by exactly one square.
        QTest::newRow("outline reach of the column before") << 5 << 100 << 5 << 144 << CellRange{0, 20};
        QTest::newRow("one past that") << 6 << 100 << 5 << 144 << CellRange{1, 21};
        QTest::newRow("zoom 1") << 700 << 297 << 1 << 1024 << CellRange{699, 996};
        QTest::newRow("far end") << 20481 - 297 << 297 << 20 << 1024 << CellRange{1009, 1023};
        // A last below first means no cell at all.
        QTest::newRow("empty view") << 0 << 0 << 5 << 10 << CellRange{0, -1};
    }
    void visibleCells()
    {
        QFETCH(int, scroll);
        QFETCH(int, view);
        QFETCH(int, zoom);
        QFETCH(int, count);
        QFETCH(CellRange, expected);
        // Qualified, because the slot of the same name hides the function here.
        const CellRange range = Revadov::core::visibleCells(scroll, view, zoom, count);
        QCOMPARE(range.first, expected.first);
        QCOMPARE(range.last, expected.last);
        // Every cell whose square or outline reach meets the view is inside.
        for (int cell = 0; cell < count; ++cell) {
            const int left = zoom * cell - scroll;
            const bool meets = left + zoom >= 0 && left < view;
            QCOMPARE(range.contains(cell), meets);
        }
    }

    void cellOfContentPosition_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("cell");
        // Zoom 5, scroll (100, 40), client (3, 7) → content (103, 47) → pixel (20, 9).
        QTest::newRow("across") << 103 << 5 << 20;
        QTest::newRow("down") << 47 << 5 << 9;
        QTest::newRow("first pixel") << 0 << 5 << 0;
        QTest::newRow("last of a square") << 4 << 5 << 0;
        // The division must round down: -1 / 5 in C++ gives 0, which would pass for the first
        // cell.
        QTest::newRow("just before the grid") << -1 << 5 << -1;
        QTest::newRow("a square before") << -5 << 5 << -1;
        QTest::newRow("two squares before") << -6 << 5 << -2;
        QTest::newRow("zoom 1 before") << -3 << 1 << -3;
        // 720 / 5 = 144 is one past the last of 144 columns; the result is not clamped to a grid.
        QTest::newRow("beyond the grid") << 5 * 144 << 5 << 144;
    }
    void cellOfContentPosition()
    {
        QFETCH(int, content);
        QFETCH(int, zoom);
        QFETCH(int, cell);
        QCOMPARE(cellOf(content, zoom), cell);
    }

    void bandOutlineOnOutermostPixels()
    {
        // Start (4, 4), pointer (2, 6) at zoom 5: DrawRectangle(10, 20, 14, 14).
        const QRect band = bandOutline({4, 4}, {2, 6}, 5, {0, 0});
        // QRect's right() and bottom() are inclusive: column 4 ends at 5 * 5 - 1 = 24, row 6 at 7
        // * 5 - 1 = 34.
        QCOMPARE(band.left(), 10);
        QCOMPARE(band.top(), 20);
        QCOMPARE(band.right(), 24);
        QCOMPARE(band.bottom(), 34);
        // The scroll is subtracted: 10 - 7 = 3 and 20 - 3 = 17.
        QCOMPARE(bandOutline({4, 4}, {2, 6}, 5, {7, 3}).topLeft(), QPoint(3, 17));
    }
};

QTEST_GUILESS_MAIN(tst_FieldGeometry)
#include "tst_fieldgeometry.moc"
