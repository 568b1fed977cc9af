// Undo and redo through the window, with real mouse events on the fields,
// and the mends that keep a quick hand's pixels.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"

#include <QScrollBar>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The top byte is 0 and the lower three are red, green and blue, which is why the tests expect a
// Red pixel to show as QColor(255, 0, 0).
constexpr qint32 Red = 0x00FF0000;
constexpr qint32 Blue = 0x000000FF;

// Triggers the menu entry rather than calling the history, so the window's own handling runs too:
// fields, labels, title and the entries' texts.
void undo(Form1 &w) { ui(w).rückgängigToolStripMenuItem->trigger(); }
void redo(Form1 &w) { ui(w).wiederholenToolStripMenuItem->trigger(); }

} // namespace

// Each test declares its Workplace before its Editor, so the editor is destroyed first. Select and
// Werkzeug are static members of revadov and belong to no single window, so a test sets the
// colours it paints with after start(). Select[0] is the left button's value and Select[1] the
// right one's.
class tst_Form1History : public QObject
{
    Q_OBJECT

private slots:
    void aStrokeIsOneStepOnTheGridAndOnScreen()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        // The screen colour of a transparent pixel is no constant here, so it is sampled before
        // painting and compared again after the undo.
        const QColor empty = centreOf(ui(w).revadov6, 3, 2);
        stroke(ui(w).revadov6, {{2, 2}, {3, 2}, {4, 2}});
        QVERIFY(ui(w).rückgängigToolStripMenuItem->isEnabled());
        QCOMPARE(ui(w).revadov6->pixel(3, 2), Red);
        QCOMPARE(centreOf(ui(w).revadov6, 3, 2), QColor(255, 0, 0));

        // A single undo must clear all three pixels. If each mouse move were a step of its own,
        // only the last part would go and the undo entry would stay enabled, which the check below
        // the loop would catch.
        undo(w);
        for (int x = 2; x <= 4; ++x)
            QCOMPARE(ui(w).revadov6->pixel(x, 2), Transparent);
        QCOMPARE(centreOf(ui(w).revadov6, 3, 2), empty);
        QVERIFY(!ui(w).rückgängigToolStripMenuItem->isEnabled());
        QVERIFY(ui(w).wiederholenToolStripMenuItem->isEnabled());

        // The redo entry goes grey after this one call, so the stroke also comes back as one step.
        redo(w);
        for (int x = 2; x <= 4; ++x)
            QCOMPARE(ui(w).revadov6->pixel(x, 2), Red);
        QCOMPARE(centreOf(ui(w).revadov6, 4, 2), QColor(255, 0, 0));
        QVERIFY(!ui(w).wiederholenToolStripMenuItem->isEnabled());
    }

    void linesAndRectanglesAreStepsOfTheirOwn()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        ui(w).linieToolStripMenuItem1->trigger();
        stroke(ui(w).revadov2, {{0, 0}, {4, 1}});
        ui(w).rechteckToolStripMenuItem1->trigger();
        // The right button draws with Select[1], Blue. The rectangle spans columns 1 to 3 and rows
        // 5 to 8, so (2, 7) lies strictly inside it and shows that it is filled, not only
        // outlined.
        stroke(ui(w).revadov2, {{1, 5}, {3, 8}}, Qt::RightButton);
        QCOMPARE(ui(w).revadov2->pixel(2, 7), Blue);
        undo(w);
        QCOMPARE(ui(w).revadov2->pixel(2, 7), Transparent);
        QCOMPARE(ui(w).revadov2->pixel(2, 0), Red); // the line stays
        undo(w);
        // Comparing the whole grid with a fresh one, 16 wide and 72 high, also catches a stray
        // pixel that checks of single points would miss.
        QCOMPARE(ui(w).revadov2->grid(), PixelGrid(16, 72, Transparent));
        // Two redos replay in drawing order, line first and rectangle second. The far end of each
        // is checked: (4, 1) for the line, (3, 8) for the rectangle.
        redo(w);
        redo(w);
        QCOMPARE(ui(w).revadov2->pixel(3, 8), Blue);
        QCOMPARE(ui(w).revadov2->pixel(4, 1), Red);
    }

    void theEntriesNameTheStepTheyWouldTake()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig"));
        revadov::Select = {Red, Blue};
        stroke(ui(w).revadov6, {{2, 2}, {3, 2}});
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Strich"));
        ui(w).linieToolStripMenuItem1->trigger();
        stroke(ui(w).revadov6, {{0, 5}, {6, 5}});
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Linie"));
        ui(w).rechteckToolStripMenuItem1->trigger();
        stroke(ui(w).revadov6, {{1, 7}, {3, 8}});
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Rechteck"));
        // The height starts at 50, so 54 is a real change and makes a step.
        ui(w).numericUpDown3->setValue(54);
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Größe"));
        undo(w);
        QCOMPARE(ui(w).wiederholenToolStripMenuItem->text(), QStringLiteral("Wiederholen: Größe"));
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Rechteck"));
        // A new document is itself a step that can be undone. Like other new steps it drops what
        // could be redone, here the size change, so the redo entry falls back to its bare text and
        // is disabled.
        ui(w).landschaftToolStripMenuItem->trigger();
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Neu"));
        QCOMPARE(ui(w).wiederholenToolStripMenuItem->text(), QStringLiteral("Wiederholen"));
        QVERIFY(!ui(w).wiederholenToolStripMenuItem->isEnabled());
    }

    void aSizeChangeComesBackWithTheDroppedPixels()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        // Row 49 is the last of 50. Shrinking to 46 keeps rows 0 to 45 and drops this pixel, so
        // the undo can bring it back only if the step kept the dropped rows.
        click(ui(w).revadov6, 1, 49);
        ui(w).numericUpDown3->setValue(46);
        QCOMPARE(ui(w).revadov6->gridHeight(), 46);
        undo(w);
        QCOMPARE(ui(w).numericUpDown3->value(), 50);
        QCOMPARE(ui(w).revadov6->gridHeight(), 50);
        QCOMPARE(ui(w).revadov6->pixel(1, 49), Red);
        // The label is worked out from the size, so it has to be refreshed by the undo as well.
        // The number is formatted with the system locale, as the expected text is.
        QCOMPARE(ui(w).label6->text().left(5), QStringLiteral("px = "));
        QVERIFY(ui(w).label6->text().contains(Q3V::core::millimetres(50, QLocale::system())));
        redo(w);
        QCOMPARE(ui(w).numericUpDown3->value(), 46);
        // One size box governs several fields: field 1 has to follow the redo together with field
        // 6.
        QCOMPARE(ui(w).revadov1->gridHeight(), 46);
        // One more undo takes back the click.
        undo(w);
        undo(w);
        QCOMPARE(ui(w).revadov6->pixel(1, 49), Transparent);
    }

    void newAndLoadBringBackTheDocumentBefore()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        click(ui(w).revadov1, 5, 5);
        ui(w).textBox1->setText(QStringLiteral("Mein Triebwagen"));
        // Kept as a copy, because the field's own grid is replaced by the new document and again
        // by the load further down.
        const PixelGrid painted = ui(w).revadov1->grid();
        ui(w).landschaftToolStripMenuItem->trigger();
        QVERIFY(!revadov::Fahrzeug);
        undo(w);
        QVERIFY(revadov::Fahrzeug);
        QVERIFY(ui(w).revadov6->isVisible());
        QCOMPARE(ui(w).revadov1->grid(), painted);
        QCOMPARE(ui(w).numericUpDown1->value(), 36); // the start-up sizes, not a new vehicle's

        // A saved file, then something else loaded: undo returns to the first.
        const QString saved = place.work(QStringLiteral("Eins.fz4"));
        // The scripted dialogs answer the file question with this path, so saving writes Eins.fz4
        // without a real dialog. The list is set again before loading.
        editor.dialogs.files = {saved};
        ui(w).speichernToolStripMenuItem->trigger();
        place.writeFile(QStringLiteral("Zwei.gz4"), golden("landscape_abc.gz4"));
        editor.dialogs.files = {place.work(QStringLiteral("Zwei.gz4"))};
        ui(w).ladenToolStripMenuItem->trigger();
        // The golden file is a landscape, so loading it also flips the static Fahrzeug flag, which
        // the undo has to set back along with pixels, text and file name.
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(w.document().fileName(), place.work(QStringLiteral("Zwei.gz4")));
        undo(w);
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(ui(w).revadov1->grid(), painted);
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("Mein Triebwagen"));
        QCOMPARE(w.document().fileName(), saved);
        // It holds what its file holds: no change, whatever steps led back to it.
        QVERIFY(!w.document().isModified());
        QVERIFY(!w.windowTitle().contains(u'*'));
        // Saving did not cut the history: the click before it can still go.
        undo(w);
        undo(w);
        QCOMPARE(ui(w).revadov1->pixel(5, 5), Transparent);
        // With the text and the click undone, the document differs from Eins.fz4 again, so the
        // modified mark must return.
        QVERIFY(w.document().isModified());
    }

    // A fill goes to the document as one step that undo and redo bring back
    // exactly, each pixel on the field and in the document, kept in a few
    // bytes a changed pixel: far apart pixels (Shift: every pixel of the
    // value) are not kept as the rectangle around them.
    void aFillIsOneStepThatComesBackExactly_data()
    {
        QTest::addColumn<bool>("every");
        QTest::addColumn<bool>("types");
        QTest::addColumn<double>("bytesAPixel"); // that the step may hold, at most
        // With field 6 at 144 by 50 pixels, this fill changes all but the 8 by 5 block of the
        // ring: 7200 - 40 = 7160 pixels, which allows the step 512 + 7160 = 7672 bytes.
        QTest::newRow("a region round a ring") << false << false << 1.0;
        // Only the four corners change, so the limit is 512 + 4 * 20 = 592 bytes. The rectangle
        // around them would take 7200 pixels of 4 bytes, 28800 bytes, and fail clearly.
        QTest::newRow("every pixel of the value, far apart") << true << false << 20.0;
        QTest::newRow("types view, a region") << false << true << 9.0;
        QTest::newRow("types view, every pixel of the value") << true << true << 20.0;
    }
    void aFillIsOneStepThatComesBackExactly()
    {
        QFETCH(bool, every);
        QFETCH(bool, types);
        QFETCH(double, bytesAPixel);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov *field = ui(w).revadov6;
        const int right = field->gridWidth() - 1, bottom = field->gridHeight() - 1;
        // Covers the ring and all it encloses, columns 1 to 8 and rows 1 to 5. The fill starts
        // outside, so no pixel in this block may change.
        auto inRing = [](int x, int y) { return x >= 1 && x <= 8 && y >= 1 && y <= 5; };
        std::vector<Cell> painted;
        for (int x = 0; x <= right; ++x)
            for (int y = 0; y <= bottom; ++y) {
                const bool corner = (x == 0 || x == right) && (y == 0 || y == bottom);
                // Without "every", the border of the block is painted, plus a lone pixel at (4, 3)
                // in the enclosed part. With it, only the four corners are Blue, each far from the
                // next, so only a fill by value can reach them all from one click.
                if (every ? corner : inRing(x, y) && (x == 1 || x == 8 || y == 1 || y == 5 || (x == 4 && y == 3)))
                    painted.push_back({x, y, Blue});
                else if (types)
                    painted.push_back({x, y, Red}); // a colour the types view keeps
            }
        put(w, 6, painted);
        const PixelGrid before = field->grid();
        // This is the value under the click at (0, 0): Blue when the corners are painted, Red when
        // the types rows filled the surroundings, else still transparent.
        const qint32 target = every ? Blue : types ? Red : Transparent;
        const qint32 paint = types ? packPixel(0, 0, 0, 3) : Red;
        if (types)
            w.findChild<QAction *>(QStringLiteral("typenToolStripMenuItem"))->trigger();
        revadov::Select = {paint, Blue};
        ui(w).füllenToolStripMenuItem->trigger();
        // Taken just before the click, so that whatever the setup left in the history does not
        // count against the fill.
        const std::size_t bytesBefore = w.document().history().bytes();
        // Round the ring and beyond, not into it; or each corner.
        click(field, 0, 0, Qt::LeftButton, every ? Qt::ShiftModifier : Qt::KeyboardModifiers{});
        // The expected grid is built from the state before the fill, without asking the field. In
        // the types view a pixel's new value depends on its old one through retyped(); otherwise
        // the paint replaces the value whole.
        PixelGrid expected = before;
        qsizetype changed = 0;
        for (int x = 0; x <= right; ++x)
            for (int y = 0; y <= bottom; ++y)
                if (before[x][y] == target && (every || !inRing(x, y))) {
                    expected[x][y] = types ? retyped(before[x][y], paint) : paint;
                    ++changed;
                }
        // Guards the test itself: if the setup left nothing to fill, the comparisons would pass
        // without proving anything. The smallest case, the corners, has exactly 4.
        QVERIFY(changed >= 4);
        const PixelGrid after = field->grid();
        QCOMPARE(after, expected);
        QCOMPARE(w.document().field(6), after);
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Füllen"));
        const std::size_t bytes = w.document().history().bytes() - bytesBefore;
        qInfo("%lld pixels changed, the step holds %zu bytes", qlonglong(changed), bytes);
        QVERIFY(double(bytes) <= 512 + bytesAPixel * double(changed));
        // The second round shows that undo and redo leave the step intact: one that lost its data
        // while being applied would pass the first round only.
        for (int round = 0; round < 2; ++round) {
            undo(w);
            QCOMPARE(field->grid(), before);
            QCOMPARE(w.document().field(6), before);
            redo(w);
            QCOMPARE(field->grid(), after);
            QCOMPARE(w.document().field(6), after);
        }
    }

    void aMixedSequenceUndoesInReverse()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        std::vector<std::vector<PixelGrid>> states;
        // Captures the grids of the window after each action, so states[k] is what k actions lead
        // to.
        auto snapshot = [&] { states.push_back(gridsOf(w)); };
        snapshot();
        stroke(ui(w).revadov3, {{0, 0}, {5, 3}});
        snapshot();
        ui(w).numericUpDown2->setValue(20);
        snapshot();
        ui(w).rechteckToolStripMenuItem1->trigger();
        stroke(ui(w).revadov5, {{0, 0}, {19, 35}}, Qt::RightButton);
        snapshot();
        ui(w).fahrzeugToolStripMenuItem->trigger();
        snapshot();
        // There are five snapshots for four actions. The last one is the present state, so the
        // walk starts at index 3 and ends at 0, the untouched document.
        for (int k = int(states.size()) - 2; k >= 0; --k) {
            undo(w);
            // The index in the message tells which of the states did not come back.
            QVERIFY2(gridsOf(w) == states[std::size_t(k)], qPrintable(QString::number(k)));
        }
        QVERIFY(!ui(w).rückgängigToolStripMenuItem->isEnabled());
    }

    void theOldestStepGoesWhenTheHistoryIsFull()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        // Five steps more than fit. Click n goes to column n % 144 of row n / 144, so each hits a
        // pixel not yet painted and makes a step of its own.
        const int steps = Q3V::core::History::DefaultMaxSteps + 5;
        for (int n = 0; n < steps; ++n)
            click(ui(w).revadov6, n % 144, n / 144);
        QCOMPARE(w.document().history().size(), Q3V::core::History::DefaultMaxSteps);
        while (ui(w).rückgängigToolStripMenuItem->isEnabled())
            undo(w);
        // The first five clicks are there for good; the sixth was taken back.
        QCOMPARE(ui(w).revadov6->pixel(4, 0), Red);
        QCOMPARE(ui(w).revadov6->pixel(5, 0), Transparent);
    }

    void ctrlZOverAFieldLeavesTheLineTool()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Keyboard shortcuts act only in an active window, so it has to be shown and activated
        // before any key is sent.
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        revadov::Select = {Red, Blue};
        ui(w).linieToolStripMenuItem1->trigger();
        stroke(ui(w).revadov6, {{0, 0}, {5, 0}});
        ui(w).revadov6->setFocus();
        // A real Ctrl+Z begins with Ctrl alone, which already chooses the picker for as long as it
        // is held. The Z then arrives while the picker is active, and letting Ctrl go has to bring
        // back the line tool.
        QTest::keyPress(ui(w).revadov6, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        QTest::keyClick(ui(w).revadov6, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyRelease(ui(w).revadov6, Qt::Key_Control);
        QCOMPARE(ui(w).revadov6->pixel(3, 0), Transparent); // the shortcut took the line back
        QCOMPARE(revadov::Werkzeug, qint8(Line));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Linie"));
        QTest::keyClick(ui(w).revadov6, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ui(w).revadov6->pixel(3, 0), Red);
        // This is a second shortcut for redo. The line is still there afterwards, so Shift kept
        // the keys from acting as a plain Ctrl+Z.
        QTest::keyClick(ui(w).revadov6, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ui(w).revadov6->pixel(3, 0), Red); // nothing left to redo
        QCOMPARE(revadov::Werkzeug, qint8(Line));
    }

    void undoUnderAStillPointerShowsThePixelsTypeBack()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.resize(900, 600);
        QCoreApplication::processEvents();
        // The top byte 0x50 is the type of entry 3 in the list of type names, which the tooltip
        // shows after the click.
        revadov::Select = {0x50FF0000, Blue};
        moveTo(ui(w).revadov6, 3, 4);
        const QString transparent = QStringLiteral("3, 4: ") + WindowProbe::LangFarbtyp(w)[0];
        QCOMPARE(ui(w).pixelUnderPointer->toolTip(), transparent);
        click(ui(w).revadov6, 3, 4);
        QCOMPARE(ui(w).pixelUnderPointer->toolTip(), QStringLiteral("3, 4: ") + WindowProbe::LangFarbtyp(w)[3]);
        // No mouse event follows the undo, so the tooltip can be right only if the change of the
        // pixel itself refreshes it.
        undo(w);
        QCOMPARE(ui(w).pixelUnderPointer->toolTip(), transparent);
    }

    void aStrokeStillUnderWayIsTakenBackFirst()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        click(ui(w).revadov6, 0, 0);
        // Press and move without a release leave the stroke open, after a click that is already a
        // finished step.
        press(ui(w).revadov6, 2, 2);
        moveTo(ui(w).revadov6, 4, 2);
        // The open stroke is what this undo takes, so (3, 2) is cleared and the finished click at
        // (0, 0) stays.
        undo(w);
        QCOMPARE(ui(w).revadov6->pixel(3, 2), Transparent);
        QCOMPARE(ui(w).revadov6->pixel(0, 0), Red);
        release(ui(w).revadov6, 4, 2);
    }

    void twoQuickClicksPaintTwoPixels()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        QWidget *view = ui(w).revadov6->viewport();
        click(ui(w).revadov6, 2, 2);
        // The second press within the double-click time arrives as a double-click.
        QMouseEvent second(QEvent::MouseButtonDblClick, at(ui(w).revadov6, 3, 2),
                           view->mapToGlobal(at(ui(w).revadov6, 3, 2)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Qt sends the double-click in place of a press, so unless it starts a stroke as a press
        // does, (3, 2) stays empty and the history ends with one step instead of two.
        QApplication::sendEvent(view, &second);
        release(ui(w).revadov6, 3, 2);
        QCOMPARE(ui(w).revadov6->pixel(2, 2), Red);
        QCOMPARE(ui(w).revadov6->pixel(3, 2), Red);
        QCOMPARE(w.document().history().size(), 2);
    }

    void thePickedTypeShowsInItsSidesList()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The top byte 0x61 stands for entry 6 of the type list and 0x102030 is the colour, so
        // both parts can be told apart after picking.
        revadov::Select[1] = 0x61102030;
        click(ui(w).revadov1, 7, 7, Qt::RightButton);
        ui(w).farbpipetteToolStripMenuItem1->trigger();
        click(ui(w).revadov1, 7, 7); // the left button takes the window pixel
        QCOMPARE(revadov::Select[0], 0x61102030);
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), WindowProbe::LangFarbtyp(w)[6]);
        // Each button picks for its own side. (0, 0) was never painted, so the right side gets
        // transparent, entry 0, and the left side's list is not involved.
        click(ui(w).revadov1, 0, 0, Qt::RightButton);
        QCOMPARE(revadov::Select[1], Transparent);
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[0]);
        // The picked colour is the side's own: a new type keeps it.
        ui(w).toolStripComboBox2->setCurrentIndex(3);
        QCOMPARE(revadov::Select[0], 0x50102030);
        // A type no entry stands for leaves the list without a text, not with a wrong one.
        put(w, 1, {{8, 8, 0x70010203}});
        click(ui(w).revadov1, 8, 8);
        QCOMPARE(revadov::Select[0], 0x70010203);
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QString());
    }
};

// The class with Q_OBJECT lives in a .cpp, so the .moc made from it has to be included after it.
QTEST_MAIN(tst_Form1History)
#include "tst_form1_history.moc"
