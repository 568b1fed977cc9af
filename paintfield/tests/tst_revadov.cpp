/*
 * Drives the field widget through its public calls and reads the colours back from its surface.
 * Zoom, tool, time of day and the selected values are static and shared by all fields;
 * constructing a field resets them, so a zoom or time meant for a picture has to be set after the
 * field is built. Writing pixels or scrolling updates the surface at once, while a new zoom or
 * time of day shows in full only after Refresh. The hand-picked cases compare single colours, and
 * the random ones compare whole pictures, either with a plain reference painter or with the
 * field's own full repaint.
 */
#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/revadov.h"

#include "paintfield/core/TypeColours.h"
#include "paintfield/tests/RandomGrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;
using RevadovTest::randomGrid;

namespace {

// Pixel values with the top bit set, such as 0x80000001, do not fit a qint32 as written and would
// be a narrowing error inside braces; the cast keeps their bits.
constexpr qint32 px(quint32 value) { return qint32(value); }

// A shown field whose viewport is the given size, with no scroll bars in the way
// unless the grid needs them.
std::unique_ptr<revadov> shownField(int width, int height, QSize screen = {297, 149})
{
    // The widget's size is set with setGeometry because resize on a field changes the grid
    // instead. The default size holds a 10 × 10 grid at zoom 5, 51 × 51 in all, without scroll
    // bars, but not 144 × 50, which needs 721 × 251.
    auto field = std::make_unique<revadov>();
    field->setGeometry(QRect(QPoint(0, 0), screen));
    field->Init(quint32(width), quint32(height));
    field->show();
    return field;
}

// The position is one on the surface and not a grid position: at zoom 5, unscrolled, grid pixel
// (2, 3) is found at x 10 to 14 and y 15 to 19.
QColor at(const revadov &field, int x, int y) { return field.surface().pixelColor(x, y); }

QColor background(const revadov &field) { return field.palette().color(QPalette::Window); }

// Writes one pixel value through the public drawing path: a grid of the field's
// size with that pixel changed.
void setPixel(revadov &field, int i, int j, qint32 value)
{
    // This is a copy, so the write below leaves the field alone until setPixels hands the whole
    // grid back.
    PixelGrid grid = field.grid();
    grid[i][j] = value;
    field.setPixels(grid);
}

// How a test writes many pixels at once: as cells side by side or scattered, or as a rectangle.
enum WrittenShape { CellBlock, ScatteredCells, KeptRectangle };

} // namespace

class tst_Revadov : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row. The zoom and the time of day
    // are static and would otherwise carry over from the test before.
    void init()
    {
        revadov::SetZoom(5);
        revadov::Tageszeit = Day;
    }

    void constructedFieldIsEmptyAndResetsSharedState()
    {
        // Each shared value is first moved off its default, so one that the constructor left alone
        // would show.
        revadov::SetZoom(20);
        revadov::Werkzeug = Line;
        revadov::Tageszeit = Night;
        revadov::Fahrzeug = false;
        revadov::Select = {1, 2};
        revadov field;
        QCOMPARE(field.gridWidth(), 50);
        QCOMPARE(field.gridHeight(), 50);
        QCOMPARE(field.grid(), PixelGrid(50, 50, Transparent));
        QCOMPARE(revadov::zoom(), qint8(5));
        QCOMPARE(revadov::Select[0], Transparent);
        QCOMPARE(revadov::Select[1], 0);
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        QVERIFY(revadov::Fahrzeug);
        // The extent is size times zoom plus one: 50 * 5 + 1 = 251. The extra pixel is where the
        // outline of a marker in the last column or row reaches.
        QCOMPARE(field.scrollExtent(), QSize(251, 251));
        QCOMPARE(field.frameShape(), QFrame::NoFrame);
    }

    void seventhFieldResetsWhatTheOthersShare()
    {
        // Six fields are still alive when the seventh is built, and its constructor resets the
        // shared state under them all the same.
        std::vector<std::unique_ptr<revadov>> fields;
        for (int n = 0; n < 6; ++n)
            fields.push_back(std::make_unique<revadov>());
        revadov::SetZoom(10);
        revadov::Werkzeug = Rectangle;
        revadov::Tageszeit = Night;
        revadov::Fahrzeug = false;
        revadov::Select = {7, 8};
        revadov seventh;
        QCOMPARE(revadov::zoom(), qint8(5));
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(revadov::Select[0], Transparent);
        QCOMPARE(revadov::Select[1], 0);
    }

    void initClearsAndResizes()
    {
        revadov field;
        // This resizes the grid to 3 × 3 pixels, so Init has another size to replace.
        field.resize(3, 3);
        revadov::Werkzeug = Picker;
        revadov::Select = {5, 6};
        // The spy starts after the resize and so counts only what Init sends: one signal for the
        // whole new grid, even though both size and pixels change.
        QSignalSpy told(&field, &revadov::pixelsChanged);
        field.Init(144, 50);
        QCOMPARE(field.grid(), PixelGrid(144, 50, Transparent));
        QCOMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toRect(), QRect(0, 0, 144, 50));
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QCOMPARE(revadov::Select[0], Transparent);
        QCOMPARE(revadov::Select[1], 0);
    }

    void resizeKeepsWhatFitsAndAddsBlack()
    {
        revadov field;
        field.resize(3, 3); // 3 × 3 transparent pixels kept from Init
        setPixel(field, 2, 2, 0x00123456);
        field.resize(4, 5);
        QCOMPARE(field.pixel(2, 2), 0x00123456);
        QCOMPARE(field.pixel(0, 0), Transparent);
        // New pixels are 0, black, even when the pixels already there are Transparent. Column 3
        // and row 4 are both new here.
        QCOMPARE(field.pixel(3, 0), 0);
        QCOMPARE(field.pixel(0, 4), 0);
        field.resize(0, 0);
        QCOMPARE(field.gridWidth(), 1);
        QCOMPARE(field.gridHeight(), 1);
    }

    void resetKeepsSizeAndSharedState()
    {
        revadov field;
        field.resize(7, 4);
        setPixel(field, 1, 1, 0x00FF0000);
        // The shared state is set after the field is built, since the constructor would reset it.
        // Reset must leave all of it alone, whereas Init puts the tool and the selected values
        // back.
        revadov::SetZoom(3);
        revadov::Werkzeug = Rectangle;
        revadov::Tageszeit = Night;
        revadov::Select = {11, 12};
        field.Reset();
        QCOMPARE(field.grid(), PixelGrid(7, 4, Transparent));
        QCOMPARE(revadov::zoom(), qint8(3));
        QCOMPARE(revadov::Werkzeug, qint8(Rectangle));
        QCOMPARE(revadov::Tageszeit, qint8(Night));
        QCOMPARE(revadov::Select[0], 11);
        QCOMPARE(revadov::Select[1], 12);
    }

    void scrollExtentFollowsZoomAndSize()
    {
        auto field = shownField(144, 50);
        revadov::SetZoom(10);
        QCOMPARE(field->scrollExtent(), QSize(721, 251)); // not until repainted
        // SetZoom alone leaves the extent and the bars as they were; Refresh fits them to the new
        // zoom. For 144 × 50 pixels at zoom 10 that is 1441 × 501.
        field->Refresh();
        QCOMPARE(field->scrollExtent(), QSize(1441, 501));
        QCOMPARE(field->horizontalScrollBar()->maximum(), 1441 - field->viewport()->width());
        QCOMPARE(field->verticalScrollBar()->maximum(), 501 - field->viewport()->height());
        QVERIFY(field->horizontalScrollBar()->isVisible());

        revadov::SetZoom(1);
        field->Refresh();
        // At zoom 1 the field needs 145 × 51 and fits the 297 × 149 screen, so neither bar is
        // needed.
        QCOMPARE(field->scrollExtent(), QSize(145, 51));
        QTRY_VERIFY(!field->horizontalScrollBar()->isVisible()); // the scroll area hides it on its next turn
        QCOMPARE(field->viewport()->size(), QSize(297, 149));
    }

    void squaresSitAtZoomTimesPositionMinusScroll()
    {
        auto field = shownField(144, 50);
        setPixel(*field, 2, 3, 0x00FF0000);
        const QColor red(255, 0, 0);
        QCOMPARE(at(*field, 10, 15), red);
        QCOMPARE(at(*field, 14, 19), red);
        QVERIFY(at(*field, 15, 19) != red);
        QVERIFY(at(*field, 14, 20) != red);
        QVERIFY(at(*field, 9, 15) != red);

        // Scrolling by 7 moves the square from x 10 to 14 over to x 3 to 7, and the surface shows
        // it without a Refresh.
        field->horizontalScrollBar()->setValue(7);
        QCOMPARE(at(*field, 3, 15), red);
        QCOMPARE(at(*field, 7, 19), red);
        QVERIFY(at(*field, 8, 17) != red);
        QVERIFY(at(*field, 2, 17) != red);
    }

    void timeOfDayChangesTheLook()
    {
        auto field = shownField(10, 10);
        // The low three bytes are the colour and the top byte is the type. The four pixels share
        // row 0 and are read at x 2, 7, 12 and 17, inside their 5-pixel squares.
        setPixel(*field, 0, 0, px(0x51010203));
        setPixel(*field, 1, 0, px(0x00FFFFFF));
        setPixel(*field, 2, 0, px(0x61646464));
        setPixel(*field, 3, 0, px(0x66646464));
        QCOMPARE(at(*field, 2, 2), QColor(1, 2, 3));
        QCOMPARE(at(*field, 7, 2), QColor(255, 255, 255));

        revadov::Tageszeit = Night;
        field->Refresh();
        // The lamp's night colour has nothing to do with its own 1, 2, 3. The greys expected here
        // agree with the sum of red, green and blue divided by 8 and rounded down: 765 / 8 gives
        // 95 for white and 300 / 8 gives 37 for the other two.
        QCOMPARE(at(*field, 2, 2), QColor(252, 48, 20));
        QCOMPARE(at(*field, 7, 2), QColor(95, 95, 95));
        QCOMPARE(at(*field, 12, 2), QColor(37, 37, 37));

        revadov::Tageszeit = Dusk1;
        field->Refresh();
        // Of the last two types, each lights up in only one of the two dusks and is the dark grey
        // 37 in the other.
        QCOMPARE(at(*field, 12, 2), QColor(176, 144, 0));
        QCOMPARE(at(*field, 17, 2), QColor(37, 37, 37));

        revadov::Tageszeit = Dusk2;
        field->Refresh();
        QCOMPARE(at(*field, 12, 2), QColor(37, 37, 37));
        QCOMPARE(at(*field, 17, 2), QColor(160, 172, 156));
    }

    void unlistedTypeAtNightKeepsWhatTheSurfaceShowed()
    {
        auto field = shownField(10, 10);
        setPixel(*field, 4, 4, px(0x70FF0000));
        QCOMPARE(at(*field, 22, 22), QColor(255, 0, 0));
        revadov::Tageszeit = Night;
        // At night this type has no look of its own, so drawing it alone writes nothing and the
        // day's red stays.
        field->Repaint(4, 4); // drawn over the day picture: nothing changes
        QCOMPARE(at(*field, 22, 22), QColor(255, 0, 0));
        field->Refresh(); // a full repaint clears to the background first
        QCOMPARE(at(*field, 22, 22), background(*field));
    }

    void markersDependOnZoomOnly_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<QColor>("outline");
        QTest::addColumn<int>("timeOfDay");
        QTest::newRow("transparent by day") << 0x80000001u << QColor(25, 130, 25) << 0;
        QTest::newRow("transparent at night") << 0x80000001u << QColor(25, 130, 25) << 3;
        QTest::newRow("half-transparent by day") << 0x80000002u << QColor(25, 25, 130) << 0;
        QTest::newRow("half-transparent at night") << 0x80000002u << QColor(25, 25, 130) << 3;
    }
    void markersDependOnZoomOnly()
    {
        QFETCH(quint32, value);
        QFETCH(QColor, outline);
        QFETCH(int, timeOfDay);
        revadov::Tageszeit = qint8(timeOfDay);
        auto field = shownField(1, 1);
        field->setPixels(PixelGrid(1, 1, px(value)));

        revadov::SetZoom(3);
        field->Refresh();
        // A 3-pixel square covers 0 to 2, but the outline runs along 0 and 3, one pixel beyond it
        // to the right and below. That leaves the 2 × 2 inside in the background colour.
        for (int x = 0; x <= 3; ++x) {
            QCOMPARE(at(*field, x, 0), outline);
            QCOMPARE(at(*field, x, 3), outline);
            QCOMPARE(at(*field, 0, x), outline);
            QCOMPARE(at(*field, 3, x), outline);
        }
        QCOMPARE(at(*field, 1, 1), background(*field));
        QCOMPARE(at(*field, 2, 2), background(*field));

        revadov::SetZoom(5);
        field->Refresh();
        // At zoom 5 the square is shaded instead of outlined, darker at its top left corner than
        // at its bottom right. The limits of 110 and 190 leave room for the exact shades.
        const QColor dark = at(*field, 0, 0);
        const QColor light = at(*field, 4, 4);
        const bool green = value == 0x80000001u;
        QVERIFY(green ? dark.green() < 110 : dark.blue() < 110);
        QVERIFY(green ? light.green() > 190 : light.blue() > 190);
        QCOMPARE(green ? dark.blue() : dark.green(), dark.red()); // the marker's own hue only
        QCOMPARE(at(*field, 5, 5), background(*field)); // no outline reach
    }

    void laterSquaresPaintOverTheOutlineReach()
    {
        auto field = shownField(3, 1);
        revadov::SetZoom(1);
        PixelGrid grid(3, 1, Transparent);
        grid[1][0] = px(0x00FF0000);
        field->setPixels(grid);
        // At zoom 1 the marker in column 0 covers x 0 to 1 and y 0 to 1. The red square is drawn
        // later and takes back only (1, 0), so (1, 1) below it stays green.
        QCOMPARE(at(*field, 0, 0), QColor(25, 130, 25));
        QCOMPARE(at(*field, 1, 0), QColor(255, 0, 0)); // the red square covers the reach
        QCOMPARE(at(*field, 2, 0), QColor(25, 130, 25));
        QCOMPARE(at(*field, 3, 0), QColor(25, 130, 25)); // the last column's reach stays
        QCOMPARE(at(*field, 1, 1), QColor(25, 130, 25));
    }

    void fullRepaintMatchesDrawingEverySquare_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (int zoom : {1, 2, 3, 5, 10, 20}) {
            const QByteArray z = "zoom " + QByteArray::number(zoom);
            QTest::newRow(z + " 144x50") << zoom << 144 << 50;
            QTest::newRow(z + " 1024x56") << zoom << 1024 << 56;
            QTest::newRow(z + " 56x1024") << zoom << 56 << 1024;
        }
    }
    void fullRepaintMatchesDrawingEverySquare()
    {
        QFETCH(int, zoom);
        QFETCH(int, width);
        QFETCH(int, height);
        // The seed comes from the row's own values, so a failing row fails the same way when run
        // again.
        QRandomGenerator random(quint32(zoom * 7919 + width));
        auto field = shownField(width, height);
        revadov::SetZoom(qint8(zoom));
        field->setPixels(randomGrid(random, width, height));
        // The four times of day and the types view.
        for (const qint8 scene : {qint8(Day), qint8(Dusk1), qint8(Dusk2), qint8(Night), TypesScene}) {
            revadov::Tageszeit = scene;
            // bounded leaves out its upper limit, so the added 1 lets the bar reach its maximum.
            // Where the grid fits the view the maximum is 0, and the only result is 0.
            field->horizontalScrollBar()->setValue(
                int(random.bounded(quint32(field->horizontalScrollBar()->maximum() + 1))));
            field->verticalScrollBar()->setValue(
                int(random.bounded(quint32(field->verticalScrollBar()->maximum() + 1))));
            field->Refresh();
            // QImage takes images of different formats as unequal, so the reference picture needs
            // the surface's format as well as its size.
            QImage plain(field->surface().size(), QImage::Format_RGB32);
            // The scroll is read after Refresh, which refits the bars' ranges and may pull a value
            // back.
            const QPoint scroll(field->horizontalScrollBar()->value(), field->verticalScrollBar()->value());
            Revadov::reference::drawEverySquare(plain, field->grid(), zoom, revadov::Tageszeit, scroll,
                                                background(*field));
            QCOMPARE(field->surface(), plain);
        }
    }

    void repaintDrawsOnePixelWithoutClearing()
    {
        auto field = shownField(10, 10);
        PixelGrid grid(10, 10, px(0x00FF0000));
        field->setPixels(grid);
        revadov::Tageszeit = Night;
        // Only the square at x and y 5 to 9 turns to its night grey. Its neighbours keep the day's
        // red, which shows that the rest of the surface was neither cleared nor redrawn.
        field->Repaint(1, 1);
        QCOMPARE(at(*field, 7, 7), QColor(31, 31, 31));
        QCOMPARE(at(*field, 2, 2), QColor(255, 0, 0));
        QCOMPARE(at(*field, 12, 7), QColor(255, 0, 0));
    }

    // As undo, the picker's erase or painting "Transparent" make a black pixel
    // a marker again: drawn on its own, it looks as a full repaint draws it.
    void aPixelMadeAMarkerLooksAsInAFullRepaint_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<quint32>("value");
        QTest::addColumn<bool>("painted");
        for (int zoom : {1, 2, 3})
            for (bool painted : {false, true}) {
                const char *how = painted ? "painted" : "set";
                QTest::addRow("zoom %d transparent %s", zoom, how) << zoom << 0x80000001u << painted;
                QTest::addRow("zoom %d half-transparent %s", zoom, how) << zoom << 0x80000002u << painted;
            }
    }
    // A marker's outline reaches onto its neighbours at these zooms, and in a full repaint the
    // squares drawn later cover that reach. Drawing the marker alone must therefore leave the
    // neighbours as they were, and must also clear the black inside the outline.
    void aPixelMadeAMarkerLooksAsInAFullRepaint()
    {
        QFETCH(int, zoom);
        QFETCH(quint32, value);
        QFETCH(bool, painted);
        auto field = shownField(20, 10);
        revadov::SetZoom(qint8(zoom));
        field->setPixels(PixelGrid(20, 10, 0));
        if (painted) {
            // Takes the path of a click: the value goes into Select[0] and SetColor paints with
            // the left button. The other branch writes the same pixel directly.
            revadov::Select[0] = px(value);
            field->SetColor(4, 4, Qt::LeftButton);
        } else {
            field->setCells({{4, 4, px(value)}});
        }
        if (zoom > 2)
            QCOMPARE(at(*field, 4 * zoom + 1, 4 * zoom + 1), background(*field)); // inside the outline
        // Copied before Refresh draws the surface anew, so that the two pictures can be compared.
        const QImage drawnAlone = field->surface().copy();
        field->Refresh();
        QCOMPARE(drawnAlone, field->surface());
    }

    // What undo and redo write: a block of a change (drawn in one pass), a
    // few pixels among many in view (drawn one by one) and a rectangle kept
    // whole, written where it differs from its other side, leave the picture
    // a full repaint draws, unlisted types at night included.
    void writtenCellsLookAsInAFullRepaint_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("shape");
        const char *const shapes[] = {"block", "scattered", "rectangle"};
        // The shape's number is also its index in the names above, so the two lists must keep the
        // same order.
        for (int zoom : ZoomLevels)
            for (int shape = CellBlock; shape <= KeptRectangle; ++shape)
                QTest::addRow("zoom %d %s", zoom, shapes[shape]) << zoom << shape;
    }
    // Repaint leaves the old colour under an unlisted type at night, but setCells and setBlock
    // must show the background there, as a full repaint does.
    void writtenCellsLookAsInAFullRepaint()
    {
        QFETCH(int, zoom);
        QFETCH(int, shape);
        const bool block = shape == CellBlock;
        QRandomGenerator random(quint32(zoom * 13 + shape));
        auto field = shownField(144, 50);
        revadov::SetZoom(qint8(zoom));
        field->setPixels(randomGrid(random, 144, 50));
        for (int time = Day; time <= Night; ++time) {
            revadov::Tageszeit = qint8(time);
            field->horizontalScrollBar()->setValue(
                int(random.bounded(quint32(field->horizontalScrollBar()->maximum() + 1))));
            // Brings the whole surface to this time of day and scroll first; otherwise old squares
            // around the written ones would differ from the full repaint below.
            field->Refresh();
            const PixelGrid values = randomGrid(random, 144, 50);
            // The limits keep the 30 × 20 area inside the grid: the last column is at most 99 + 29
            // = 128 of 143, and the last row at most 29 + 19 = 48 of 49.
            const int left = int(random.bounded(100u));
            const int top = int(random.bounded(30u));
            PixelGrid expected = field->grid();
            if (shape == KeptRectangle) {
                // 30 × 20 values, every third the same on both sides: left as it is.
                const QRect area(left, top, 30, 20);
                // Both lists run column after column, the order in which setBlock takes the area's
                // values.
                std::vector<qint32> written, other;
                for (int i = area.left(); i <= area.right(); ++i)
                    for (int j = area.top(); j <= area.bottom(); ++j) {
                        written.push_back(values[i][j]);
                        // A value and its complement differ in every bit, so these pixels must be
                        // written. Where both sides agree the pixel keeps what the field had, even
                        // if that is another value than the one in the list.
                        other.push_back((i + j) % 3 == 0 ? values[i][j] : ~values[i][j]);
                        if ((i + j) % 3 != 0)
                            expected[i][j] = values[i][j];
                    }
                field->setBlock(area, written, other);
            } else {
                std::vector<Cell> cells;
                for (int n = 0; n < (block ? 600 : 6); ++n) {
                    // A block fills rows of 30: n = 31 is the second pixel of the second row, and
                    // 600 cells make 20 rows. Scattered cells may hit one pixel twice, which does
                    // no harm because both carry the same value.
                    const int i = block ? left + n % 30 : int(random.bounded(144u));
                    const int j = block ? top + n / 30 : int(random.bounded(50u));
                    cells.push_back({i, j, values[i][j]});
                    expected[i][j] = values[i][j];
                }
                field->setCells(cells);
            }
            // The grid is checked before the picture, so a wrong value is told apart from a wrong
            // drawing.
            QCOMPARE(field->grid(), expected);
            const QImage written = field->surface().copy();
            field->Refresh();
            QCOMPARE(written, field->surface());
        }
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(tst_Revadov)
#include "tst_revadov.moc"
