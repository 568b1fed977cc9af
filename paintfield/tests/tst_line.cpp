/*
 * Tests bresenham, which hands each pixel of a line to a callback, from start to end with both
 * ends included. The table pins the exact pixels and their order, so a change in how ties are
 * rounded shows at once.
 */
#include "paintfield/core/Line.h"

#include <QList>
#include <QPoint>
#include <QTest>

using namespace Revadov::core;

Q_DECLARE_METATYPE(QList<QPoint>)

class tst_Line : public QObject
{
    Q_OBJECT

private slots:
    void visitsFromStartToEnd_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("expected");
        // At x = 2 the true height is 0.5; the tie stays on the start's row, so the step comes at
        // x = 3.
        QTest::newRow("shallow") << QPoint(0, 0) << QPoint(4, 1)
                                 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}};
        // An error term of 0 steps straight, so the reversed line differs.
        QTest::newRow("shallow reversed")
            << QPoint(4, 1) << QPoint(0, 0) << QList<QPoint>{{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}};
        QTest::newRow("slope 2/5") << QPoint(0, 0) << QPoint(5, 2)
                                   << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}};
        QTest::newRow("diagonal: y is the fast direction")
            << QPoint(0, 0) << QPoint(3, 3) << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
        QTest::newRow("steep upwards") << QPoint(2, 5) << QPoint(3, 1)
                                       << QList<QPoint>{{2, 5}, {2, 4}, {2, 3}, {3, 2}, {3, 1}};
        QTest::newRow("vertical") << QPoint(7, 3) << QPoint(7, 0) << QList<QPoint>{{7, 3}, {7, 2}, {7, 1}, {7, 0}};
        // Start and end coincide, yet the pixel is visited once, not twice.
        QTest::newRow("one pixel") << QPoint(6, 6) << QPoint(6, 6) << QList<QPoint>{{6, 6}};
    }
    void visitsFromStartToEnd()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, expected);
        QList<QPoint> visited;
        // Appending in call order makes the comparison catch a missing, doubled or misplaced
        // pixel.
        bresenham(from.x(), from.y(), to.x(), to.y(), [&](int x, int y) { visited.append({x, y}); });
        QCOMPARE(visited, expected);
    }
};

QTEST_GUILESS_MAIN(tst_Line)
#include "tst_line.moc"
