// "Füllen" and "Selektieren" through the window: a fill as one step, a
// selection that is moved, set down, mirrored, cut, copied and pasted, and
// the clipboard's two forms both ways.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"

#include "editor/core/PixelClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// Pixel values hold the colour in the low three bytes. A picked colour such as this one has a zero
// high byte, so 0x00FF0000 is plain red without a type.
constexpr qint32 Red = 0x00FF0000;
constexpr qint32 Black = 0x00000000;
// The high byte 0x51 is the type, the rest the colour. The copy test sees this value leave as
// opaque 0xFF102030 in the clipboard image, so a comparison that still finds 0x51 shows that the
// type survived too.
constexpr qint32 Lamp = 0x51102030;

// Presses on one pixel, passes the one half way, releases on the other.
void drag(revadov *field, QPoint from, QPoint to) { stroke(field, {from, (from + to) / 2, to}); }

// The qualified name is needed: inside this namespace the overload here hides Q3VTest::click, and
// an unqualified call with three arguments would not compile.
void click(revadov *field, QPoint cell) { Q3VTest::click(field, cell.x(), cell.y()); }

// Reads the caption of the undo entry, which names the step that would be taken back next. The
// tests use it to tell which kind of step an action recorded.
QString undoText(Form1 &w) { return ui(w).rückgängigToolStripMenuItem->text(); }

// Pixels mirrored left to right (horizontal) or top to bottom, one by one.
PixelGrid flipped(const PixelGrid &pixels, bool horizontal)
{
    // The expected result is computed apart from the editor, so the mirror tests do not compare
    // its code with itself. The source is left as it is, and no cell of the copy stays unwritten,
    // because the mapping is one to one.
    PixelGrid out(pixels.width(), pixels.height());
    const int w = pixels.width();
    const int h = pixels.height();
    // The first index is the column, the second the row. At width 16 a horizontal flip sends
    // column 0 to 15 and column 15 to 0; a vertical flip at height 3 swaps rows 0 and 2 and leaves
    // row 1 in place.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            out[horizontal ? w - 1 - x : x][horizontal ? y : h - 1 - y] = pixels[x][y];
    return out;
}

// A block of values that tell where they came from, with a lamp and the two special values.
void paintBlock(Form1 &w, int field, QRect block)
{
    // Cell (3, 3) gets 0x030301: column in the third byte, row in the second. Values stay distinct
    // and free of a type as long as both coordinates are below 256, and the added 1 keeps (0, 0)
    // from being black.
    std::vector<Cell> cells;
    for (int x = block.left(); x <= block.right(); ++x)
        for (int y = block.top(); y <= block.bottom(); ++y)
            cells.push_back({x, y, 0x00010000 * x + 0x100 * y + 1});
    // The three special values come last because they name cells already in the list, and the
    // later entry has to win. The block must be at least 2 × 2, or these corners would fall on one
    // another.
    cells.push_back({block.left(), block.top(), Lamp});
    cells.push_back({block.right(), block.top(), Transparent});
    cells.push_back({block.left(), block.bottom(), HalfTransparent});
    put(w, field, cells);
}

// Reads the field's own grid, not what is drawn on the screen. Pixels that still float are
// therefore missing here until they are set down.
PixelGrid pixelsOf(const revadov *field, QRect block) { return pixelsIn(field->grid(), block); }

} // namespace

// Each test builds a Workplace and then an Editor, in that order, so that the window is destroyed
// before the place it works in. Tool, colour, time of day and zoom are static in revadov and so
// shared by all fields, and the clipboard belongs to the whole application; a test that depends on
// one of them sets it itself.
class tst_Form1Selection : public QObject
{
    Q_OBJECT

private slots:
    void aFillIsOneStepAndAValueAlreadyThereNone()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // An outline of 5 × 5 with its inside empty.
        std::vector<Cell> outline;
        // The four sides overlap in the corners, so 20 entries describe 16 cells. The repeats do
        // no harm, since they carry the same black.
        for (int k = 0; k < 5; ++k)
            for (const QPoint p : {QPoint(10 + k, 10), QPoint(10 + k, 14), QPoint(10, 10 + k), QPoint(14, 10 + k)})
                outline.push_back({p.x(), p.y(), Black});
        put(w, 6, outline);
        // The colour is set directly in the shared static, before the click that fills with it.
        // The key below then chooses the tool in the same way a user would.
        revadov::Select[0] = Red;
        QTest::keyClick(ui(w).revadov6, Qt::Key_B);
        QCOMPARE(revadov::Werkzeug, qint8(Fill));
        QVERIFY(ui(w).füllenToolStripMenuItem->isChecked());
        click(ui(w).revadov6, {12, 12});
        // The inside runs from 11 to 13 both ways. Clicking its middle and checking two opposite
        // corners shows that the fill spread to the outline, not just to the clicked pixel.
        QCOMPARE(ui(w).revadov6->pixel(11, 11), Red);
        QCOMPARE(ui(w).revadov6->pixel(13, 13), Red);
        QCOMPARE(ui(w).revadov6->pixel(10, 10), Black);
        QCOMPARE(ui(w).revadov6->pixel(9, 12), Transparent); // outside stays
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Füllen"));
        // Counted after the first fill, so the second click is measured alone. Had that click
        // recorded an empty step, the undo further down would take back nothing visible and the
        // pixel would stay red.
        const int steps = w.document().history().size();
        click(ui(w).revadov6, {12, 12}); // already red
        QCOMPARE(w.document().history().size(), steps);
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->pixel(12, 12), Transparent);
        // The field on the screen and the document hold separate grids. An undo has to reach both,
        // so both are checked.
        QCOMPARE(w.document().field(6)[12][12], Transparent);
    }

    void aDragSelectsAndADragInsideMovesTheBlockAsOneStep()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(2, 2, 4, 3));
        const PixelGrid block = pixelsOf(ui(w).revadov6, QRect(2, 2, 4, 3));
        const PixelGrid before = ui(w).revadov6->grid();
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        // Both ends of a drag belong to the selection: columns 2 to 5 and rows 2 to 4 make an area
        // 4 wide and 3 high.
        drag(ui(w).revadov6, {2, 2}, {5, 4});
        QCOMPARE(ui(w).revadov6->selection().area, std::optional(QRect(2, 2, 4, 3)));
        QVERIFY(ui(w).kopierenToolStripMenuItem->isEnabled());

        // The press lies inside the selection, so this drag moves it instead of starting another.
        // The offset from (3, 3) to (13, 5) is (10, 2), which takes the area's corner from (2, 2)
        // to (12, 4).
        drag(ui(w).revadov6, {3, 3}, {13, 5}); // ten across, two down
        QVERIFY(ui(w).revadov6->selection().floating);
        QCOMPARE(ui(w).revadov6->grid(), before); // floating: nothing written yet
        // The hole and the lifted pixels show over the field.
        const QImage shown = ui(w).revadov6->shown();
        // block[1][1] is the pixel lifted from (3, 3), now drawn at (13, 5). Its high byte is
        // zero, so setting the alpha bits gives the exact screen colour, 0xFF030301.
        QCOMPARE(shown.pixel(at(ui(w).revadov6, 13, 5)), QRgb(0xFF000000u | quint32(block[1][1])));
        // surface() is the drawing without the floating layer. It still shows the pixel in its old
        // place, while shown() already has it in the new one.
        QCOMPARE(ui(w).revadov6->surface().pixel(at(ui(w).revadov6, 3, 3)), QRgb(0xFF000000u | quint32(block[1][1])));

        QTest::keyClick(ui(w).revadov6, Qt::Key_Return); // set down
        QCOMPARE(pixelsOf(ui(w).revadov6, QRect(12, 4, 4, 3)), block);
        QCOMPARE(ui(w).revadov6->pixel(3, 3), Transparent);
        // Setting down ends the floating but keeps the area selected in its new place, so the
        // block could be picked up again.
        QCOMPARE(ui(w).revadov6->selection(), (Selection{QRect(12, 4, 4, 3), std::nullopt}));
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Verschieben"));
        // One undo has to close the hole and clear the target together. Two separate steps would
        // leave the grid different from the one taken before the move.
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->grid(), before);
    }

    void floatingPixelsLookAsTheyWillOnceSetDown_data()
    {
        QTest::addColumn<int>("zoomEntry"); // 300 %: outlines; 500 %: gradient squares
        QTest::addColumn<int>("scene");
        QTest::newRow("300 % by day") << 4 << int(Day);
        QTest::newRow("300 % at night") << 4 << int(Night);
        QTest::newRow("500 % by day") << 5 << int(Day);
    }
    void floatingPixelsLookAsTheyWillOnceSetDown()
    {
        QFETCH(int, zoomEntry);
        QFETCH(int, scene);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        (zoomEntry == 4 ? ui(w).toolStripMenuItem4 : ui(w).toolStripMenuItem5)->trigger();
        revadov *field = ui(w).revadov6;
        // With both bars at zero, cell (x, y) starts at screen pixel (z·x, z·y). The loop below
        // counts on that when it turns cells into image coordinates.
        field->horizontalScrollBar()->setValue(0);
        field->verticalScrollBar()->setValue(0);
        paintBlock(w, 6, QRect(2, 2, 4, 3));
        put(w, 6, {{3, 3, 0x70102030}}); // a type that shows nothing at night
        // The time of day is written to the static directly, which draws nothing by itself; the
        // Refresh that follows brings the field up to date before anything is picked up.
        revadov::Tageszeit = qint8(scene);
        field->Refresh();
        QTest::keyClick(field, Qt::Key_S);
        drag(field, {2, 2}, {5, 4});
        drag(field, {3, 3}, {13, 5});
        // Taken while the pixels still float. The second image comes from surface() after Return,
        // so that neither floating pixels nor a selection frame are in it.
        const QImage floating = field->shown();
        QTest::keyClick(field, Qt::Key_Return);
        const QImage setDown = field->surface();
        // Inside the moved block (its dashed frame aside) and inside the hole
        // left behind, every screen pixel is what the set-down pixels show.
        const int z = revadov::zoom();
        // The first area is the target, the second the source. Both matter: a fault in drawing the
        // hole would not show in the moved block.
        for (const QRect cells : {QRect(12, 4, 4, 3), QRect(2, 2, 4, 3)}) {
            // Trims one screen pixel on each side, where the dashed frame runs. At z = 3 the
            // target covers x 36 to 47 and y 12 to 20, and 37 to 46 and 13 to 19 are compared.
            const QRect inside =
                QRect(z * cells.left(), z * cells.top(), z * cells.width(), z * cells.height()).adjusted(1, 1, -1, -1);
            for (int x = inside.left(); x <= inside.right(); ++x)
                for (int y = inside.top(); y <= inside.bottom(); ++y)
                    QCOMPARE(QColor(floating.pixel(x, y)), QColor(setDown.pixel(x, y)));
        }
    }

    void aClickOutsideSetsDownAndAClickOrEscapeDrops()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(2, 2, 2, 2));
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        drag(ui(w).revadov6, {2, 2}, {3, 3});
        // Moves the 2 × 2 block four columns to the right, so its corner lands on (6, 2) and its
        // last pixel on (7, 3).
        drag(ui(w).revadov6, {2, 2}, {6, 2});
        click(ui(w).revadov6, {20, 20}); // outside: set down, and no new block
        // (7, 3) received the pixel from (3, 3), the one cell of this block that holds neither the
        // lamp nor a special value. Field and document must agree on it.
        QCOMPARE(ui(w).revadov6->pixel(7, 3), w.document().field(6)[7][3]);
        // The comparison above would also hold if both grids were still empty there; this rules
        // that out.
        QVERIFY(ui(w).revadov6->pixel(7, 3) != Transparent);
        QVERIFY(ui(w).revadov6->selection().empty());
        // Nothing is selected any more, so the same kind of drag marks a block again instead of
        // moving one. It gives Escape something to drop.
        drag(ui(w).revadov6, {6, 2}, {7, 3});
        QVERIFY(!ui(w).revadov6->selection().empty());
        QTest::keyClick(ui(w).revadov6, Qt::Key_Escape);
        QVERIFY(ui(w).revadov6->selection().empty());
        QVERIFY(!ui(w).kopierenToolStripMenuItem->isEnabled());
    }

    void arrowsMoveTheSelectionByOneOrTen()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(2, 2, 2, 2));
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        drag(ui(w).revadov6, {2, 2}, {3, 3});
        QTest::keyClick(ui(w).revadov6, Qt::Key_Right);
        QTest::keyClick(ui(w).revadov6, Qt::Key_Down, Qt::ShiftModifier);
        // Right adds 1 to the column, 2 to 3, and Shift with Down adds 10 to the row, 2 to 12. The
        // size stays 2 × 2.
        QCOMPARE(ui(w).revadov6->selection().area, std::optional(QRect(3, 12, 2, 2)));
        // The field did not scroll: the keys went to the selection.
        QCOMPARE(ui(w).revadov6->horizontalScrollBar()->value(), 0);
        QCOMPARE(ui(w).revadov6->verticalScrollBar()->value(), 0);
    }

    void copyAndPasteKeepEveryValueEvenIntoALandscape()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(4, 4, 3, 3));
        const PixelGrid block = pixelsOf(ui(w).revadov6, QRect(4, 4, 3, 3));
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        drag(ui(w).revadov6, {4, 4}, {6, 6});
        ui(w).kopierenToolStripMenuItem->trigger();
        // The clipboard keeps ownership of this object, and the pointer holds only until its
        // contents change. It is read here before anything else is copied.
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(Q3V::core::PixelsMimeType));
        QVERIFY(data->hasImage());
        // The image is the sheet by day: the lamp its colour, the special values clear and half.
        const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
        // Image coordinates count from the block's corner, so (0, 0) is the lamp, (2, 0) the
        // transparent corner and (0, 2) the half transparent one.
        QCOMPARE(image.pixel(0, 0), 0xFF102030u);
        QCOMPARE(qAlpha(image.pixel(2, 0)), 0);
        QCOMPARE(image.pixel(0, 2), 0x80000000u);

        ui(w).landschaftToolStripMenuItem->trigger();
        QVERIFY(ui(w).einfügenToolStripMenuItem->isEnabled());
        ui(w).einfügenToolStripMenuItem->trigger();
        QCOMPARE(revadov::Werkzeug, qint8(Select)); // to be moved into place
        QVERIFY(ui(w).revadov1->selection().floating);
        // Taken while the pasted pixels float, when the grid is still untouched. It is therefore
        // the state that the undo must bring back.
        const PixelGrid landscape = ui(w).revadov1->grid();
        QTest::keyClick(ui(w).revadov1, Qt::Key_Return);
        // The paste lands at the top left. The comparison includes the lamp with its type, which
        // the image form had lost, so the exact form must have been the one used.
        QCOMPARE(pixelsOf(ui(w).revadov1, QRect(0, 0, 3, 3)), block);
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Einfügen"));
        // One step, on the field and in the document alike, back and again.
        const PixelGrid pastedOnto = ui(w).revadov1->grid();
        QCOMPARE(w.document().field(1), pastedOnto);
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov1->grid(), landscape);
        QCOMPARE(w.document().field(1), landscape);
        ui(w).wiederholenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov1->grid(), pastedOnto);
        QCOMPARE(w.document().field(1), pastedOnto);
    }

    void anImageFromAnotherProgramIsTakenAsASheetWithoutTypes()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0xFF336699u);
        image.setPixel(1, 0, 0x80000000u);
        // setImage offers an image alone, without the editor's own format, so the paste has to go
        // by colour and alpha.
        QApplication::clipboard()->setImage(image);
        ui(w).einfügenToolStripMenuItem->trigger();
        ui(w).tagToolStripMenuItem->trigger(); // another entry: the pixels stay floating
        QTest::keyClick(ui(w).revadov6, Qt::Key_Return);
        // Opaque alpha becomes a zero high byte, that is, a plain colour without a type:
        // 0xFF336699 turns into 0x00336699. Black at alpha 0x80 turns into the half transparent
        // value.
        QCOMPARE(ui(w).revadov6->pixel(0, 0), 0x00336699);
        QCOMPARE(ui(w).revadov6->pixel(1, 0), HalfTransparent);
    }

    void aPasteThatCannotBeTakenIsRefusedAndChangesNothing_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<QString>("says");
        QImage soft(3, 3, QImage::Format_ARGB32);
        soft.fill(0xFF00FF00u);
        // A single pixel of alpha 127, one below the 0x80 accepted above, is enough to refuse the
        // whole image. The message has to name its place and its alpha.
        soft.setPixel(1, 2, 0x7F00FF00u);
        QTest::newRow("a smoothed edge") << soft << QStringLiteral("bei (1, 2) die Deckkraft (Alpha) 127");
        // One row over the limit of 2048. The pixels are never filled in, so the refusal has to
        // rest on the size and not on what the image contains.
        QTest::newRow("larger than 2048") << QImage(1, 2049, QImage::Format_ARGB32)
                                          << QStringLiteral("1 × 2049 Pixel groß; eingefügt werden höchstens 2048");
    }
    void aPasteThatCannotBeTakenIsRefusedAndChangesNothing()
    {
        QFETCH(QImage, image);
        QFETCH(QString, says);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const std::size_t steps = std::size_t(w.document().history().size());
        QApplication::clipboard()->setImage(image);
        ui(w).einfügenToolStripMenuItem->trigger();
        // Starting the window may show dialogs of its own, so the last one is taken as the answer
        // to the paste.
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Einfügen nicht möglich"));
        QVERIFY2(editor.dialogs.shown.back().text.contains(says), qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(std::size_t(w.document().history().size()), steps);
        // Fields of both views are checked, since the paste goes to whichever view is open. A
        // refused image must not leave floating pixels in either.
        for (revadov *f : {ui(w).revadov1, ui(w).revadov6})
            QVERIFY(f->selection().empty());
    }

    void exactBytesThatAreNoPixelsAreRefused()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // setMimeData hands the object to the clipboard, which deletes it later. The test must not
        // delete it.
        auto *data = new QMimeData;
        // The length is given because the data contains zero bytes; without it the array would end
        // at the first of them.
        data->setData(Q3V::core::PixelsMimeType, QByteArray("Q3VP\xff\xff\xff\x7f\x01\0\0\0", 12));
        QApplication::clipboard()->setMimeData(data);
        ui(w).einfügenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Zwischenablage enthält nichts, das sich als Bildpunkte einfügen lässt."));
    }

    void mirroringActsOnTheSelectionOrTheWholeField()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 3, QRect(0, 0, 16, 36));
        const PixelGrid before = ui(w).revadov3->grid();
        // Nothing is selected, so the pointer is moved over field 3 first; no other action in this
        // test tells the command which field is meant.
        QTest::mouseMove(ui(w).revadov3->viewport(), at(ui(w).revadov3, 1, 1));
        // Taken before mirroring, to measure the one step. The field has 16 × 36 = 576 pixels of
        // four bytes, 2304 bytes in all, so a growth below 256 leaves no room for a plain copy of
        // them.
        const std::size_t bytes = w.document().history().bytes();
        ui(w).horizontalSpiegelnToolStripMenuItem->trigger(); // no selection: the whole field
        QCOMPARE(ui(w).revadov3->grid(), flipped(before, true));
        QCOMPARE(w.document().field(3), flipped(before, true));
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Horizontal spiegeln"));
        // One step, its own undo, keeping no pixel: each pixel comes back exactly.
        QVERIFY(w.document().history().bytes() - bytes < 256);
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov3->grid(), before);
        QCOMPARE(w.document().field(3), before);
        ui(w).wiederholenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov3->grid(), flipped(before, true));
        QCOMPARE(w.document().field(3), flipped(before, true));

        QTest::keyClick(ui(w).revadov3, Qt::Key_S);
        drag(ui(w).revadov3, {0, 0}, {1, 2});
        // Read after the redo, so the block already comes from the mirrored field. The vertical
        // flip is expected on top of the horizontal one.
        const PixelGrid block = pixelsOf(ui(w).revadov3, QRect(0, 0, 2, 3));
        ui(w).vertikalSpiegelnToolStripMenuItem->trigger();
        QCOMPARE(pixelsOf(ui(w).revadov3, QRect(0, 0, 2, 3)), flipped(block, false));
        // The reference is the mirrored grid, not the first one, because the redo left the field
        // in that state.
        QCOMPARE(ui(w).revadov3->pixel(5, 5), flipped(before, true)[5][5]); // outside it: as it was
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Vertikal spiegeln"));
    }

    void cutAndDeleteLeaveTheBlockEmpty()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(0, 0, 144, 50));
        QTest::mouseMove(ui(w).revadov6->viewport(), at(ui(w).revadov6, 1, 1));
        ui(w).allesAuswählenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->selection().area, std::optional(QRect(0, 0, 144, 50)));
        // Cutting does two things, and both are checked: the field is emptied as one named step,
        // and the clipboard holds data that can be decoded again.
        ui(w).ausschneidenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->grid(), PixelGrid(144, 50, Transparent));
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Ausschneiden"));
        QVERIFY(Q3V::core::decodePixels(QApplication::clipboard()->mimeData()->data(Q3V::core::PixelsMimeType)));
        // Brings the pixels back first. On a field that is still empty, the check after Delete
        // would prove nothing.
        ui(w).rückgängigToolStripMenuItem->trigger();
        QTest::keyClick(ui(w).revadov6, Qt::Key_Delete);
        QCOMPARE(ui(w).revadov6->grid(), PixelGrid(144, 50, Transparent));
        QCOMPARE(undoText(w), QStringLiteral("Rückgängig: Löschen"));
    }

    void oneSelectionAtATime()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The key goes to field 6 alone, yet the drag on field 1 selects as well, because the tool
        // is shared by all fields.
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        drag(ui(w).revadov6, {1, 1}, {3, 3});
        drag(ui(w).revadov1, {1, 1}, {2, 2});
        QVERIFY(ui(w).revadov6->selection().empty());
        QCOMPARE(ui(w).revadov1->selection().area, std::optional(QRect(1, 1, 2, 2)));
    }

    void aSizeChangeShrinksTheSelectionAndAnotherDocumentDropsIt()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        // Marks the bottom right corner of the 144 × 50 field: columns 130 to 143 and rows 40 to
        // 49, so 14 × 10.
        drag(ui(w).revadov6, {130, 40}, {143, 49});
        ui(w).toolStripMenuItem2->trigger(); // a zoom keeps it
        QCOMPARE(ui(w).revadov6->selection().area, std::optional(QRect(130, 40, 14, 10)));
        // At width 136 the last column is 135. Of the selected columns 130 to 143 just 130 to 135
        // are left, hence a width of 6, while the height is untouched.
        ui(w).numericUpDown4->setValue(136);
        QCOMPARE(ui(w).revadov6->selection().area, std::optional(QRect(130, 40, 6, 10)));
        ui(w).fahrzeugToolStripMenuItem->trigger();
        QVERIFY(ui(w).revadov6->selection().empty());
    }
};

// The class is declared in a source file, so the moc output has to be included after it; without
// that its meta-object would be missing at link time.
QTEST_MAIN(tst_Form1Selection)
#include "tst_form1_selection.moc"
