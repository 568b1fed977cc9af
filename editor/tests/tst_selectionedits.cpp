// The window's one selection and its edits on the document, without a window.
#include "editor/core/SelectionEdits.h"

#include <QSignalSpy>
#include <QTest>

using namespace Q3V::core;
using namespace Revadov::core;

namespace {

// Drives a SelectionEdits over an EditedDocument and reads back pixels, undo labels and signals.
// Pixels that are moved or pasted float first: the document shows them at their new place only
// once the selection is dropped or another takes over, and that makes one step in the history. A
// field number of 0 means that nothing is selected. Grids are indexed by column and then row, so
// grid[1][3] is the pixel at x 1, y 3.
constexpr qint32 Red = 0x00C8281E;
constexpr qint32 Blue = 0x001E28C8;

// Field 6 with a red pixel at (1, 1) and a blue one at (2, 1).
void paint(EditedDocument &document) { document.change(6, {{1, 1, Red}, {2, 1, Blue}}, StepLabel::Stroke); }

// A bare rectangle with no pixels of its own: nothing is lifted until an edit does so.
Selection block(int x, int y, int width, int height) { return {QRect(x, y, width, height), std::nullopt}; }

} // namespace

class tst_SelectionEdits : public QObject
{
    Q_OBJECT

private slots:
    void oneSelectionAtATime()
    {
        EditedDocument document;
        paint(document);
        // Works on the document it is given, so the document is declared first and outlives it.
        SelectionEdits selection(document);
        QSignalSpy shown(&selection, &SelectionEdits::shown);
        selection.take(6, block(1, 1, 2, 1));
        QVERIFY(selection.moveBy({0, 2})); // lifted and floating
        QCOMPARE(document.field(6)[1][3], Transparent); // not yet written
        // Forgets the signals of the take and the move, so the counts below belong to the change
        // of field alone.
        shown.clear();
        selection.take(1, block(0, 0, 1, 1));
        // The one on field 6 is set down as a move, and field 6 shows none.
        QCOMPARE(selection.field(), 1);
        QCOMPARE(document.history().undoLabel(), StepLabel::Move);
        QCOMPARE(document.field(6)[1][3], Red);
        QCOMPARE(document.field(6)[1][1], Transparent);
        QCOMPARE(shown.count(), 1);
        // The one signal is for the field that lost its selection, with an empty selection to
        // show. Field 1 gets none.
        QCOMPARE(shown.at(0).at(0).toInt(), 6);
        QVERIFY(shown.at(0).at(1).value<Selection>().empty());
        // A field that drops its own selection leaves none.
        selection.take(1, {});
        QCOMPARE(selection.field(), 0);
        // With nothing selected a move reports that it did nothing.
        QVERIFY(!selection.moveBy({1, 0}));
    }

    void cutCopyAndDelete_data()
    {
        QTest::addColumn<bool>("floating");
        QTest::newRow("a block") << false;
        QTest::newRow("lifted pixels") << true;
    }
    void cutCopyAndDelete()
    {
        QFETCH(bool, floating);
        EditedDocument document;
        paint(document);
        // A copy of the grid and not a reference, as it must still hold the old pixels after the
        // cut.
        const PixelGrid before = document.field(6);
        SelectionEdits selection(document);
        selection.take(6, block(1, 1, 2, 1));
        // A move by nothing still lifts the pixels, which is enough to make them float without
        // changing where they are.
        if (floating)
            selection.moveBy({0, 0});
        const std::optional<PixelGrid> copied = selection.pixels();
        QVERIFY(copied);
        QCOMPARE(copied->width(), 2);
        QCOMPARE((*copied)[0][0], Red);
        QCOMPARE((*copied)[1][0], Blue);
        // Cutting returns the same pixels that were just read, and reading them took nothing away.
        QCOMPARE(selection.cut(), copied);
        QCOMPARE(document.history().undoLabel(), StepLabel::Cut);
        QCOMPARE(document.field(6)[1][1], Transparent);
        QCOMPARE(document.field(6)[2][1], Transparent);
        QCOMPARE(selection.field(), floating ? 0 : 6); // floating pixels go with their selection
        // A single undo brings everything back in both rows, so lifting and cutting leave just one
        // step between them.
        document.undo();
        QCOMPARE(document.field(6), before);
    }

    void deletingPastedPixelsChangesNothing()
    {
        EditedDocument document;
        SelectionEdits selection(document);
        PixelGrid pixels(1, 1, Red);
        selection.paste(6, pixels, {3, 3});
        QCOMPARE(selection.field(), 6);
        // Counted after the paste and before the removal. Floating pasted pixels were never in the
        // document, so throwing them away must add no step.
        const int steps = document.history().size();
        selection.remove(StepLabel::Delete);
        QCOMPARE(selection.field(), 0);
        QCOMPARE(document.history().size(), steps);
        QCOMPARE(document.field(6)[3][3], Transparent);
    }

    void pastedPixelsAreOneStepWhenSetDown()
    {
        EditedDocument document;
        SelectionEdits selection(document);
        selection.paste(6, PixelGrid(2, 1, Red), {0, 0});
        // The two pixels pasted at (0, 0) and (1, 0) come to (1, 1) and (2, 1), where the checks
        // below look for them.
        QVERIFY(selection.moveBy({1, 1}));
        QCOMPARE(document.field(6)[1][1], Transparent);
        selection.drop();
        QCOMPARE(selection.field(), 0);
        // The move in between leaves no label of its own: the step is called a paste wherever the
        // pixels end up.
        QCOMPARE(document.history().undoLabel(), StepLabel::Paste);
        QCOMPARE(document.field(6)[1][1], Red);
        QCOMPARE(document.field(6)[2][1], Red);
    }

    void mirroringTheSelectionOrTheWholeField()
    {
        EditedDocument document;
        paint(document);
        SelectionEdits selection(document);
        selection.take(6, block(1, 1, 2, 1));
        // Field 1 is passed while the selection is on field 6. Red at x 1 and blue at x 2 change
        // places within the selected block.
        selection.mirror(1, true); // the selection, not the field named
        QCOMPARE(document.field(6)[1][1], Blue);
        QCOMPARE(document.field(6)[2][1], Red);
        QCOMPARE(document.history().undoLabel(), StepLabel::MirrorHorizontally);
        // Needed before the next mirror, which would otherwise turn the selection again instead of
        // the whole field.
        selection.drop();
        // Must be a reference, since the checks below read the field through it after it was
        // mirrored.
        const PixelGrid &grid = document.field(6);
        selection.mirror(6, false); // the whole field, top to bottom
        // Row 1 from the top becomes row 1 from the bottom, which is height - 1 - 1.
        QCOMPARE(grid[1][grid.height() - 2], Blue);
        QCOMPARE(grid[2][grid.height() - 2], Red);
        QCOMPARE(grid[1][1], Transparent);
        // A field that its mirror leaves as it is: no step.
        EditedDocument empty;
        SelectionEdits onEmpty(empty);
        onEmpty.mirror(6, true);
        QVERIFY(!empty.history().canUndo());
    }

    void selectAllAndWhatEndsIt()
    {
        EditedDocument document;
        SelectionEdits selection(document);
        QSignalSpy editing(&selection, &SelectionEdits::editing);
        selection.selectAll(6);
        QCOMPARE(editing.count(), 1); // a gesture under way ends first
        // A reference again: after the resize its width is the new one, which the cut-off
        // selection is compared with.
        const PixelGrid &grid = document.field(6);
        QCOMPARE(*selection.selection().area, QRect(0, 0, grid.width(), grid.height()));
        // A smaller size cuts it off; another document ends it.
        SizeValues sizes = document.sizes();
        sizes.size4 -= 4;
        document.resize(sizes);
        QCOMPARE(selection.selection().area->width(), grid.width());
        document.startNew(DocumentKind::Vehicle);
        QCOMPARE(selection.field(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_SelectionEdits)
#include "tst_selectionedits.moc"
