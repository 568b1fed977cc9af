/*
 * Plays mouse gestures on a field while the scene is TypesScene and checks that painting changes a
 * coloured pixel's top byte, its type, and keeps the three colour bytes below it. The chosen
 * values (Select) and the scene (Tageszeit) are static and shared by both tests, so each sets them
 * before its gesture. Each also puts the scene back to Day before comparing, because a failed
 * QCOMPARE returns at once and would leave the scene changed for the next test.
 */
#include "paintfield/revadov.h"

#include "paintfield/core/TypeColours.h"
#include "paintfield/tests/ToolFixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace RevadovTest;

class tst_TypesPainting : public QObject
{
    Q_OBJECT

private slots:
    // The types view: a grid of many colours, two rows of one grey, one transparent pixel.
    void inTheTypesViewEveryToolPaintsTypesAndKeepsColours_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<QPoint>>("points"); // press, moves, release
        QTest::addColumn<QList<QPoint>>("painted");
        // The pointer jumps from column 1 to column 3, yet column 2 is expected as well: a stroke
        // has to join its points.
        QTest::newRow("freehand") << int(Freehand) << QList<QPoint>{{1, 4}, {3, 4}, {4, 4}} << block(1, 4, 4, 4);
        QTest::newRow("line over a transparent pixel")
            << int(Line) << QList<QPoint>{{0, 3}, {4, 3}} << block(0, 3, 4, 3);
        // Dragged from the lower right to the upper left, and over row 6, whose pixels already
        // have a type, 0x51, that must be replaced.
        QTest::newRow("rectangle") << int(Rectangle) << QList<QPoint>{{7, 6}, {5, 5}} << block(5, 5, 7, 6);
        QTest::newRow("fill: the region of one value")
            << int(Fill) << QList<QPoint>{{2, 1}, {2, 1}} << block(0, 0, 9, 1);
    }
    void inTheTypesViewEveryToolPaintsTypesAndKeepsColours()
    {
        QFETCH(int, tool);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QPoint>, painted);
        constexpr qint32 Grey = 0x00808080;
        constexpr qint32 Window = 0x64010203; // what the left side paints with
        Fixture f(10, 8, Tool(tool));
        PixelGrid grid(10, 8);
        // Rows 0 and 1 share one value, so the fill started at (2, 1) must cover exactly those 20
        // pixels.
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 8; ++y)
                grid[x][y] = y < 2 ? Grey : packPixel(x * 20, y * 20, 100, y == 6 ? 0x51 : 0);
        grid[3][3] = Transparent;
        f.field->setPixels(grid);
        revadov::Select = {Window, Blue};
        revadov::Tageszeit = TypesScene;
        QSignalSpy edits(f.field.get(), &revadov::edited);
        f.press(f.at(points.front().x(), points.front().y()));
        for (const QPoint &p : points.mid(1))
            f.move(f.at(p.x(), p.y()));
        f.release(f.at(points.back().x(), points.back().y()));
        revadov::Tageszeit = Day;
        QCOMPARE(edits.count(), 1); // one gesture, one step
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 8; ++y) {
                // Grey 0x00808080 becomes 0x64808080; only the transparent pixel at (3, 3) takes
                // the full 0x64010203.
                const qint32 before = grid[x][y];
                // A pixel without a colour takes the value whole, the others only its type.
                const qint32 expected = !painted.contains(QPoint(x, y)) ? before
                    : before == Transparent                             ? Window
                                                                        : qint32((before & 0xFFFFFF) | 0x64000000);
                QCOMPARE(f.field->pixel(x, y), expected);
            }
    }

    void inTheTypesViewThePickerTakesTheType()
    {
        Fixture f(10, 10, Picker);
        PixelGrid grid(10, 10, Transparent);
        grid[1][1] = 0x51AABBCC;
        f.field->setPixels(grid);
        revadov::Select = {0x00010203, 0x00040506};
        revadov::Tageszeit = TypesScene;
        f.press(f.at(1, 1));
        f.press(f.at(5, 5), Qt::RightButton);
        revadov::Tageszeit = Day;
        // Type 0x51 comes from the pixel, colour 0x010203 stays from the earlier choice.
        QCOMPARE(revadov::Select[0], 0x51010203);
        QCOMPARE(revadov::Select[1], Transparent); // a type without a colour of its own: the value whole
    }
};

QTEST_MAIN(tst_TypesPainting)
#include "tst_typespainting.moc"
