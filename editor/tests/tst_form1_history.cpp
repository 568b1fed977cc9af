// Undo and redo through the window, with real mouse events on the fields,
// and the mends that keep a quick hand's pixels.
#include "editor/tests/EditorFixture.h"

#include <QScrollBar>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

constexpr qint32 Red = 0x00FF0000;
constexpr qint32 Blue = 0x000000FF;

QPoint at(const revadov *field, int column, int row)
{
    const int z = revadov::zoom();
    return QPoint(z * column + z / 2 - field->horizontalScrollBar()->value(),
                  z * row + z / 2 - field->verticalScrollBar()->value());
}

void press(revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(field->viewport(), b, {}, at(field, column, row));
}
void release(revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(field->viewport(), b, {}, at(field, column, row));
}
void moveTo(revadov *field, int column, int row) { QTest::mouseMove(field->viewport(), at(field, column, row)); }
void click(revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton)
{
    press(field, column, row, b);
    release(field, column, row, b);
}
// Presses on the first pixel, moves through the others, releases on the last.
void stroke(revadov *field, const QList<QPoint> &pixels, Qt::MouseButton b = Qt::LeftButton)
{
    press(field, pixels.first().x(), pixels.first().y(), b);
    for (const QPoint &p : pixels.mid(1))
        moveTo(field, p.x(), p.y());
    release(field, pixels.last().x(), pixels.last().y(), b);
}

QColor centreOf(const revadov *field, int column, int row)
{
    return field->surface().pixelColor(at(field, column, row));
}

void undo(Form1 &w) { w.rückgängigToolStripMenuItem->trigger(); }
void redo(Form1 &w) { w.wiederholenToolStripMenuItem->trigger(); }

} // namespace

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
        const QColor empty = centreOf(w.revadov6, 3, 2);
        stroke(w.revadov6, {{2, 2}, {3, 2}, {4, 2}});
        QVERIFY(w.rückgängigToolStripMenuItem->isEnabled());
        QCOMPARE(w.revadov6->pixel(3, 2), Red);
        QCOMPARE(centreOf(w.revadov6, 3, 2), QColor(255, 0, 0));

        undo(w);
        for (int x = 2; x <= 4; ++x)
            QCOMPARE(w.revadov6->pixel(x, 2), Transparent);
        QCOMPARE(centreOf(w.revadov6, 3, 2), empty);
        QVERIFY(!w.rückgängigToolStripMenuItem->isEnabled());
        QVERIFY(w.wiederholenToolStripMenuItem->isEnabled());

        redo(w);
        for (int x = 2; x <= 4; ++x)
            QCOMPARE(w.revadov6->pixel(x, 2), Red);
        QCOMPARE(centreOf(w.revadov6, 4, 2), QColor(255, 0, 0));
        QVERIFY(!w.wiederholenToolStripMenuItem->isEnabled());
    }

    void linesAndRectanglesAreStepsOfTheirOwn()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        w.linieToolStripMenuItem1->trigger();
        stroke(w.revadov2, {{0, 0}, {4, 1}});
        w.rechteckToolStripMenuItem1->trigger();
        stroke(w.revadov2, {{1, 5}, {3, 8}}, Qt::RightButton);
        QCOMPARE(w.revadov2->pixel(2, 7), Blue);
        undo(w);
        QCOMPARE(w.revadov2->pixel(2, 7), Transparent);
        QCOMPARE(w.revadov2->pixel(2, 0), Red); // the line stays
        undo(w);
        QCOMPARE(w.revadov2->grid(), PixelGrid(16, 72, Transparent));
        redo(w);
        redo(w);
        QCOMPARE(w.revadov2->pixel(3, 8), Blue);
        QCOMPARE(w.revadov2->pixel(4, 1), Red);
    }

    void aSizeChangeComesBackWithTheDroppedPixels()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        click(w.revadov6, 1, 49);
        w.numericUpDown3->setValue(46);
        QCOMPARE(w.revadov6->gridHeight(), 46);
        undo(w);
        QCOMPARE(w.numericUpDown3->value(), 50);
        QCOMPARE(w.revadov6->gridHeight(), 50);
        QCOMPARE(w.revadov6->pixel(1, 49), Red);
        QCOMPARE(w.label6->text().left(5), QStringLiteral("px = "));
        QVERIFY(w.label6->text().contains(Q3V::core::millimetres(50, QLocale::system())));
        redo(w);
        QCOMPARE(w.numericUpDown3->value(), 46);
        QCOMPARE(w.revadov1->gridHeight(), 46);
        // One more undo takes back the click.
        undo(w);
        undo(w);
        QCOMPARE(w.revadov6->pixel(1, 49), Transparent);
    }

    void newAndLoadBringBackTheDocumentBefore()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        click(w.revadov1, 5, 5);
        w.textBox1->setText(QStringLiteral("Mein Triebwagen"));
        const PixelGrid painted = w.revadov1->grid();
        w.landschaftToolStripMenuItem->trigger();
        QVERIFY(!revadov::Fahrzeug);
        undo(w);
        QVERIFY(revadov::Fahrzeug);
        QVERIFY(w.revadov6->isVisible());
        QCOMPARE(w.revadov1->grid(), painted);
        QCOMPARE(w.numericUpDown1->value(), 36); // the start-up sizes, not a new vehicle's

        // A saved file, then something else loaded: undo returns to the first.
        const QString saved = place.work(QStringLiteral("Eins.fz4"));
        editor.dialogs.files = {saved};
        w.speichernToolStripMenuItem->trigger();
        place.writeFile(QStringLiteral("Zwei.gz4"), golden("landscape_abc.gz4"));
        editor.dialogs.files = {place.work(QStringLiteral("Zwei.gz4"))};
        w.ladenToolStripMenuItem->trigger();
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(w.textBox1->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(w.fileName(), place.work(QStringLiteral("Zwei.gz4")));
        undo(w);
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(w.revadov1->grid(), painted);
        QCOMPARE(w.textBox1->toPlainText(), QStringLiteral("Mein Triebwagen"));
        QCOMPARE(w.fileName(), saved);
        // Counted as unsaved: the file may have been written over since.
        QVERIFY(w.isModified());
        // Saving did not cut the history: the click before it can still go.
        undo(w);
        undo(w);
        QCOMPARE(w.revadov1->pixel(5, 5), Transparent);
        QVERIFY(w.isModified());
    }

    void aMixedSequenceUndoesInReverse()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        std::vector<std::vector<PixelGrid>> states;
        auto snapshot = [&] {
            std::vector<PixelGrid> grids;
            for (const revadov *f : {w.revadov1, w.revadov2, w.revadov3, w.revadov4, w.revadov5, w.revadov6})
                grids.push_back(f->grid());
            states.push_back(grids);
        };
        snapshot();
        stroke(w.revadov3, {{0, 0}, {5, 3}});
        snapshot();
        w.numericUpDown2->setValue(20);
        snapshot();
        w.rechteckToolStripMenuItem1->trigger();
        stroke(w.revadov5, {{0, 0}, {19, 35}}, Qt::RightButton);
        snapshot();
        w.fahrzeugToolStripMenuItem->trigger();
        snapshot();
        for (int k = int(states.size()) - 2; k >= 0; --k) {
            undo(w);
            std::vector<PixelGrid> grids;
            for (const revadov *f : {w.revadov1, w.revadov2, w.revadov3, w.revadov4, w.revadov5, w.revadov6})
                grids.push_back(f->grid());
            QVERIFY2(grids == states[std::size_t(k)], qPrintable(QString::number(k)));
        }
        QVERIFY(!w.rückgängigToolStripMenuItem->isEnabled());
    }

    void theOldestStepGoesWhenTheHistoryIsFull()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        const int steps = Q3V::core::History::DefaultMaxSteps + 5;
        for (int n = 0; n < steps; ++n)
            click(w.revadov6, n % 144, n / 144);
        QCOMPARE(w.history().size(), Q3V::core::History::DefaultMaxSteps);
        while (w.rückgängigToolStripMenuItem->isEnabled())
            undo(w);
        // The first five clicks are there for good; the sixth was taken back.
        QCOMPARE(w.revadov6->pixel(4, 0), Red);
        QCOMPARE(w.revadov6->pixel(5, 0), Transparent);
    }

    void ctrlZOverAFieldLeavesTheLineTool()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        revadov::Select = {Red, Blue};
        w.linieToolStripMenuItem1->trigger();
        stroke(w.revadov6, {{0, 0}, {5, 0}});
        w.revadov6->setFocus();
        QTest::keyPress(w.revadov6, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        QTest::keyClick(w.revadov6, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyRelease(w.revadov6, Qt::Key_Control);
        QCOMPARE(w.revadov6->pixel(3, 0), Transparent); // the shortcut took the line back
        QCOMPARE(revadov::Werkzeug, qint8(Line));
        QCOMPARE(w.toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Linie"));
        QTest::keyClick(w.revadov6, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.revadov6->pixel(3, 0), Red);
        QTest::keyClick(w.revadov6, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.revadov6->pixel(3, 0), Red); // nothing left to redo
        QCOMPARE(revadov::Werkzeug, qint8(Line));
    }

    void undoUnderAStillPointerShowsThePixelsTypeBack()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.resize(900, 600);
        QCoreApplication::processEvents();
        revadov::Select = {0x50FF0000, Blue};
        moveTo(w.revadov6, 3, 4);
        const QString transparent = QStringLiteral("3, 4: ") + w.LangFarbtyp[0];
        QCOMPARE(w.toolStripStatusLabel2->toolTip(), transparent);
        click(w.revadov6, 3, 4);
        QCOMPARE(w.toolStripStatusLabel2->toolTip(), QStringLiteral("3, 4: ") + w.LangFarbtyp[3]);
        undo(w);
        QCOMPARE(w.toolStripStatusLabel2->toolTip(), transparent);
    }

    void aStrokeStillUnderWayIsTakenBackFirst()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        click(w.revadov6, 0, 0);
        press(w.revadov6, 2, 2);
        moveTo(w.revadov6, 4, 2);
        undo(w);
        QCOMPARE(w.revadov6->pixel(3, 2), Transparent);
        QCOMPARE(w.revadov6->pixel(0, 0), Red);
        release(w.revadov6, 4, 2);
    }

    void twoQuickClicksPaintTwoPixels()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select = {Red, Blue};
        QWidget *view = w.revadov6->viewport();
        click(w.revadov6, 2, 2);
        // The second press within the double-click time arrives as a double-click.
        QMouseEvent second(QEvent::MouseButtonDblClick, at(w.revadov6, 3, 2), view->mapToGlobal(at(w.revadov6, 3, 2)),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &second);
        release(w.revadov6, 3, 2);
        QCOMPARE(w.revadov6->pixel(2, 2), Red);
        QCOMPARE(w.revadov6->pixel(3, 2), Red);
        QCOMPARE(w.history().size(), 2);
    }

    void thePickedTypeShowsInItsSidesList()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select[1] = 0x61102030;
        click(w.revadov1, 7, 7, Qt::RightButton);
        w.farbpipetteToolStripMenuItem1->trigger();
        click(w.revadov1, 7, 7); // the left button takes the window pixel
        QCOMPARE(revadov::Select[0], 0x61102030);
        QCOMPARE(w.toolStripComboBox2->currentText(), w.LangFarbtyp[6]);
        click(w.revadov1, 0, 0, Qt::RightButton);
        QCOMPARE(revadov::Select[1], Transparent);
        QCOMPARE(w.toolStripComboBox3->currentText(), w.LangFarbtyp[0]);
        // The picked colour is the side's own: a new type keeps it.
        w.toolStripComboBox2->setCurrentIndex(3);
        QCOMPARE(revadov::Select[0], 0x50102030);
        // A type no entry stands for leaves the list without a text, not with a wrong one.
        w.revadov1->setCells({{8, 8, 0x70010203}});
        click(w.revadov1, 8, 8);
        QCOMPARE(revadov::Select[0], 0x70010203);
        QCOMPARE(w.toolStripComboBox2->currentText(), QString());
    }
};

QTEST_MAIN(tst_Form1History)
#include "tst_form1_history.moc"
