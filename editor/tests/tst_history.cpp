#include "editor/core/History.h"

#include <QTest>

using namespace Q3V::core;
using Revadov::core::PixelGrid;
using Revadov::core::Transparent;

namespace {

// A document held in plain values, as the window holds it in its fields.
struct Target final : EditTarget
{
    Document document;
    QString fileName;
    int cellsSet = 0; // how many pixels the steps wrote one by one
    int blocksSet = 0; // and how many rectangles
    int runsSet = 0; // and how many fills' runs

    void setCells(int field, const std::vector<Cell> &cells) override
    {
        for (const Cell &c : cells)
            grid(field)[c.column][c.row] = c.value;
        cellsSet += int(cells.size());
    }
    void setBlock(int field, const QRect &area, const std::vector<qint32> &values,
                  const std::vector<qint32> &otherSide) override
    {
        grid(field).setChanged(area, values, otherSide);
        ++blocksSet;
    }
    void mirrorBlock(int field, const QRect &area, bool horizontal) override
    {
        grid(field).mirror(area, horizontal);
        ++blocksSet;
    }
    void setRuns(int field, const std::vector<ColumnRun> &runs, qint32 value) override
    {
        grid(field).fill(runs, value);
        ++runsSet;
    }
    void resizeField(int field, QSize size, qint32 grown) override
    {
        grid(field).resize(size.width(), size.height(), grown);
    }
    void showSizeValues(const SizeValues &sizes) override { document.sizes = sizes; }
    void showDocument(const Document &d, const QString &name) override
    {
        document = d;
        fileName = name;
    }
    PixelGrid &grid(int field) { return document.fields[std::size_t(field - 1)]; }
};

// Builds the six grids in the order of their field numbers, which Target::grid relies on. With
// {28, 36, 50, 144} field 1 comes out 144 wide and 50 high.
Document vehicle(SizeValues sizes, qint32 value = Transparent)
{
    Document d{DocumentKind::Vehicle, sizes, QStringLiteral("text"), {}};
    for (int field = 1; field <= 6; ++field) {
        const QSize size = fieldSize(field, DocumentKind::Vehicle, sizes);
        d.fields.emplace_back(size.width(), size.height(), value);
    }
    return d;
}

// Gives all listed pixels the same two values. The before value is not read from a grid, so the
// caller must pass what the pixels really hold, or undo would write something that was never
// there.
Step stroke(int field, std::initializer_list<QPoint> pixels, qint32 before, qint32 after)
{
    PixelStep step{field, {}};
    for (const QPoint &p : pixels)
        step.changes.push_back({p.x(), p.y(), before, after});
    return {step, StepLabel::Stroke};
}

// Applies a step as the window does before it records it.
void doAndPush(History &history, Target &target, Step step)
{
    // Has to come before the move, after which the step can no longer be relied on. push gets no
    // target, so the pixels must be written here.
    show(step, Side::After, target);
    history.push(std::move(step));
}

// A size step of field 1's width, from what the target shows.
Step widthTo(Target &t, int width)
{
    SizeValues sizes = t.document.sizes;
    sizes.size4 = width;
    SizeStep step{t.document.sizes, sizes, {resizeOf(1, t.grid(1), QSize(width, t.grid(1).height()), Transparent)}};
    return {step, StepLabel::Size};
}

} // namespace

class tst_History : public QObject
{
    Q_OBJECT

private slots:
    void undoAndRedoOfAMixedSequence()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144});
        const Document start = t.document;
        History history;
        doAndPush(history, t, stroke(1, {{0, 0}, {1, 0}}, Transparent, 0x00FF0000));
        const Document afterStroke = t.document;
        const SizeValues smaller{28, 36, 50, 140};
        SizeStep size{t.document.sizes, smaller, {}};
        // resizeOf reads the grids while they still have their old size; after doAndPush the cut
        // columns would be gone.
        for (int field : {1, 6, 2, 4})
            size.fields.push_back(
                resizeOf(field, t.grid(field), fieldSize(field, DocumentKind::Vehicle, smaller), Transparent));
        doAndPush(history, t, {size, StepLabel::Size});
        const Document afterSize = t.document;
        // The before side is taken from t.document while the argument is built, ahead of doAndPush
        // replacing it. The empty name belongs to that side, and undo must bring it back as well.
        doAndPush(history, t,
                  {DocumentStep{t.document, QString(), vehicle({28, 36, 50, 144}), QStringLiteral("B.fz4")},
                   StepLabel::Open});
        QCOMPARE(t.fileName, QStringLiteral("B.fz4"));

        history.undo(t);
        QCOMPARE(t.document, afterSize);
        QCOMPARE(t.fileName, QString());
        history.undo(t);
        QCOMPARE(t.document, afterStroke);
        history.undo(t);
        QCOMPARE(t.document, start);
        QVERIFY(!history.canUndo());
        history.undo(t); // nothing left: nothing happens
        QCOMPARE(t.document, start);

        history.redo(t);
        QCOMPARE(t.document, afterStroke);
        history.redo(t);
        QCOMPARE(t.document, afterSize);
        // Three steps were pushed and two redone, so the document step still lies ahead.
        QVERIFY(history.canRedo());
    }

    // Steps of one run that follow within RunMs of each other are one step;
    // another run, a pause, an undo in between or a run of 0 start a new one.
    void stepsOfOneRunJoin_data()
    {
        QTest::addColumn<QList<int>>("runs");
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<int>("steps");
        QTest::newRow("a held arrow") << QList<int>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}
                                      << QList<qint64>{0, 100, 200, 300, 400, 500, 600, 700, 800, 900} << 1;
        QTest::newRow("each within the time of the one before")
            << QList<int>{4, 4, 4} << QList<qint64>{0, History::RunMs, 2 * History::RunMs} << 1;
        QTest::newRow("a pause") << QList<int>{4, 4, 4} << QList<qint64>{0, 100, 101 + History::RunMs} << 2;
        QTest::newRow("another box") << QList<int>{4, 3, 4} << QList<qint64>{0, 10, 20} << 3;
        QTest::newRow("no run") << QList<int>{0, 0} << QList<qint64>{0, 10} << 2;
    }
    void stepsOfOneRunJoin()
    {
        QFETCH(QList<int>, runs);
        QFETCH(QList<qint64>, times);
        QFETCH(int, steps);
        Target t;
        t.document = vehicle({28, 36, 50, 144}, 0x00123456);
        t.grid(1)[143][0] = 0x00ABCDEF;
        const Document start = t.document;
        History history;
        qint64 now = 0;
        history.setClock([&now] { return now; });
        for (qsizetype k = 0; k < runs.size(); ++k) {
            now = times[k];
            // Shrinking and growing back: the pixels dropped on the way come back at once.
            Step step = widthTo(t, k % 2 == 0 ? 140 - int(k) : 144);
            show(step, Side::After, t);
            history.push(std::move(step), runs[k]);
        }
        const Document end = t.document;
        QCOMPARE(history.size(), steps);
        QCOMPARE(history.undoLabel(), std::optional(StepLabel::Size));
        for (int k = 0; k < steps; ++k)
            history.undo(t);
        QCOMPARE(t.document, start);
        for (int k = 0; k < steps; ++k)
            history.redo(t);
        QCOMPARE(t.document, end);
    }

    void anUndoEndsTheRun()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144});
        History history;
        history.setClock([] { return qint64(0); });
        doAndPush(history, t, stroke(1, {{0, 0}}, Transparent, 0x00FF0000));
        Step first = widthTo(t, 140);
        show(first, Side::After, t);
        history.push(std::move(first), 4);
        history.undo(t);
        Step again = widthTo(t, 130);
        show(again, Side::After, t);
        history.push(std::move(again), 4);
        QCOMPARE(history.size(), 2); // the stroke and the new size, not joined to the one taken back
        history.undo(t);
        QCOMPARE(t.grid(1).width(), 144);
        QCOMPARE(t.grid(1)[0][0], 0x00FF0000);
    }

    // The shrunk grid no longer has the cut pixels, so undo can take them only from the step's
    // dropped list.
    void aSizeStepBringsBackWhatShrinkingDropped()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144}, 0x00123456);
        // The last pixel of the part that is cut off gets a value of its own, so filling the
        // columns with one colour would not pass as restoring them.
        t.grid(1)[143][49] = 0x00ABCDEF;
        const Document before = t.document;
        History history;
        const SizeValues smaller{28, 36, 50, 140};
        SizeStep step{before.sizes, smaller, {resizeOf(1, t.grid(1), QSize(140, 50), Transparent)}};
        // Going from 144 to 140 columns cuts 4 columns of 50 pixels, 200 values.
        QCOMPARE(step.fields[0].dropped.size(), std::size_t(4 * 50));
        doAndPush(history, t, {step, StepLabel::Size});
        QCOMPARE(t.grid(1).width(), 140);
        QCOMPARE(t.cellsSet, 0); // shrinking adds no pixel
        history.undo(t);
        QCOMPARE(t.document, before);
    }

    void growingAddsTransparentPixels()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144}, 0x00123456);
        History history;
        SizeStep step{t.document.sizes, {28, 36, 54, 144}, {resizeOf(1, t.grid(1), QSize(144, 54), Transparent)}};
        QVERIFY(step.fields[0].dropped.empty());
        // The 144 × 4 new pixels come with the resize itself, not as a list the step keeps.
        const Step sized{step, StepLabel::Size};
        // A list of the new pixels would need 576 cells. Staying below that size rules such a list
        // out, and the message shows the measured bytes.
        QVERIFY2(bytesOf(sized) < 144 * 4 * sizeof(Cell), qPrintable(QString::number(bytesOf(sized))));
        doAndPush(history, t, sized);
        QCOMPARE(t.cellsSet, 0);
        // Row 49 is the last old row, so this checks that growing left the old pixels alone.
        QCOMPARE(t.grid(1)[0][49], 0x00123456);
        for (int x = 0; x < 144; ++x)
            for (int y = 50; y < 54; ++y)
                QCOMPARE(t.grid(1)[x][y], Transparent);
        history.undo(t);
        QCOMPARE(t.grid(1).height(), 50);
        // Undo cut the four rows away, so redo has to fill them anew.
        history.redo(t);
        QCOMPARE(t.grid(1)[143][53], Transparent);
    }

    // A run that shrinks, grows back past the start and shrinks again is one
    // step through the least size: undone, every pixel the first grid lost is
    // back; done again, what grew back on the way is transparent.
    void aJoinedSizeStepGoesThroughTheLeastSizeOnTheWay()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144}, 0x00123456);
        t.grid(1)[139][0] = 0x00ABCDEF;
        const Document start = t.document;
        // Only the first grid's pixels beyond the least width: as much as one step to it.
        const std::size_t least = bytesOf(widthTo(t, 136));
        History history;
        std::size_t apart = 0;
        for (int width : {140, 136, 148, 142}) {
            Step step = widthTo(t, width);
            apart += bytesOf(step);
            show(step, Side::After, t);
            history.push(std::move(step), 4);
        }
        const Document end = t.document;
        QCOMPARE(end.fields[0][139][0], Transparent);
        QCOMPARE(history.size(), 1);
        // Only the first grid's pixels beyond the least width, 136: 8 columns of 50.
        QCOMPARE(history.bytes(), least);
        QVERIFY(history.bytes() < apart);
        history.undo(t);
        QCOMPARE(t.document, start);
        history.redo(t);
        QCOMPARE(t.document, end);
    }

    // The labels follow the position in the history. With Stroke and then Rectangle pushed, one
    // undo leaves Stroke to undo and Rectangle to redo; a second leaves nothing to undo and Stroke
    // to redo.
    void theLabelsNameTheNextUndoAndRedo()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144});
        History history;
        QCOMPARE(history.undoLabel(), std::nullopt);
        doAndPush(history, t, stroke(1, {{0, 0}}, Transparent, 1));
        doAndPush(history, t, {PixelStep{1, {{1, 1, Transparent, 2}}}, StepLabel::Rectangle});
        QCOMPARE(history.undoLabel(), StepLabel::Rectangle);
        QCOMPARE(history.redoLabel(), std::nullopt);
        history.undo(t);
        QCOMPARE(history.undoLabel(), StepLabel::Stroke);
        QCOMPARE(history.redoLabel(), StepLabel::Rectangle);
        history.undo(t);
        QCOMPARE(history.undoLabel(), std::nullopt);
        QCOMPARE(history.redoLabel(), StepLabel::Stroke);
    }

    void undoWritesOnlyWhatTheStepChanged()
    {
        Target t;
        t.document = vehicle({56, 64, 56, 1024});
        History history;
        doAndPush(history, t, stroke(1, {{5, 5}, {6, 5}, {7, 5}}, Transparent, 0));
        // Forgets the three writes made by doAndPush, so that undo alone is counted.
        t.cellsSet = 0;
        history.undo(t);
        QCOMPARE(t.cellsSet, 3);
    }

    // A change of a whole field but one pixel, of a block away from the field's
    // corner but one pixel, a diagonal of as many pixels as the field's, and a
    // small block: only the first two are kept at 8 bytes a pixel.
    void aLargeChangeOfMostOfItsRectangleIsKeptAsASnapshot_data()
    {
        // The shape number picks a branch of the condition in the pixel loop; the second column is
        // the expected way of keeping the step.
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("snapshot");
        QTest::newRow("whole field") << 0 << true;
        // 1024 changes spread over a rectangle of 1024 by 56, or 57344 pixels: a snapshot would
        // cost far more than the list.
        QTest::newRow("diagonal") << 1 << false;
        // The 400 changes fill their rectangle completely, but are too few to be kept as a
        // snapshot.
        QTest::newRow("small block") << 2 << false;
        // 800 columns by 45 rows without the untouched pixel, so 35999 changes. The rectangle
        // starts at (100, 5), which would expose a snapshot that assumed the corner (0, 0).
        QTest::newRow("block off the corner") << 3 << true;
    }
    void aLargeChangeOfMostOfItsRectangleIsKeptAsASnapshot()
    {
        QFETCH(int, shape);
        QFETCH(bool, snapshot);
        Target t;
        t.document = vehicle({56, 64, 56, 1024});
        const QPoint untouched(500, 20); // inside the rectangles, not changed
        // Lies outside the new values, which run from 0x00100000 to 0x0010FFF7, so a write to this
        // pixel by mistake would show.
        t.grid(6)[untouched.x()][untouched.y()] = 0x00777777;
        PixelStep step{6, {}};
        const auto change = [&](int x, int y) {
            // y stays below 64, so x * 64 + y differs for each pixel and a value restored to the
            // wrong place is noticed.
            if (QPoint(x, y) != untouched)
                step.changes.push_back({x, y, t.grid(6)[x][y], 0x00100000 + x * 64 + y});
        };
        for (int x = 0; x < 1024; ++x)
            for (int y = 0; y < 56; ++y)
                if (shape == 0 || (shape == 1 && y == x % 56) || (shape == 2 && x < 20 && y < 20)
                    || (shape == 3 && x >= 100 && x < 900 && y >= 5 && y < 50))
                    change(x, y);
        const std::size_t changes = step.changes.size();
        const Document before = t.document;
        History history;
        doAndPush(history, t, {step, StepLabel::Fill});
        const Document after = t.document;
        // A list takes 16 bytes a change and a snapshot 8 a pixel. The limit of three quarters, 12
        // bytes a change, lies between them and so tells which form was kept.
        const std::size_t pixelBytes = 16 * changes;
        QCOMPARE(history.bytes() < pixelBytes * 3 / 4, snapshot);
        // Both sides of the whole field take 458752 bytes; the extra 1024 leave room for what a
        // step holds besides its pixels.
        if (snapshot)
            QVERIFY(history.bytes() < 8 * 1024 * 56 + 1024);
        // blocksSet needs no reset: doAndPush shows the step while it is still a list of changes,
        // so the one block expected below comes from undo.
        t.cellsSet = 0;
        history.undo(t);
        QCOMPARE(t.document, before);
        // A snapshot comes back as one rectangle, the others pixel by pixel.
        QCOMPARE(t.cellsSet, snapshot ? 0 : int(changes));
        QCOMPARE(t.blocksSet, snapshot ? 1 : 0);
        history.redo(t);
        QCOMPARE(t.document, after);
        QCOMPARE(t.grid(6)[untouched.x()][untouched.y()], 0x00777777);
    }

    // A fill of the whole largest field kept as its runs, a mirror of it as
    // its rectangle alone: a few bytes a column or none, each pixel brought back.
    void aFillsRunsAndAMirrorKeepNoPixel()
    {
        auto fill = std::make_shared<Revadov::core::RunChange>(Revadov::core::RunChange{{}, Transparent, 0x00445566});
        for (int x = 0; x < 1024; ++x)
            fill->runs.push_back({x, 0, 55});
        for (const auto &[step, bytesAtMost] :
             {std::pair(Step{RunStep{6, fill}, StepLabel::Fill}, 1024 * 12 + 256),
              {{MirrorStep{6, QRect(0, 0, 1024, 56), true}, StepLabel::Fill}, 256},
              {{MirrorStep{6, QRect(0, 0, 1024, 56), false}, StepLabel::Fill}, 256}}) {
            Target t;
            t.document = vehicle({56, 64, 56, 1024});
            for (int x = 0; x < 1024; ++x)
                for (int y = 0; y < 56; ++y)
                    t.grid(6)[x][y] = std::holds_alternative<RunStep>(step.change) ? Transparent : x * 64 + y;
            const Document before = t.document;
            History history;
            doAndPush(history, t, step);
            const Document after = t.document;
            QVERIFY(after != before);
            QVERIFY2(history.bytes() <= std::size_t(bytesAtMost), qPrintable(QString::number(history.bytes())));
            for (int round = 0; round < 2; ++round) {
                history.undo(t);
                QCOMPARE(t.document, before);
                history.redo(t);
                QCOMPARE(t.document, after);
            }
            QCOMPARE(t.cellsSet, 0);
        }
    }

    // Ten changes at 16 bytes are 160, which leaves under 240 bytes for everything else in the
    // step.
    void aStrokeOfTenPixelsCostsAFewHundredBytes()
    {
        const Step small =
            stroke(1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}, Transparent, 0);
        QVERIFY2(bytesOf(small) < 400, qPrintable(QString::number(bytesOf(small))));
    }

    void aNewStepDropsWhatCouldBeRedone()
    {
        Target t;
        t.document = vehicle({28, 36, 50, 144});
        History history;
        doAndPush(history, t, stroke(1, {{0, 0}}, Transparent, 1));
        doAndPush(history, t, stroke(1, {{1, 0}}, Transparent, 2));
        history.undo(t);
        // The second stroke is waiting to be redone here. This push removes it, so the first and
        // third strokes remain, two steps in all.
        doAndPush(history, t, stroke(1, {{2, 0}}, Transparent, 3));
        QVERIFY(!history.canRedo());
        QCOMPARE(history.size(), 2);
        history.undo(t);
        history.undo(t);
        // Equal to a fresh document, so the discarded stroke left no pixel behind.
        QCOMPARE(t.document, vehicle({28, 36, 50, 144}));
    }

    void theOldestStepGoesFirst_data()
    {
        QTest::addColumn<std::size_t>("maxBytes");
        QTest::addColumn<int>("maxSteps");
        QTest::addColumn<int>("kept");
        // Measured rather than written as a number, so the memory row holds whatever size a step
        // has on the platform.
        const std::size_t oneStroke = bytesOf(stroke(1, {{0, 0}}, Transparent, 0));
        QTest::newRow("by count") << History::DefaultMaxBytes << 200 << 200;
        // 300 pushes cannot reach 1000 steps, so here the bytes alone decide.
        QTest::newRow("by memory") << oneStroke * 50 << 1000 << 50;
        // One byte is less than a stroke needs, yet the step just pushed must remain undoable.
        QTest::newRow("the newest always stays") << std::size_t(1) << 1000 << 1;
    }
    void theOldestStepGoesFirst()
    {
        QFETCH(std::size_t, maxBytes);
        QFETCH(int, maxSteps);
        QFETCH(int, kept);
        Target t;
        t.document = vehicle({28, 36, 50, 144});
        History history(maxBytes, maxSteps);
        // Each stroke writes n + 1 to a pixel of its own, moving to the next row after 144
        // columns, so a value left in the grid names the stroke that wrote it.
        for (int n = 0; n < 300; ++n)
            doAndPush(history, t, stroke(1, {{n % 144, n / 144}}, Transparent, n + 1));
        QCOMPARE(history.size(), kept);
        // A single step may be larger than the bound, as in the last row, so the larger of the two
        // is the limit.
        QVERIFY(history.bytes() <= std::max(maxBytes, bytesOf(stroke(1, {{0, 0}}, 0, 0))));
        while (history.canUndo())
            history.undo(t);
        // What was dropped stays: the oldest kept stroke is the first undone.
        const int firstKept = 300 - kept;
        // With 200 kept, firstKept is 100: pixel (100, 0) is Transparent again, while (99, 0)
        // still holds 100 from a stroke that was dropped.
        QCOMPARE(t.grid(1)[firstKept % 144][firstKept / 144], Transparent);
        if (firstKept > 0)
            QCOMPARE(t.grid(1)[(firstKept - 1) % 144][(firstKept - 1) / 144], firstKept);
    }

    void theDefaultBoundsHoldAtLeast200Steps()
    {
        History history;
        Target t;
        // The strokes run along one row up to column 249, so the field must be wider than the 144
        // columns used elsewhere.
        t.document = vehicle({56, 64, 56, 1024});
        // 200 of the largest document steps would pass the memory bound; strokes do not.
        for (int n = 0; n < 250; ++n)
            doAndPush(history, t, stroke(1, {{n, 0}}, Transparent, 1));
        QCOMPARE(history.size(), 250);
    }
};

// Runs the cases with a QCoreApplication, enough as nothing here opens a window. The .moc include
// must follow because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_History)
#include "tst_history.moc"
