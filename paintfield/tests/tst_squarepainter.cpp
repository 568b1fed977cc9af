/*
 * Holds the square painter to two yardsticks: pixels worked out by hand for outlines, gradients
 * and clipping, and a plain reference that draws every square of the field. The randomised tests
 * share one pattern: a seeded generator gives a scene, the painter draws it into a 32-bit surface,
 * and the whole image has to equal what plainField gives for the same grid and view. Their data
 * rows cross the zoom levels with the four times of day. The seed comes from the row's own values,
 * so a row that fails shows the same scenes when it is run again.
 */
#include "paintfield/core/SquarePainter.h"

#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/tests/RandomGrid.h"

#include <QLinearGradient>

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <optional>

using namespace Revadov::core;
using RevadovTest::randomGrid;

namespace {

constexpr QRgb Background = 0xFFF0F0F0;

// A surface of random pixels, so that a pixel the painter leaves out shows.
QImage noise(QRandomGenerator &random, QSize size)
{
    // Takes one random number for each pixel, so the surface size also decides what the generator
    // gives next.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

QImage plainField(QSize size, const PixelGrid &grid, const FieldView &view)
{
    // A QImage starts with undefined contents, so the reference has to write every pixel, margins
    // included, for a comparison with it to mean anything.
    QImage plain(size, QImage::Format_RGB32);
    Revadov::reference::drawEverySquare(plain, grid, view.zoom, view.timeOfDay, view.scroll,
                                        QColor::fromRgb(view.background));
    return plain;
}

// A grid, a surface and a scroll position: sometimes the grid ends in view
// (margins right and below), sometimes it runs past every edge.
struct Scene
{
    PixelGrid grid;
    QSize size;
    FieldView view;

    // Members are initialised in the order they are declared, so the grid takes its numbers from
    // the generator before the size does. Moving the members changes every scene that follows from
    // a seed.
    Scene(QRandomGenerator &random, int zoom, qint8 timeOfDay)
        : grid(randomGrid(random, 1 + int(random.bounded(200u)), 1 + int(random.bounded(40u))))
        , size(1 + int(random.bounded(220u)), 1 + int(random.bounded(130u)))
        , view{zoom, timeOfDay, {}, Background}
    {
        // The content is one pixel larger than its squares, for the closing line of an outline in
        // the last column or row. With zoom 5 and 3 columns the extent is 16 and the scroll runs
        // from 0 to 15; at 15 all squares are gone to the left and only that last line can still
        // be in view.
        const int extentX = zoom * grid.width() + 1;
        const int extentY = zoom * grid.height() + 1;
        view.scroll = QPoint(int(random.bounded(quint32(extentX))), int(random.bounded(quint32(extentY))));
    }
};

void everyZoomAndScene()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("timeOfDay");
    // Indexed by the time of day itself, so Day has to be 0 and Night at most 3.
    static const char *scenes[] = {"day", "dusk 1", "dusk 2", "night"};
    for (int zoom : ZoomLevels)
        for (int time = Day; time <= Night; ++time)
            QTest::addRow("zoom %d %s", zoom, scenes[time]) << zoom << time;
}

} // namespace

class tst_SquarePainter : public QObject
{
    Q_OBJECT

private slots:
    void outlineCoversZoomPlusOnePixels()
    {
        // An outline of size 5 at (2, 3) has its far edges at x = 7 and y = 8, origin plus size.
        // It therefore spans six pixels each way, and the far ones are where the next square
        // begins.
        QImage surface(12, 12, QImage::Format_RGB32);
        surface.fill(Qt::white);
        SquarePainter::outline(SurfaceView(surface), 2, 3, 5, 5, qRgb(1, 2, 3));
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) {
                const bool onEdge =
                    ((x == 2 || x == 7) && y >= 3 && y <= 8) || ((y == 3 || y == 8) && x >= 2 && x <= 7);
                QCOMPARE(surface.pixel(x, y), onEdge ? qRgb(1, 2, 3) : qRgb(255, 255, 255));
            }
    }

    void drawingIsClippedToTheSurface()
    {
        QImage surface(4, 4, QImage::Format_RGB32);
        surface.fill(Qt::white);
        SquarePainter painter;
        const SurfaceView view(surface);
        // Covers -3 to 1 on both axes, so (1, 1) is the last pixel painted and (2, 0) stays white.
        painter.draw(view, QRect(-3, -3, 5, 5), {Look::Fill, qRgb(9, 9, 9)});
        painter.draw(view, QRect(2, 2, 20, 20), lookOf(Transparent, Day));
        // At size 3 this look comes out as an outline. It runs from x = -2 to 1 with its top at y
        // = 3, so (0, 3) lies on the top edge and (1, 3) on the corner, one pixel past the square.
        painter.draw(view, QRect(-2, 3, 3, 3), lookOf(HalfTransparent, Night));
        QCOMPARE(surface.pixel(1, 1), qRgb(9, 9, 9));
        QCOMPARE(surface.pixel(2, 0), qRgb(255, 255, 255));
        // The marker begins at (2, 2), so surface pixel (3, 3) has to show the tile's pixel (1,
        // 1): clipping cuts the gradient off and does not squeeze it into the part in view.
        const QImage tile = SquarePainter::gradientMarker(20, TransparentDark, TransparentLight);
        QCOMPARE(surface.pixel(3, 3), tile.pixel(1, 1));
        QCOMPARE(surface.pixel(1, 3), HalfTransparentOutline);
        QCOMPARE(surface.pixel(0, 3), HalfTransparentOutline);
    }

    void gradientRunsDarkToLightAcrossTheSquare()
    {
        const QImage tile = SquarePainter::gradientMarker(20, TransparentDark, TransparentLight);
        const QColor topLeft = tile.pixelColor(0, 0);
        const QColor bottomRight = tile.pixelColor(19, 19);
        QVERIFY(topLeft.green() < 80);
        QVERIFY(bottomRight.green() > 210);
        // Constant along lines perpendicular to the diagonal.
        QCOMPARE(tile.pixel(19, 0), tile.pixel(0, 19));
        // Both points have x + y = 15, the same distance along the diagonal.
        QCOMPARE(tile.pixel(12, 3), tile.pixel(3, 12));
    }

    void markerMatchesAGradientDrawnInPlace()
    {
        for (int zoom : {5, 10, 20}) {
            QImage fast(60, 60, QImage::Format_RGB32);
            QImage plain(60, 60, QImage::Format_RGB32);
            fast.fill(Qt::black);
            plain.fill(Qt::black);
            // The offset is no multiple of 5, 10 or 20, so a tile that was worked out at the
            // origin has to be placed, not merely repeated, to match. The largest square ends at
            // 37 and 43, clear of the edges.
            const QRect square(17, 23, zoom, zoom);
            SquarePainter painter;
            painter.draw(SurfaceView(fast), square, lookOf(HalfTransparent, Night));
            QPainter p(&plain);
            // The gradient ends one pixel past the square: for zoom 5 it runs from (17, 23) to
            // (22, 28), though the last pixel is (21, 27).
            QLinearGradient gradient(square.topLeft(), square.topLeft() + QPoint(zoom, zoom));
            gradient.setColorAt(0, QColor::fromRgb(HalfTransparentDark));
            gradient.setColorAt(1, QColor::fromRgb(HalfTransparentLight));
            p.fillRect(square, gradient);
            // Ends the painting before the image is read; left to its destructor, it would end
            // only after the comparison.
            p.end();
            QCOMPARE(fast, plain);
        }
    }

    void fieldMatchesDrawingEverySquare_data() { everyZoomAndScene(); }
    void fieldMatchesDrawingEverySquare()
    {
        QFETCH(int, zoom);
        QFETCH(int, timeOfDay);
        QRandomGenerator random(quint32(zoom * 31 + timeOfDay));
        // One painter serves all rounds, so whatever it keeps from one grid meets another of a
        // different size and scroll.
        SquarePainter painter;
        for (int round = 0; round < 12; ++round) {
            const Scene scene(random, zoom, qint8(timeOfDay));
            QImage fast = noise(random, scene.size);
            painter.drawField(SurfaceView(fast), scene.grid, scene.view, fast.rect());
            QCOMPARE(fast, plainField(scene.size, scene.grid, scene.view));
        }
    }

    void areaIsDrawnAsTheWholeFieldAndNothingBeside_data() { everyZoomAndScene(); }
    void areaIsDrawnAsTheWholeFieldAndNothingBeside()
    {
        QFETCH(int, zoom);
        QFETCH(int, timeOfDay);
        QRandomGenerator random(quint32(zoom * 37 + timeOfDay));
        SquarePainter painter;
        for (int round = 0; round < 12; ++round) {
            const Scene scene(random, zoom, qint8(timeOfDay));
            // What the surface has to show outside the area afterwards.
            const QImage before = noise(random, scene.size);
            // Partly off the surface at times.
            const QRect area(int(random.bounded(scene.size.width() + 20)) - 10,
                             int(random.bounded(scene.size.height() + 20)) - 10, int(random.bounded(80u)),
                             int(random.bounded(60u)));
            // Width and height of the area can be 0. It then contains no point, and the surface
            // has to stay as it was throughout.
            QImage fast = before;
            painter.drawField(SurfaceView(fast), scene.grid, scene.view, area);
            const QImage plain = plainField(scene.size, scene.grid, scene.view);
            for (int y = 0; y < scene.size.height(); ++y)
                for (int x = 0; x < scene.size.width(); ++x)
                    QCOMPARE(fast.pixel(x, y), (area.contains(x, y) ? plain : before).pixel(x, y));
        }
    }

    // A pixel that becomes a marker, drawn on its own over the full repaint of
    // the grid before, leaves what a full repaint of the grid after shows.
    void aMarkerDrawnAloneLooksAsInAFullRepaint_data() { everyZoomAndScene(); }
    void aMarkerDrawnAloneLooksAsInAFullRepaint()
    {
        QFETCH(int, zoom);
        QFETCH(int, timeOfDay);
        QRandomGenerator random(quint32(zoom * 41 + timeOfDay));
        SquarePainter painter;
        for (int round = 0; round < 12; ++round) {
            Scene scene(random, zoom, qint8(timeOfDay));
            // Starts from the reference and not from drawField, so only drawCell is put to the
            // test here.
            QImage fast = plainField(scene.size, scene.grid, scene.view);
            for (int n = 0; n < 20; ++n) {
                // The pixel may lie out of view, next to an earlier marker or on one. The
                // comparison comes after all twenty, when overlapping outlines have had their
                // chance to disturb each other.
                const int i = int(random.bounded(quint32(scene.grid.width())));
                const int j = int(random.bounded(quint32(scene.grid.height())));
                scene.grid[i][j] = random.bounded(2u) ? Transparent : HalfTransparent;
                painter.drawCell(SurfaceView(fast), scene.grid, scene.view, i, j);
            }
            QCOMPARE(fast, plainField(scene.size, scene.grid, scene.view));
        }
    }

    // One painter repaints a grid, the grid changes one way or another, and the
    // painter repaints it again, where it was and scrolled on by some columns:
    // what it kept of the first pass never shows.
    void aRepaintAfterAnyWriteShowsTheGridAsItIsNow_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("write");
        // The place in this list is the case number in the test's switch, and the row carries only
        // that number: change both together.
        static const char *writes[] = {"a pixel through its column",
                                       "a block of changes",
                                       "filling",
                                       "resizing",
                                       "taking over other values",
                                       "copying another grid over it",
                                       "moving another grid over it",
                                       "another grid in its place",
                                       "another time of day",
                                       "another background"};
        for (int zoom : ZoomLevels)
            for (int write = 0; write < int(std::size(writes)); ++write)
                QTest::addRow("zoom %d, %s", zoom, writes[write]) << zoom << write;
    }
    void aRepaintAfterAnyWriteShowsTheGridAsItIsNow()
    {
        QFETCH(int, zoom);
        QFETCH(int, write);
        QRandomGenerator random(quint32(zoom * 43 + write));
        // An optional, so that emplace can destroy the grid and build another in the same storage.
        // A painter that knew its grid by address alone would take the new one for the old.
        std::optional<PixelGrid> grid(randomGrid(random, 150, 22));
        // With zoom 5 the view spans x = 251 to 450 and y = 10 to 84, columns 50 to 90 and rows 2
        // to 16, so the pixel and the block written below are in sight.
        FieldView view{zoom, Day, {zoom * 50 + 1, zoom * 2}, Background};
        const QSize size(zoom * 40, zoom * 15);
        SquarePainter painter;
        QImage fast(size, QImage::Format_RGB32);
        // The first pass gives the painter something to keep; without it the second would have
        // nothing stale to show.
        painter.drawField(SurfaceView(fast), *grid, view, fast.rect());
        QCOMPARE(fast, plainField(size, *grid, view));

        const qint32 colour = qint32(0x00123456);
        PixelGrid other = randomGrid(random, 150, 22);
        switch (write) {
        case 0: (*grid)[60][8] = colour; break;
        case 1: {
            const QRect area(54, 3, 9, 7);
            // One value for each of the 9 · 7 = 63 pixels of the area.
            const std::vector<qint32> values(std::size_t(area.width() * area.height()), colour);
            const std::vector<qint32> otherSide(values.size(), Transparent);
            grid->setChanged(area, values, otherSide);
            break;
        }
        case 2: grid->fill(colour); break;
        case 3: grid->resize(140, 30, colour); break;
        case 4: grid->assignColumnMajor(std::vector<qint32>(other.columnMajor())); break;
        case 5: *grid = other; break;
        case 6: *grid = std::move(other); break;
        case 7: grid.emplace(randomGrid(random, 150, 22)); break;
        case 8: view.timeOfDay = Night; break;
        case 9: view.background = 0xFF102030; break;
        }
        // Both positions are worked out before the loop begins, so setting the scroll inside it
        // does not shift the second. Thirty columns on, the new view still shares some columns
        // with the old.
        for (int scroll : {view.scroll.x(), view.scroll.x() + zoom * 30}) {
            view.scroll.setX(scroll);
            // Wipes the earlier picture, so that squares the painter skips show as black instead
            // of passing with old pixels.
            fast.fill(Qt::black);
            painter.drawField(SurfaceView(fast), *grid, view, fast.rect());
            QCOMPARE(fast, plainField(size, *grid, view));
        }
    }

    // Rows of plain colours but for a marker and a pixel of an unlisted type
    // far to the right: what the row holds there shows, however far along the
    // row its looks were worked out.
    void whatARowHoldsFarAlongItShows_data() { everyZoomAndScene(); }
    void whatARowHoldsFarAlongItShows()
    {
        QFETCH(int, zoom);
        QFETCH(int, timeOfDay);
        PixelGrid grid(150, 8, qint32(0x00112233));
        grid[120][3] = Transparent;
        grid[100][5] = qint32(0x70445566);
        const FieldView view{zoom, qint8(timeOfDay), {0, 0}, Background};
        // Room for the whole grid and the closing line: 751 by 41 pixels at zoom 5.
        const QSize size(zoom * 150 + 1, zoom * 8 + 1);
        QImage fast(size, QImage::Format_RGB32);
        SquarePainter painter;
        painter.drawField(SurfaceView(fast), grid, view, fast.rect());
        QCOMPARE(fast, plainField(size, grid, view));
    }

    void aColourDrawnAloneFillsItsSquareAndAnUnlistedTypeAtNightNothing()
    {
        QImage surface(20, 20, QImage::Format_RGB32);
        surface.fill(qRgb(1, 2, 3));
        const PixelGrid grid(4, 4, qint32(0x70FF0000));
        SquarePainter painter;
        const FieldView night{3, Night, {0, 0}, Background};
        // Night comes first, while the surface is untouched; after the day's drawing the square
        // would be red already.
        painter.drawCell(SurfaceView(surface), grid, night, 1, 1);
        QCOMPARE(surface.pixel(3, 3), qRgb(1, 2, 3));
        const FieldView day{3, Day, {0, 0}, Background};
        // Square (1, 1) at zoom 3 covers 3 to 5 on both axes. The returned rectangle says the
        // same, and (6, 6) is the first pixel beyond.
        QCOMPARE(painter.drawCell(SurfaceView(surface), grid, day, 1, 1), QRect(3, 3, 3, 3));
        QCOMPARE(surface.pixel(3, 3), qRgb(255, 0, 0));
        QCOMPARE(surface.pixel(5, 5), qRgb(255, 0, 0));
        QCOMPARE(surface.pixel(6, 6), qRgb(1, 2, 3));
    }
};

// Painting into a QImage needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_SquarePainter)
#include "tst_squarepainter.moc"
