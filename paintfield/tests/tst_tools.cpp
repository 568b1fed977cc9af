/*
 * Drives a field with mouse events and checks what each tool leaves in the grid, on the screen and
 * in the signals. A Fixture sets up a field with a grid size and a tool; the tests then press,
 * move and release at screen positions, which f.at gives for a grid pixel. Results are read in two
 * layers: the stored values through pixel and pixelsWith, and the picture through screen, which
 * includes the overlay of a gesture in progress, or pixelsOnly, which leaves it out. Unless a test
 * asks for another zoom, a grid pixel is a square of 5 screen pixels, and the numbers in the
 * checks follow from that.
 */
#include "paintfield/revadov.h"

#include "paintfield/tests/ToolFixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;

using namespace RevadovTest;

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for its namesake. The tool (Werkzeug) and the two button values (Select) are static, so they are
// shared by all fields and outlive a test; a test that depends on the tool names it when it makes
// its Fixture.
class tst_Tools : public QObject
{
    Q_OBJECT

private slots:
    void freehandPaintsWithTheButtonsValue()
    {
        Fixture f(20, 10, Freehand);
        f.press(f.at(2, 3));
        f.release(f.at(2, 3));
        QCOMPARE(f.field->pixel(2, 3), Red);
        // Screen position (12, 17) is the middle of pixel (2, 3): 12 / 5 = 2 and 17 / 5 = 3, with
        // 2 over in both directions.
        QCOMPARE(f.screen(12, 17), QRgb(0xFFFF0000));
        f.press(f.at(5, 5), Qt::RightButton);
        f.move(f.at(6, 5));
        f.move(f.at(8, 5));
        f.release(f.at(8, 5), Qt::RightButton);
        // A fast stroke is one line: the move from 6 to 8 paints 7 too.
        QCOMPARE(f.pixelsWith(Blue), (QList<QPoint>{{5, 5}, {6, 5}, {7, 5}, {8, 5}}));
    }

    // Both columns hold grid pixels, and a path may run outside the grid. In the first row the
    // stroke leaves at (0, 10) and returns at (10, 0); joining those two pixels directly would
    // paint a diagonal that the pointer never followed. In the last row neither end of the move
    // from -1 to 21 is on the grid, yet columns 0 to 19 between them must be painted.
    void aStrokeThatLeavesTheGridPaintsOnlyWhereThePointerWent_data()
    {
        QTest::addColumn<QList<QPoint>>("path");
        QTest::addColumn<QList<QPoint>>("painted");
        // Out to the left, round above and back in from the top.
        QTest::newRow("out and back in") << QList<QPoint>{{0, 10}, {-3, 10}, {-3, -3}, {10, -3}, {10, 0}}
                                         << QList<QPoint>{{0, 10}, {10, 0}};
        // Pressed beside the grid, the stroke paints from where it comes in.
        QTest::newRow("pressed outside") << QList<QPoint>{{-4, 2}, {2, 2}} << QList<QPoint>{{0, 2}, {1, 2}, {2, 2}};
        // A move from one side to the other crosses the grid.
        QTest::newRow("across from outside") << QList<QPoint>{{-2, 5}, {-1, 5}, {21, 5}} << block(0, 5, 19, 5);
    }
    void aStrokeThatLeavesTheGridPaintsOnlyWhereThePointerWent()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QList<QPoint>, painted);
        Fixture f(20, 20, Freehand);
        f.field->setGeometry(0, 0, 297, 297);
        // Scrolled so that the pointer positions round the grid lie in the viewport.
        f.press(f.at(path.first().x(), path.first().y()));
        for (const QPoint &p : path.mid(1))
            f.move(f.at(p.x(), p.y()));
        f.release(f.at(path.last().x(), path.last().y()));
        QList<QPoint> expected = painted;
        // The lists are compared order included, so the expected pixels are sorted by column and
        // then by row. A data row can therefore name them in the order the stroke reaches them.
        std::sort(expected.begin(), expected.end(),
                  [](QPoint a, QPoint b) { return std::pair(a.x(), a.y()) < std::pair(b.x(), b.y()); });
        QCOMPARE(f.pixelsWith(Red), expected);
    }

    // The signal hovered follows the pixel and its value, not the pointer's position: moves within
    // one square are silent, while a press that repaints the pixel is told although the pointer
    // has not moved.
    void thePixelUnderThePointerIsToldOnceAndAgainWhenPainted()
    {
        Fixture f(20, 10, Freehand);
        QSignalSpy told(f.field.get(), &revadov::hovered);
        f.move(f.at(2, 2));
        f.move(f.at(2, 2) + QPoint(1, 1)); // the same pixel
        QCOMPARE(told.count(), 1);
        f.move(f.at(3, 2));
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.last(), (QList<QVariant>{3, 2}));
        f.press(f.at(3, 2)); // its value changes under the pointer
        QCOMPARE(told.count(), 3);
        f.release(f.at(3, 2));
        f.move(f.at(3, 2) + QPoint(1, 0));
        QCOMPARE(told.count(), 3);
        // The grid is 5 · 20 = 100 screen pixels wide, so x = 103 is past its last column. Leaving
        // the grid is told as the pixel (-1, -1).
        f.move(QPoint(5 * 20 + 3, 3)); // beyond the grid
        QCOMPARE(told.last(), (QList<QVariant>{-1, -1}));
    }

    // No mouse event follows the first move until the pointer leaves: the field has to remember
    // where the pointer is and work out the pixel again when values, scrolling or size change.
    void aStillPointerIsToldWhatComesUnderIt()
    {
        Fixture f(20, 10, Freehand, 20);
        QSignalSpy told(f.field.get(), &revadov::hovered);
        f.move(f.at(2, 2));
        QCOMPARE(told.count(), 1);
        f.field->setCells({{2, 2, Blue}}); // as an undo does
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.last(), (QList<QVariant>{2, 2}));
        // At zoom 20 a scroll of 40 moves the content by 40 / 20 = 2 columns, so the pointer that
        // was over column 2 is now over column 4.
        f.field->horizontalScrollBar()->setValue(40); // two pixels on
        QCOMPARE(told.last(), (QList<QVariant>{4, 2}));
        // With two columns left, 0 and 1, the pointer's place two squares in has no pixel under
        // it.
        f.field->resize(2, 10); // the pointer's pixel is gone
        QCOMPARE(told.last(), (QList<QVariant>{-1, -1}));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f.field.get(), &leave);
        // The count is taken after the leave event, so the test does not depend on whether leaving
        // is itself told. From then on neither a changed pixel nor a repaint may tell anything, as
        // there is no pointer to tell about.
        const qsizetype afterLeaving = told.count();
        f.field->setCells({{1, 1, Red}});
        f.field->Refresh();
        QCOMPARE(told.count(), afterLeaving);
    }

    // The stroke runs from column 1 to 6, back and out again, passing most pixels three times. Its
    // record must still hold one entry for each pixel, and the value before must be the one from
    // before the gesture: Transparent, not the Red that a later pass finds there.
    void aStrokeOverItsOwnPixelsIsOneChangeEach()
    {
        Fixture f(20, 10, Freehand);
        QSignalSpy edited(f.field.get(), &revadov::edited);
        f.press(f.at(1, 1));
        for (const QPoint &p : {QPoint(6, 1), QPoint(1, 1), QPoint(6, 1)})
            f.move(f.at(p.x(), p.y()));
        f.release(f.at(6, 1));
        QCOMPARE(edited.count(), 1);
        // A GridChange can take several forms, and std::get throws if it holds another one, so
        // this line also requires a freehand stroke to be recorded as single cells.
        const auto changes = std::get<CellChanges>(edited.first().first().value<GridChange>());
        QCOMPARE(changes.size(), std::size_t(6)); // pixels 1 … 6 of row 1, each once
        for (const CellChange &c : changes)
            QCOMPARE(c.before, Transparent);
    }

    void freehandIgnoresOtherButtonsAndPlainMoves()
    {
        Fixture f(20, 10, Freehand);
        f.press(f.at(1, 1), Qt::MiddleButton);
        f.move(f.at(2, 1));
        f.release(f.at(2, 1), Qt::MiddleButton);
        f.move(f.at(3, 1));
        QTest::mousePress(f.view(), Qt::LeftButton, {}, f.at(4, 1));
        QTest::mousePress(f.view(), Qt::RightButton, {}, f.at(4, 1));
        f.move(f.at(5, 1)); // both buttons held
        QTest::mouseRelease(f.view(), Qt::RightButton, {}, f.at(5, 1));
        QTest::mouseRelease(f.view(), Qt::LeftButton, {}, f.at(5, 1));
        // The one pixel missing from the 200 is (4, 1), painted by the two presses. The
        // middle-button drag, the move without a button and the move with both buttons held leave
        // no mark.
        QCOMPARE(f.pixelsWith(Transparent).size(), 200 - 1);
        QCOMPARE(f.field->pixel(4, 1), Blue); // each press paints with its own button
    }

    // On a grid of 20 by 10 the squares cover x from 0 to 99 and y from 0 to 49. Positions 100 and
    // 50 are the first ones outside, and (99, 49) is the last one inside.
    void pressesBeyondTheGridAreIgnored()
    {
        Fixture f(20, 10, Freehand);
        f.press(QPoint(5 * 20, 3));
        f.press(QPoint(3, 5 * 10));
        QCOMPARE(f.pixelsWith(Transparent).size(), 200);
        f.press(QPoint(5 * 20 - 1, 5 * 10 - 1)); // the last column and row paint
        QCOMPARE(f.field->pixel(19, 9), Red);
    }

    void scrolledPressHitsItsContentPosition()
    {
        Fixture f(200, 60, Freehand);
        f.field->horizontalScrollBar()->setValue(100);
        f.field->verticalScrollBar()->setValue(40);
        // The scroll is added before dividing by the zoom: (3 + 100) / 5 = 20 and (7 + 40) / 5 =
        // 9. The picture is checked at the unscrolled position (3, 7), where the painted pixel
        // must appear.
        f.press(QPoint(3, 7));
        QCOMPARE(f.pixelsWith(Red), (QList<QPoint>{{20, 9}}));
        QCOMPARE(f.screen(3, 7), QRgb(0xFFFF0000));
    }

    void pressAtTheFarEndOfAScrolledFieldIsIgnored()
    {
        Fixture f(200, 60, Freehand);
        QScrollBar *h = f.field->horizontalScrollBar();
        QScrollBar *v = f.field->verticalScrollBar();
        // The scrollable extent is 5 · 200 + 1 = 1001, one more than the squares need. The
        // comparison is retried while events are processed, so that the bar has its final range
        // before the test scrolls to the end of it.
        QTRY_COMPARE(h->maximum(), 1001 - f.view()->width());
        h->setValue(h->maximum());
        v->setValue(v->maximum());
        // Content x = 5 · 200 lies one pixel right of the grid, inside the extent.
        f.press(QPoint(5 * 200 - h->value(), 10));
        f.press(QPoint(10, 5 * 60 - v->value()));
        QCOMPARE(f.pixelsWith(Transparent).size(), 200 * 60);
        // Content position (999, 299) is the last one on the grid: 999 / 5 = 199 and 299 / 5 = 59.
        // One further in either direction gives column 200 or row 60, which do not exist.
        f.press(QPoint(5 * 200 - 1 - h->value(), 5 * 60 - 1 - v->value()));
        QCOMPARE(f.field->pixel(199, 59), Red);
    }

    // From (4, 1) to (0, 0) the line falls a quarter row per column. Column 3 is at 0.75 and goes
    // to row 1, column 1 is at 0.25 and goes to row 0, and column 2, exactly halfway, goes to row
    // 1. The call with the middle button paints nothing, so 100 - 5 = 95 pixels stay empty.
    void gbhamPaintsTheLineAndOnlyIt()
    {
        Fixture f(10, 10, Line);
        f.field->gbham(4, 1, 0, 0, Qt::RightButton);
        QCOMPARE(f.pixelsWith(Blue), (QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}));
        f.field->gbham(0, 5, 3, 5, Qt::MiddleButton);
        QCOMPARE(f.pixelsWith(Transparent).size(), 95);
    }

    void lineToolPaintsFromPressToRelease()
    {
        Fixture f(10, 10, Line);
        f.press(f.at(4, 1), Qt::RightButton);
        f.move(f.at(2, 0));
        // The line shows itself over the field, and is in no pixel yet.
        QCOMPARE(f.pixelsWith(Blue).size(), 0);
        // The line from (4, 1) to (2, 0) passes through pixel (3, 1), whose middle is at (17, 7).
        // It is blue on the screen while pixelsOnly still shows the same there as at the untouched
        // pixel (9, 9).
        QCOMPARE(f.screen(5 * 3 + 2, 5 * 1 + 2), QRgb(0xFF0000FF));
        QCOMPARE(f.pixelsOnly(5 * 3 + 2, 5 * 1 + 2), f.pixelsOnly(5 * 9 + 2, 5 * 9 + 2)); // the empty field
        f.move(f.at(4, 4)); // straight down now: nothing of the first one stays
        QCOMPARE(f.screen(5 * 3 + 2, 5 * 1 + 2), f.pixelsOnly(5 * 3 + 2, 5 * 1 + 2));
        QCOMPARE(f.screen(5 * 4 + 2, 5 * 3 + 2), QRgb(0xFF0000FF));
        f.move(f.at(0, 0));
        f.release(f.at(0, 0), Qt::RightButton);
        QVERIFY(f.field->overlay().empty());
        QCOMPARE(f.pixelsWith(Blue), (QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}));
        QCOMPARE(f.screen(12, 7), QRgb(0xFF0000FF));
    }

    void rectangleFillsTheBlockEitherWay_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("down left") << QPoint(4, 4) << QPoint(2, 6) << block(2, 4, 4, 6);
        QTest::newRow("up right") << QPoint(2, 6) << QPoint(4, 4) << block(2, 4, 4, 6);
        QTest::newRow("one pixel") << QPoint(3, 3) << QPoint(3, 3) << block(3, 3, 3, 3);
    }
    void rectangleFillsTheBlockEitherWay()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, expected);
        Fixture f(10, 10, Rectangle);
        f.press(f.at(from.x(), from.y()));
        f.move(f.at(to.x(), to.y()));
        f.release(f.at(to.x(), to.y()));
        QCOMPARE(f.pixelsWith(Red), expected);
        // The fill covers the band: its squares are drawn in the fill's own colour.
        const QRect band(5 * std::min(from.x(), to.x()), 5 * std::min(from.y(), to.y()),
                         5 * (std::abs(from.x() - to.x()) + 1), 5 * (std::abs(from.y() - to.y()) + 1));
        // For the drag between (4, 4) and (2, 6) the band starts at (10, 20) and is 3 · 5 = 15
        // wide and high, so its far corner is (24, 34). Those corners would be grey if the band
        // were still shown.
        QCOMPARE(f.screen(band.left(), band.top()), QRgb(0xFFFF0000));
        QCOMPARE(f.screen(band.right(), band.bottom()), QRgb(0xFFFF0000));
    }

    void rubberBandIsShownOverThePixelsNeverInThem()
    {
        Fixture f(20, 10, Rectangle);
        PixelGrid grid(20, 10, 0x00FFFFFF);
        f.field->setPixels(grid);
        f.press(f.at(4, 4));
        f.move(f.at(2, 6));
        // DrawRectangle(10, 20, 14, 14): the outermost screen pixels of the block.
        for (int d = 0; d <= 14; ++d) {
            QCOMPARE(f.screen(10 + d, 20), BandGrey);
            QCOMPARE(f.screen(10 + d, 34), BandGrey);
            QCOMPARE(f.screen(10, 20 + d), BandGrey);
            QCOMPARE(f.screen(24, 20 + d), BandGrey);
        }
        QCOMPARE(f.screen(11, 21), QRgb(0xFFFFFFFF));
        QCOMPARE(f.screen(25, 20), QRgb(0xFFFFFFFF));
        QCOMPARE(f.pixelsOnly(10, 20), QRgb(0xFFFFFFFF));
        QCOMPARE(f.field->pixel(3, 5), 0x00FFFFFF); // never stored
        // What reaches the screen is what the field shows.
        QCOMPARE(f.view()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(10, 20), BandGrey);

        // The band shrinks to the single pixel (4, 4). The three positions checked first lay on
        // the old band's left, bottom and right edges and must show the white pixels again.
        f.move(f.at(4, 4));
        // Nothing of the earlier band is left; the new one is DrawRectangle(20, 20, 4, 4).
        QCOMPARE(f.screen(10, 27), QRgb(0xFFFFFFFF));
        QCOMPARE(f.screen(15, 34), QRgb(0xFFFFFFFF));
        QCOMPARE(f.screen(24, 32), QRgb(0xFFFFFFFF));
        QCOMPARE(f.screen(20, 20), BandGrey);
        QCOMPARE(f.screen(24, 22), BandGrey);
        QCOMPARE(f.screen(22, 22), QRgb(0xFFFFFFFF));
    }

    void nothingOfTheBandStaysAfterTheGesture_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("release outside the grid") << QStringLiteral("outside");
        QTest::newRow("another tool chosen") << QStringLiteral("tool");
    }
    void nothingOfTheBandStaysAfterTheGesture()
    {
        QFETCH(QString, end);
        Fixture f(10, 10, Rectangle);
        f.press(f.at(2, 2));
        f.move(f.at(4, 4));
        QCOMPARE(f.screen(10, 10), BandGrey);
        // The surface holds the pixels without the band, even while the band is on the screen. The
        // deep copy keeps that picture, so that what is shown after the gesture can be compared
        // with it.
        const QImage pixels = f.field->surface().copy();
        if (end == QStringLiteral("outside")) {
            f.release(QPoint(5 * 10 + 20, 30));
        } else {
            // Writing the static tool tells the field nothing, so toolChanged is called to end the
            // gesture. The release that follows belongs to no gesture and must not paint with
            // either tool.
            revadov::Werkzeug = Freehand;
            f.field->toolChanged();
            f.release(f.at(4, 4));
        }
        QCOMPARE(f.pixelsWith(Transparent).size(), 100);
        QVERIFY(f.field->overlay().empty());
        QCOMPARE(f.field->shown(), pixels);
    }

    void aReleaseWithoutAPressOnTheGridDoesNothing_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("rectangle") << int(Rectangle);
        QTest::newRow("line") << int(Line);
    }
    void aReleaseWithoutAPressOnTheGridDoesNothing()
    {
        QFETCH(int, tool);
        Fixture f(20, 20, Tool(tool));
        // A complete gesture comes first, so that there is an old start pixel that could wrongly
        // be used again. Taken from (1, 1) to (10, 15), a rectangle would fill 10 · 15 = 150
        // pixels, where the count must stay at 1.
        f.press(f.at(1, 1));
        f.release(f.at(1, 1));
        QCOMPARE(f.pixelsWith(Red).size(), 1);
        // Pressed right of the grid, released on it: the earlier press is not this gesture's.
        f.press(QPoint(5 * 20 + 5, 20));
        f.move(f.at(10, 15));
        f.release(f.at(10, 15));
        QCOMPARE(f.pixelsWith(Red).size(), 1);
        // A release after a release has no press of its own either.
        f.release(f.at(10, 15));
        QCOMPARE(f.pixelsWith(Red).size(), 1);
    }

    void pickerCopiesTheWholeValue()
    {
        Fixture f(10, 10, Picker);
        PixelGrid grid(10, 10, Transparent);
        // The top byte is not zero, so a picker that copied the colour part alone would be
        // noticed.
        grid[1][1] = 0x61123456;
        f.field->setPixels(grid);
        f.press(f.at(1, 1));
        QCOMPARE(revadov::Select[0], 0x61123456);
        f.press(f.at(5, 5), Qt::RightButton);
        QCOMPARE(revadov::Select[1], Transparent);
        f.press(f.at(1, 1), Qt::MiddleButton);
        QCOMPARE(revadov::Select[0], 0x61123456);
        QCOMPARE(revadov::Select[1], Transparent);
        QCOMPARE(f.field->grid(), grid);

        // The next right-button stroke paints transparent.
        revadov::Werkzeug = Freehand;
        f.press(f.at(1, 1), Qt::RightButton);
        QCOMPARE(f.field->pixel(1, 1), Transparent);
    }

    void middleButtonDragChangesNothing()
    {
        Fixture f(10, 10, Rectangle);
        f.field->setPixels(PixelGrid(10, 10, 0x00FFFFFF));
        f.press(f.at(5, 5), Qt::MiddleButton);
        f.move(f.at(7, 7));
        f.release(f.at(7, 7), Qt::MiddleButton);
        QCOMPARE(f.pixelsWith(0x00FFFFFF).size(), 100);
        QCOMPARE(f.screen(25, 25), QRgb(0xFFFFFFFF)); // no band
    }

    // The start (50, 30) is outside once the grid is 20 by 20, though the release at (12, 12) is
    // on pixel (2, 2). The gesture is dropped as a whole: a rectangle clipped to the new grid
    // would paint columns and rows 2 to 19, which is 324 pixels.
    void aStartPixelThatNoLongerFitsMakesTheGestureDoNothing()
    {
        Fixture f(60, 40, Rectangle);
        f.press(f.at(50, 30));
        f.move(f.at(52, 30));
        f.field->resize(20, 20);
        f.field->setPixels(PixelGrid(20, 20, 0x00FFFFFF));
        f.move(QPoint(10, 10));
        f.release(QPoint(12, 12));
        QCOMPARE(f.pixelsWith(0x00FFFFFF).size(), 400);
    }

    // The tool changes in mid-drag without a call to toolChanged. The move already paints as
    // freehand, but it starts at its own pixel: nothing joins it to (1, 1), where the rectangle
    // was begun, and the release fills no block.
    void toolIsReadAfreshAtEveryEvent()
    {
        Fixture f(10, 10, Rectangle);
        f.press(f.at(1, 1));
        revadov::Werkzeug = Freehand;
        f.move(f.at(3, 1));
        QCOMPARE(f.field->pixel(3, 1), Red);
        f.release(f.at(3, 1));
        QCOMPARE(f.pixelsWith(Red).size(), 1);
    }

    void mouseEnteringTakesTheKeyboardFocus()
    {
        QWidget window;
        window.resize(400, 200);
        revadov *left = new revadov(&window);
        revadov *right = new revadov(&window);
        left->setGeometry(0, 0, 190, 190);
        right->setGeometry(200, 0, 190, 190);
        window.show();
        window.activateWindow();
        // A widget reports hasFocus only in the active window, so the checks below mean nothing
        // until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QEnterEvent enter(QPointF(5, 5), QPointF(205, 5), QPointF(205, 5));
        // The events are sent directly, so the real pointer plays no part. Entering right and then
        // left makes the focus move at least once, whichever field had it at the start.
        QApplication::sendEvent(right, &enter);
        QVERIFY(right->hasFocus());
        QApplication::sendEvent(left, &enter);
        QVERIFY(left->hasFocus());
    }
};

// The fields are widgets, so the tests need the application object that QTEST_MAIN creates before
// it runs them.
QTEST_MAIN(tst_Tools)
#include "tst_tools.moc"
