// Working comfort through the window: the layout as it grows, the zoom at
// the mouse, the swatches, the title, the dialogs' folders, the keys, the
// four scenes and what is remembered across a restart.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"

#include "editor/core/WindowLayout.h"

#include <QScrollBar>
#include <QTabWidget>
#include <QWheelEvent>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The scroll position in screen pixels, not in graphic pixels. Added to a point of the viewport it
// gives the point on the whole zoomed grid.
QPoint scrollOf(const revadov *field)
{
    return {field->horizontalScrollBar()->value(), field->verticalScrollBar()->value()};
}

// The graphic pixel under a point of the field, at the zoom shown now.
QPoint cellAt(const revadov *field, QPoint view) { return (view + scrollOf(field)) / revadov::zoom(); }

// Sends one wheel event to the viewport, with the point in the viewport's coordinates. A notch is
// 120 units of angle, so steps = 2 sends a single event of 240; positive steps turn the wheel away
// from the user.
void wheel(revadov *field, QPoint at, int steps, Qt::KeyboardModifiers keys = Qt::ControlModifier)
{
    QWheelEvent event(at, field->viewport()->mapToGlobal(at), QPoint(), QPoint(0, steps * 120), Qt::NoButton, keys,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the event before it returns, so callers can check the result straight
    // away.
    QApplication::sendEvent(field->viewport(), &event);
}

// Reads the middle pixel of the button's icon, so a frame around the swatch does not matter.
QColor swatchOf(const QToolButton *button)
{
    const QImage image = button->icon().pixmap(button->iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

// Each test builds its own Workplace and then one or two Editors on it. The colours, tool, scene
// and zoom are static in revadov and thus shared by all fields, so a test reads or sets them on
// the class rather than on a window.
class tst_Form1View : public QObject
{
    Q_OBJECT

private slots:
    void aLargerWindowGivesTheFieldsTheRoom()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.resize(1600, 1000);
        // Lets the pending resize and layout events run before any position is read.
        QCoreApplication::processEvents();
        QCOMPARE(clientPosition(ui(w).revadov6), QPoint(4, 27));
        // The status bar is 23 pixels high and the tabs 136, so the tabs begin at 841. At the
        // start height of 494 the same sum gives the 335 checked at the end.
        QCOMPARE(clientPosition(ui(w).tabControl1), QPoint(0, 1000 - 23 - 136));
        QCOMPARE(clientPosition(ui(w).statusStrip1), QPoint(0, 1000 - 23));
        // The palette at the right end of the tabs' row, the tabs taking the rest.
        const auto *palette = w.findChild<QWidget *>(QStringLiteral("palette"));
        QCOMPARE(clientPosition(palette).x(), ui(w).tabControl1->width());
        QCOMPARE(ui(w).tabControl1->width() + palette->width(), 1600);
        // At zoom 5 the 144 × 50 grid needs 721 × 251 pixels, the 16 × 72 one 81 × 361:
        // every field shows all its pixels (or stands at its start size), and they stand
        // together with the start gaps.
        using namespace Q3V::core;
        // With 5000 × 5000 on offer, fittingSize is limited by the field's pixels alone.
        // expandedTo then keeps a field with a small grid from falling below its start size.
        for (auto [f, start] : {std::pair{ui(w).revadov1, Revadov1Place},
                                {ui(w).revadov2, Revadov2Place},
                                {ui(w).revadov3, Revadov3Place},
                                {ui(w).revadov4, Revadov4Place},
                                {ui(w).revadov5, Revadov5Place},
                                {ui(w).revadov6, Revadov6Place}})
            QCOMPARE(f->size(), f->fittingSize(QSize(5000, 5000)).expandedTo(start.size()));
        const auto placeOf = [](const revadov *f) { return QRect(clientPosition(f), f->size()); };
        // QRect::bottom() and right() name the last pixel inside the rectangle, so + 8 means a gap
        // of 7 pixels and + 7 a gap of 6.
        QCOMPARE(placeOf(ui(w).revadov6).bottom() + 8, placeOf(ui(w).revadov1).top());
        QCOMPARE(placeOf(ui(w).revadov6).right() + 7, placeOf(ui(w).revadov4).left());
        QCOMPARE(placeOf(ui(w).revadov4).bottom() + 7, placeOf(ui(w).revadov3).top());
        // revadov2 stands 6 pixels beyond a column of 110, the width revadov3 also has at the
        // start size.
        QCOMPARE(placeOf(ui(w).revadov4).left() + 110 + 6, placeOf(ui(w).revadov2).left());
        QCOMPARE(placeOf(ui(w).revadov2).top(), 27);
        // A landscape field takes the whole extra room, as far as its pixels need it.
        const int landscapeHeight = LandscapeDock.height() + 1000 - 494;
        // In the landscape the field's height grows with the window: the 1000 - 494 = 506 extra
        // pixels are added to its start height.
        ui(w).landschaftToolStripMenuItem->trigger();
        ui(w).numericUpDown3->setValue(56);
        ui(w).numericUpDown4->setValue(1024);
        ui(w).toolStripMenuItem7->trigger();
        // At 2000 % the 56 columns need 20 * 56 + 1 = 1121 pixels. The 1024 rows are far taller
        // than the field, so the width of a vertical scroll bar is added.
        QCOMPARE(ui(w).revadov1->size(),
                 QSize(20 * 56 + 1 + ui(w).revadov1->verticalScrollBar()->sizeHint().width(), landscapeHeight));
        ui(w).toolStripMenuItem5->trigger();
        QCOMPARE(ui(w).revadov1->size(), QSize(297, landscapeHeight)); // 281 pixels and a bar: the start width
        // And back at the start size, everything stands where it stood.
        ui(w).fahrzeugToolStripMenuItem->trigger();
        // Shrinking back checks that the layout is worked out from the window's size and does not
        // pile up changes from the earlier resize.
        w.resize(Q3V::core::StartClientSize);
        QCoreApplication::processEvents();
        QCOMPARE(clientPosition(ui(w).revadov3), QPoint(307, 226));
        QCOMPARE(ui(w).revadov3->size(), QSize(110, 105));
        QCOMPARE(clientPosition(ui(w).tabControl1), QPoint(0, 335));
    }

    void ctrlWheelZoomsAtThePointer()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.resize(1200, 900);
        QCoreApplication::processEvents();
        // 400 columns at 500 % take about 2000 pixels, more than the window's 1200, so revadov6
        // has room to scroll and can hold the pixel under the pointer.
        ui(w).numericUpDown4->setValue(400);
        const QPoint at(143, 61);
        // Both cells are noted before the zoom changes, since cellAt uses the zoom and scroll
        // position of the moment.
        const QPoint under = cellAt(ui(w).revadov6, at);
        const QPoint otherCentre = cellAt(ui(w).revadov2, ui(w).revadov2->viewport()->rect().center());
        // Both notches arrive in one event, so the zoom has to move by the number of notches and
        // not just by the direction.
        wheel(ui(w).revadov6, at, 2); // 500 % → 1000 % → 2000 %
        QCOMPARE(revadov::zoom(), qint8(20));
        QVERIFY(ui(w).toolStripMenuItem7->isChecked());
        QCOMPARE(ui(w).toolStripDropDownButton1->text(), QStringLiteral("Zoom-Faktor 2000%"));
        QCOMPARE(cellAt(ui(w).revadov6, at), under);
        QVERIFY(scrollOf(ui(w).revadov6) != QPoint(0, 0));
        // Another field keeps the centre of what it showed, within the cell a
        // scroll bar's coming may shift it; its 16 columns were all in view, so
        // it keeps their start.
        QCOMPARE(scrollOf(ui(w).revadov2).x(), 0);
        QVERIFY(qAbs(cellAt(ui(w).revadov2, ui(w).revadov2->viewport()->rect().center()).y() - otherCentre.y()) <= 2);
        // A notch back must find the same pixel again, so zooming in and out at one point does not
        // drift.
        wheel(ui(w).revadov6, at, -1);
        QCOMPARE(revadov::zoom(), qint8(10));
        QCOMPARE(cellAt(ui(w).revadov6, at), under);
        wheel(ui(w).revadov6, at, -9); // never below the smallest level
        QCOMPARE(revadov::zoom(), qint8(1));
    }

    void zoomingInFromAFieldThatFitsKeepsItsCorner()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).fahrzeugToolStripMenuItem->trigger();
        ui(w).toolStripMenuItem2->trigger(); // 100 %: the whole field is in view
        // 150 columns take 151 pixels at 100 % and fit the field, but need 751 at 500 %. Keeping
        // the centre of the view would then scroll the field away from its corner.
        ui(w).numericUpDown4->setValue(150);
        ui(w).toolStripMenuItem5->trigger(); // 500 %
        QCOMPARE(scrollOf(ui(w).revadov6), QPoint(0, 0));
        // What the user sees at the top left is what a click there paints.
        revadov::Select[0] = 0x00FF0000;
        // At 500 % a pixel is a square of 5 screen pixels, so (2, 2) is the middle of pixel (0, 0)
        // as long as nothing is scrolled.
        QTest::mouseClick(ui(w).revadov6->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(ui(w).revadov6->pixel(0, 0), 0x00FF0000);
    }

    void keysZoomAndFitTheFields()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Key shortcuts work only in the active window, so the test waits for that before it sends
        // any.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui(w).revadov6->setFocus();
        // At the start size 200 % is the largest level that shows every pixel of the start vehicle.
        QTest::keyClick(ui(w).revadov6, Qt::Key_0, Qt::ControlModifier);
        // A grid of 144 columns needs 2 * 144 + 1 = 289 pixels at 200 %, but 433 at 300 %, too
        // wide for a field of 297.
        QCOMPARE(revadov::zoom(), qint8(2));
        QVERIFY(ui(w).toolStripMenuItem3->isChecked());
        // Every pixel in view once the scroll bars no longer needed have gone.
        for (const revadov *f : {ui(w).revadov6, ui(w).revadov4}) {
            // A zoomed grid is one pixel larger than its squares, as in 5 * 144 + 1 = 721.
            const QSize extent(2 * f->gridWidth() + 1, 2 * f->gridHeight() + 1);
            // The scroll bars may go only after further events have run, so the check is repeated
            // until it holds or times out.
            QTRY_VERIFY(f->viewport()->width() >= extent.width() && f->viewport()->height() >= extent.height());
        }
        QTest::keyClick(ui(w).revadov6, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(revadov::zoom(), qint8(3));
        // Two steps down from 300 % pass 200 % and end at 100 %.
        QTest::keyClick(ui(w).revadov6, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(ui(w).revadov6, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(revadov::zoom(), qint8(1));
        QCOMPARE(ui(w).toolStripDropDownButton1->text(), QStringLiteral("Zoom-Faktor 100%"));
    }

    void shiftAndTheWheelScrollSideways()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(ui(w).revadov6->horizontalScrollBar()->value(), 0);
        // One notch towards the user moves the view to the right. The checks after it make sure
        // that Shift neither scrolls down nor changes the zoom.
        wheel(ui(w).revadov6, QPoint(20, 20), -1, Qt::ShiftModifier);
        QVERIFY(ui(w).revadov6->horizontalScrollBar()->value() > 0);
        QCOMPARE(ui(w).revadov6->verticalScrollBar()->value(), 0);
        QCOMPARE(revadov::zoom(), qint8(5));
    }

    void aMenuZoomKeepsTheCentre()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).numericUpDown4->setValue(600);
        ui(w).toolStripMenuItem7->trigger();
        // 600 columns at 2000 % are about 12000 pixels wide. 4000 lies far from both ends, so the
        // centre can be kept at 1000 % without the scroll range cutting it off.
        ui(w).revadov6->horizontalScrollBar()->setValue(4000);
        const QPoint centre = ui(w).revadov6->viewport()->rect().center();
        const QPoint before = cellAt(ui(w).revadov6, centre);
        ui(w).toolStripMenuItem6->trigger();
        // One pixel of tolerance, because scroll positions are whole screen pixels and halving the
        // zoom can shift the centre slightly.
        QVERIFY((cellAt(ui(w).revadov6, centre) - before).manhattanLength() <= 1);
        QCOMPARE(ui(w).toolStripDropDownButton1->text(), QStringLiteral("Zoom-Faktor 1000%"));
    }

    // Another document shows each field from its top-left, not where the one before was scrolled.
    void anOpenedDocumentShowsEveryFieldFromItsTopLeft()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).numericUpDown4->setValue(600);
        // The answer the next file dialog gives. The same file is saved here and opened again
        // below, so the sizes stay equal and only the scroll positions can differ.
        editor.dialogs.files = {place.work(QStringLiteral("Wide.fz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        ui(w).toolStripMenuItem7->trigger(); // 1000 %
        for (revadov *field : fieldsOf(w)) {
            field->horizontalScrollBar()->setValue(field->horizontalScrollBar()->maximum());
            field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum());
            // Every field must really be scrolled first, or finding it at the top-left afterwards
            // would prove nothing.
            QVERIFY(scrollOf(field) != QPoint());
        }
        editor.dialogs.files = {place.work(QStringLiteral("Wide.fz4"))};
        ui(w).ladenToolStripMenuItem->trigger();
        for (const revadov *field : fieldsOf(w))
            QCOMPARE(scrollOf(field), QPoint());
    }

    void swatchesFollowEveryKindOfChange()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The left button paints transparent from the start: its marker.
        const QColor marker = swatchOf(ui(w).toolStripSplitButton1);
        // Compares the channels with a margin of 40 instead of one exact colour, so a different
        // shade of the marker still passes; on failure the colour's name is printed.
        QVERIFY2(marker.green() > marker.red() + 40, qPrintable(marker.name()));
        QCOMPARE(swatchOf(ui(w).toolStripSplitButton2), QColor(0, 0, 0));
        // The answer for the colour dialog that the click on the left swatch opens.
        editor.dialogs.colours = {QColor(255, 0, 0)};
        ui(w).toolStripSplitButton1->click();
        QCOMPARE(swatchOf(ui(w).toolStripSplitButton1), QColor(255, 0, 0));
        ui(w).toolStripComboBox2->setCurrentIndex(1); // half-transparent: the blue marker
        const QColor half = swatchOf(ui(w).toolStripSplitButton1);
        QVERIFY2(half.blue() > half.red() + 40, qPrintable(half.name()));
        ui(w).toolStripComboBox2->setCurrentIndex(3); // light, red by day and pale yellow at night
        ui(w).nachtToolStripMenuItem->trigger();
        // The light's night colour comes from its type: the side still holds red, which returns
        // once the scene is day again.
        QCOMPARE(swatchOf(ui(w).toolStripSplitButton1), QColor(252, 252, 168));
        ui(w).tagToolStripMenuItem->trigger();
        QCOMPARE(swatchOf(ui(w).toolStripSplitButton1), QColor(255, 0, 0));
        // The picker's value.
        put(w, 1, {{0, 0, 0x00102030}});
        ui(w).farbpipetteToolStripMenuItem1->trigger();
        // The right button sets the second side, so the picked colour has to appear on the second
        // swatch. At 500 % the point (2, 2) lies in pixel (0, 0).
        QTest::mouseClick(ui(w).revadov1->viewport(), Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(swatchOf(ui(w).toolStripSplitButton2), QColor(0x10, 0x20, 0x30));
    }

    void theTitleNamesTheFileAndMarksChanges()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const QString title = QStringLiteral("Zoom4-fähiger Fahrzeug/Landschaftseditor für Tramvik - Version 0.4.0");
        QCOMPARE(w.windowTitle(), title);
        // The left side paints transparent from the start, so a click on an empty field would
        // change no pixel. Red makes sure that the document changes.
        revadov::Select[0] = 0x00FF0000;
        QTest::mouseClick(ui(w).revadov1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        // Without a file name the star stands before the title; with one, as below, it follows the
        // name.
        QCOMPARE(w.windowTitle(), QStringLiteral("*") + title);
        editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tram.fz4 – ") + title);
        ui(w).textBox1->selectAll();
        QTest::keyClicks(ui(w).textBox1, QStringLiteral("neu"));
        QCOMPARE(w.windowTitle(), QStringLiteral("Tram.fz4* – ") + title);
        // Undoing a step made before the save takes the document away from what the file holds, so
        // the star has to stay.
        ui(w).rückgängigToolStripMenuItem->trigger(); // the click before saving
        QCOMPARE(w.windowTitle(), QStringLiteral("Tram.fz4* – ") + title);
        // The new document has neither a file nor changes, so both the name and the star must go.
        ui(w).landschaftToolStripMenuItem->trigger();
        QCOMPARE(w.windowTitle(), title);
        editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
        ui(w).ladenToolStripMenuItem->trigger();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tram.fz4 – ") + title);
    }

    void theDialogsOpenWhereTheUserWorks()
    {
        Workplace place;
        // A folder below the work folder, so that a remembered folder can be told from a default
        // one.
        QDir(place.workDir()).mkdir(QStringLiteral("Wagen"));
        const QString tram = QDir(place.work(QStringLiteral("Wagen"))).filePath(QStringLiteral("Tram.fz4"));
        {
            // The block ends the first editor before the second one starts on the same Workplace,
            // as a restart would.
            Editor editor;
            Form1 &w = editor.start();
            editor.dialogs.files = {tram};
            ui(w).speichernToolStripMenuItem->trigger();
            // Saving again: in the file's folder, with its name.
            ui(w).speichernToolStripMenuItem->trigger();
            // fileSetups records how each file dialog was set up, and its last entry belongs to
            // the save just made. The full path gives both the folder and the name.
            QCOMPARE(editor.dialogs.fileSetups.back().fileName, tram);
            // A new document starts in the folder last used.
            ui(w).landschaftToolStripMenuItem->trigger();
            ui(w).speichernToolStripMenuItem->trigger();
            // The folder of the last save stays, while the file's name gives way to the name for
            // an unsaved document.
            QCOMPARE(editor.dialogs.fileSetups.back().fileName,
                     QDir(place.work(QStringLiteral("Wagen"))).filePath(QStringLiteral("Unbenannt")));
            editor.close();
        }
        Editor again; // the folder is remembered across a restart
        Form1 &w = again.start();
        ui(w).ladenToolStripMenuItem->trigger();
        // The second editor has no file yet, so the folder can only come from the first one's
        // stored settings. The save dialog below must propose the same.
        QCOMPARE(again.dialogs.fileSetups.back().fileName,
                 QDir(place.work(QStringLiteral("Wagen"))).filePath(QStringLiteral("Unbenannt")));
        ui(w).speichernToolStripMenuItem->trigger();
        QCOMPARE(again.dialogs.fileSetups.back().fileName,
                 QDir(place.work(QStringLiteral("Wagen"))).filePath(QStringLiteral("Unbenannt")));
    }

    void keysSaveOpenAndChooseToolsButNotWhileTyping()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The shortcuts below are sent as key presses, and they reach the menu entries only while
        // the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // No file yet: Ctrl+S asks where, as Ctrl+Shift+S does.
        QCOMPARE(
            ui(w).speichernToolStripMenuItem->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_S)}));
        QCOMPARE(ui(w).ladenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        ui(w).revadov6->setFocus();
        QTest::keyClick(ui(w).revadov6, Qt::Key_S, Qt::ControlModifier);
        // The kind of the last dialog shown tells which entry the key reached.
        QCOMPARE(editor.dialogs.shown.back().kind, QStringLiteral("save"));
        QTest::keyClick(ui(w).revadov6, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor.dialogs.shown.back().kind, QStringLiteral("open"));

        // Freehand comes last on purpose: the tool is then neither Line nor Rectangle, so an L or
        // R that got through from the text box below would show as a change of tool.
        const std::pair<Qt::Key, Tool> keys[] = {
            {Qt::Key_L, Line}, {Qt::Key_R, Rectangle}, {Qt::Key_P, Picker}, {Qt::Key_F, Freehand}};
        for (auto [key, tool] : keys) {
            QTest::keyClick(ui(w).revadov6, key);
            QCOMPARE(revadov::Werkzeug, qint8(tool));
        }
        QVERIFY(ui(w).freiZeichnenToolStripMenuItem->isChecked());
        // Typed into the text box or a size field, the letters are text.
        ui(w).textBox1->setFocus();
        // Moves the cursor to the end, since the last check expects the typed letters at the end
        // of the text.
        ui(w).textBox1->moveCursor(QTextCursor::End);
        QTest::keyClicks(ui(w).textBox1, QStringLiteral("Lr"));
        ui(w).numericUpDown4->setFocus();
        // L is no digit, so the size field has no use for it; even then it must not choose the
        // line tool.
        QTest::keyClick(ui(w).numericUpDown4, Qt::Key_L);
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QVERIFY(ui(w).textBox1->toPlainText().endsWith(QStringLiteral("Lr")));
    }

    void theFourScenesShowTheirLooks_data()
    {
        // Each row names a scene's menu entry by its object name, the Tageszeit value it must set
        // and the colours shown by a pixel of type 0x61 and one of type 0x62.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("time");
        QTest::addColumn<QColor>("window61");
        QTest::addColumn<QColor>("window62");
        const QColor grey(56, 56, 56); // the night grey of (100, 150, 200)
        const QColor day(100, 150, 200);
        QTest::newRow("Tag") << "tagToolStripMenuItem" << 0 << day << day;
        // The two types are lit in turn: 0x61 only in the light dusk and 0x62 only in the strong
        // one. An unlit window shows the night grey.
        QTest::newRow("leichte Dämmerung") << "dämmerungToolStripMenuItem" << 1 << QColor(176, 144, 0) << grey;
        QTest::newRow("starke Dämmerung") << "starkeDämmerungToolStripMenuItem" << 2 << grey << QColor(176, 144, 0);
        QTest::newRow("Nacht") << "nachtToolStripMenuItem" << 3 << grey << grey;
    }
    void theFourScenesShowTheirLooks()
    {
        QFETCH(QString, entry);
        QFETCH(int, time);
        QFETCH(QColor, window61);
        QFETCH(QColor, window62);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The colour part 0x6496C8 is (100, 150, 200), the day colour in the table. The two pixels
        // differ only in their type.
        put(w, 6, {{1, 1, 0x616496C8}, {2, 1, 0x626496C8}});
        QAction *scene = w.findChild<QAction *>(entry);
        scene->trigger();
        QCOMPARE(revadov::Tageszeit, qint8(time));
        // The entries exclude one another: after the trigger only the chosen scene may be checked.
        for (QAction *a : ui(w).toolStripSplitButton3->menu()->actions())
            QCOMPARE(a->isChecked(), a == scene);
        QCOMPARE(centreOf(ui(w).revadov6, 1, 1), window61);
        QCOMPARE(centreOf(ui(w).revadov6, 2, 1), window62);
    }

    void theGridShowsBetweenThePixelsAtTheLargestZoomsOnly()
    {
        Workplace place;
        {
            Editor editor;
            Form1 &w = editor.start();
            // One white and one black pixel side by side, because the grid line takes its shade
            // from the pixel it crosses.
            put(w, 6, {{0, 0, 0x00FFFFFF}, {1, 0, 0x00000000}});
            QVERIFY(!ui(w).rasterToolStripMenuItem->isChecked());
            ui(w).toolStripMenuItem6->trigger(); // 1000 %
            // A menu zoom keeps the centre and may leave the field scrolled. Back at 0, pixel (0,
            // 0) covers the screen pixels 0 to 9 and (1, 0) the pixels 10 to 19 across.
            ui(w).revadov6->horizontalScrollBar()->setValue(0);
            ui(w).revadov6->verticalScrollBar()->setValue(0);
            const QImage without = ui(w).revadov6->shown();
            ui(w).rasterToolStripMenuItem->trigger();
            const QImage with = ui(w).revadov6->shown();
            // On the last screen pixel of each square: dark on the white pixel, light on the black one.
            QCOMPARE(with.pixel(9, 3), 0xFF505050u);
            QCOMPARE(with.pixel(19, 3), 0xFFB4B4B4u);
            QCOMPARE(with.pixel(4, 9), 0xFF505050u);
            QCOMPARE(with.pixel(4, 4), without.pixel(4, 4)); // inside the square: the pixel
            // surface() holds the pixels alone and shown() adds the grid, so turning the grid on
            // may change only the latter.
            QCOMPARE(ui(w).revadov6->surface(), without); // over the pixels, never in them
            ui(w).toolStripMenuItem5->trigger(); // 500 %: too small for a grid
            QCOMPARE(ui(w).revadov6->shown(), ui(w).revadov6->surface());
            editor.close();
        }
        Editor again;
        Form1 &w = again.start();
        // The grid was switched on in the first editor, so its check mark here comes from the
        // stored settings.
        QVERIFY(ui(w).rasterToolStripMenuItem->isChecked());
    }

    void sizePlaceZoomAndSceneAreRemembered()
    {
        Workplace place;
        {
            // Everything is changed away from its start value, so the second editor cannot pass by
            // simply starting with its defaults.
            Editor editor;
            Form1 &w = editor.start();
            w.resize(760, 560); // within the offscreen screen
            ui(w).toolStripMenuItem6->trigger();
            ui(w).starkeDämmerungToolStripMenuItem->trigger();
            editor.close();
        }
        Editor again;
        Form1 &w = again.start();
        QCOMPARE(w.size(), QSize(760, 560));
        QCOMPARE(revadov::zoom(), qint8(10));
        QVERIFY(ui(w).toolStripMenuItem6->isChecked());
        QCOMPARE(revadov::Tageszeit, qint8(Dusk2));
        QVERIFY(ui(w).starkeDämmerungToolStripMenuItem->isChecked());
    }

    void storedValuesTheWindowCannotShowAreIgnored()
    {
        Workplace place;
        {
            // The block destroys the QSettings object before the editor starts; its destructor
            // writes pending values out, so the editor finds them.
            const std::unique_ptr<QSettings> store = place.store();
            store->setValue(QStringLiteral("Geometry"), QByteArray("no geometry"));
            // 7 is not one of the zoom levels and 9 is no scene, so the window must fall back to
            // 500 % and to day instead of taking the numbers as they are.
            store->setValue(QStringLiteral("Zoom"), 7);
            store->setValue(QStringLiteral("Scene"), 9);
            store->setValue(QStringLiteral("Folder"), place.work(QStringLiteral("fehlt")));
        }
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(w.size(), Q3V::core::StartClientSize);
        QCOMPARE(revadov::zoom(), qint8(5));
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        ui(w).ladenToolStripMenuItem->trigger();
        // The stored folder was not created, so the dialog gets the bare name without a path.
        QCOMPARE(editor.dialogs.fileSetups.back().fileName, QStringLiteral("Unbenannt"));
    }

    void thePixelUnderThePointerIsShownWhereThereIsRoom()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // A larger window than at the start, so that the status bar has room for the text about
        // the pixel.
        w.resize(900, 600);
        QCoreApplication::processEvents();
        put(w, 6, {{3, 4, 0x50010203}});
        // At 500 % this is the point (17, 22), the middle of the square of pixel (3, 4).
        QTest::mouseMove(ui(w).revadov6->viewport(), QPoint(5 * 3 + 2, 5 * 4 + 2));
        QCOMPARE(ui(w).pixelUnderPointer->toolTip(), QStringLiteral("3, 4: ") + WindowProbe::LangFarbtyp(w)[3]);
        QVERIFY(ui(w).pixelUnderPointer->text().startsWith(QStringLiteral("3, 4")));
        ui(w).numericUpDown4->setValue(40); // 200 pixels of the field's 297
        // The grid ends at 40 * 5 = 200 pixels, so x = 250 is inside the field but over no pixel,
        // and the old text has to be cleared.
        QTest::mouseMove(ui(w).revadov6->viewport(), QPoint(250, 10)); // beyond the grid
        QCOMPARE(ui(w).pixelUnderPointer->text(), QString());
    }
};

// Supplies a main() that creates the application object and runs the slots. The include after it
// brings in the moc output that a Q_OBJECT class declared in a source file needs.
QTEST_MAIN(tst_Form1View)
#include "tst_form1_view.moc"
