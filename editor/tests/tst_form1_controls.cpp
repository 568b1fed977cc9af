// Sizes, zoom, new documents, and the colour, pixel-type, tool and scene
// controls, through the real window.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"
#include "editor/tests/FileSystemFixture.h"

#include "editor/core/LanguageFile.h"
#include "editor/core/SizeRule.h"

#include <QElapsedTimer>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

// Tool, zoom, time of day and the two button values are static members of revadov, so they outlast
// a single editor. Each test builds a new Workplace and Editor, and many expect the starting
// values without setting them, which holds only as long as a start resets them.
class tst_Form1Controls : public QObject
{
    Q_OBJECT

private slots:
    // ---- Sizes, zoom, new documents -----------------------------------------

    void growingSize3KeepsPixelsAndAddsTransparentRows()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PixelGrid painted(144, 50, Transparent);
        // A grid is indexed by column, then row. This is column 10 in row 49, the bottom row of
        // 50, right beside the rows to be added.
        painted[10][49] = 0x00FF0000;
        put(w, 6, painted);
        ui(w).numericUpDown3->setValue(54);
        QCOMPARE(gridOf(ui(w).revadov6), QSize(144, 54));
        // Size 3 is the height of both large fields, so field 1 must follow although nothing was
        // painted there.
        QCOMPARE(gridOf(ui(w).revadov1), QSize(144, 54));
        // The pixel keeps its row number, which shows that rows are added at the bottom and not
        // above the picture.
        QCOMPARE(ui(w).revadov6->pixel(10, 49), 0x00FF0000);
        QCOMPARE(ui(w).revadov6->pixel(10, 0), Transparent);
        // New rows are empty, as in a new document, not black.
        for (int row = 50; row < 54; ++row)
            QCOMPARE(ui(w).revadov6->pixel(0, row), Transparent);
        QCOMPARE(ui(w).label6->text(),
                 QStringLiteral("px = ") + mm(54) + QStringLiteral(" mm Höhe der großen Bilder (Landschaft: Breite)"));
        QCOMPARE(ui(w).label5->text(),
                 QStringLiteral("px = ") + mm(144) + QStringLiteral(" mm Breite der großen Bilder"));
    }

    // An odd width has no exact half and is rounded to the even neighbour: 145 / 2 = 72.5 gives
    // 72, while 147 / 2 = 73.5 gives 74. Always rounding up or always rounding down would fail one
    // of the two rows.
    void size4SetsTheWidthOfTwoFieldsAndHalfTheHeightOfTwo_data()
    {
        QTest::addColumn<int>("size4");
        QTest::addColumn<int>("half");
        QTest::newRow("140") << 140 << 70;
        QTest::newRow("145 typed") << 145 << 72;
        QTest::newRow("147 typed") << 147 << 74;
    }
    void size4SetsTheWidthOfTwoFieldsAndHalfTheHeightOfTwo()
    {
        QFETCH(int, size4);
        QFETCH(int, half);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).numericUpDown4->setValue(size4);
        QCOMPARE(gridOf(ui(w).revadov6), QSize(size4, 50));
        QCOMPARE(gridOf(ui(w).revadov1), QSize(size4, 50));
        QCOMPARE(gridOf(ui(w).revadov2), QSize(16, half));
        QCOMPARE(gridOf(ui(w).revadov4), QSize(16, half));
        // Field 3 takes neither its width nor its height from size 4 and must stay as it was at
        // the start.
        QCOMPARE(gridOf(ui(w).revadov3), QSize(16, 36));
    }

    void aTypedSizeTakesEffectWhenComplete()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PixelGrid painted(144, 50, Transparent);
        // Column 120 lies beyond 100. Were the field resized to 100 while 1000 is being typed,
        // this pixel would be cut off and would not return when the field grew again.
        painted[120][3] = 0x00FF0000;
        put(w, 6, painted);
        // Selected so that the typed digits replace the old number instead of being added to it.
        ui(w).numericUpDown4->selectAll();
        QTest::keyClicks(ui(w).numericUpDown4, QStringLiteral("1000"));
        QCOMPARE(gridOf(ui(w).revadov6), QSize(144, 50)); // nothing yet, not even 100 on the way
        // Return completes the entry; only now do the fields follow.
        QTest::keyClick(ui(w).numericUpDown4, Qt::Key_Return);
        QCOMPARE(ui(w).numericUpDown4->value(), 1000);
        QCOMPARE(gridOf(ui(w).revadov6), QSize(1000, 50));
        QCOMPARE(ui(w).revadov6->pixel(120, 3), 0x00FF0000);
    }

    // In a landscape, size 3 is the width and size 4 the height, the other way round from a
    // vehicle's large fields: 40 and 200 give a grid of 40 × 200. Sizes 1 and 2 must have no
    // effect there, not even on fields that are hidden.
    void landscapeSizesShapeTheOneField()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).landschaftToolStripMenuItem->trigger();
        ui(w).numericUpDown3->setValue(40);
        ui(w).numericUpDown4->setValue(200);
        QCOMPARE(gridOf(ui(w).revadov1), QSize(40, 200));
        // Taken after sizes 3 and 4 were set, so the comparison below sees only what sizes 1 and 2
        // do.
        const QSize hidden = gridOf(ui(w).revadov6);
        ui(w).numericUpDown1->setValue(20);
        ui(w).numericUpDown2->setValue(12);
        QCOMPARE(gridOf(ui(w).revadov1), QSize(40, 200));
        QCOMPARE(gridOf(ui(w).revadov6), hidden);
        QCOMPARE(ui(w).label7->text(), QStringLiteral("wird bei Landschaften nicht verwendet"));
    }

    void zoomEntriesCheckThemselvesAndRescale()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripMenuItem7->trigger();
        // Exactly one entry of the menu may be checked, the one that was triggered.
        for (QAction *entry : ui(w).toolStripDropDownButton1->menu()->actions())
            QCOMPARE(entry->isChecked(), entry == ui(w).toolStripMenuItem7);
        QCOMPARE(revadov::zoom(), qint8(20));
        // The extent is zoom times cells plus one more pixel: 20 * 144 + 1 = 2881 wide and 20 * 50
        // + 1 = 1001 high.
        QCOMPARE(ui(w).revadov6->scrollExtent(), QSize(20 * 144 + 1, 20 * 50 + 1));
        QCOMPARE(ui(w).revadov3->scrollExtent(), QSize(20 * 16 + 1, 20 * 36 + 1));
        // Triggering a checkable action that is already checked would by itself switch it off,
        // leaving the menu with no zoom marked.
        ui(w).toolStripMenuItem7->trigger(); // the checked entry again
        QVERIFY(ui(w).toolStripMenuItem7->isChecked());
        ui(w).toolStripMenuItem2->trigger();
        QCOMPARE(revadov::zoom(), qint8(1));
        QVERIFY(!ui(w).toolStripMenuItem7->isChecked());
        QCOMPARE(ui(w).revadov1->scrollExtent(), QSize(145, 51));
    }

    void newLandscapeShowsOneDockedField()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).landschaftToolStripMenuItem->trigger();
        QVERIFY(!revadov::Fahrzeug);
        QVERIFY(ui(w).revadov1->isVisible());
        for (revadov *f : {ui(w).revadov2, ui(w).revadov3, ui(w).revadov4, ui(w).revadov5, ui(w).revadov6})
            QVERIFY(!f->isVisible());
        // Position and size in window pixels: the one field begins at the left edge, 24 pixels
        // down, and fills the area left to it.
        QCOMPARE(ui(w).revadov1->mapTo(&w, QPoint(0, 0)), QPoint(0, 24));
        QCOMPARE(ui(w).revadov1->size(), QSize(297, 149));
        QCOMPARE(gridOf(ui(w).revadov1), QSize(50, 50));
        QCOMPARE(ui(w).revadov1->grid(), PixelGrid(50, 50, Transparent));
        // The minimum must drop to 0 first, because a spin box raises any smaller value to its
        // minimum and could not show the 0 expected below.
        QCOMPARE(ui(w).numericUpDown1->minimum(), 0);
        QCOMPARE(ui(w).numericUpDown2->minimum(), 0);
        QCOMPARE(ui(w).numericUpDown1->value(), 0);
        QCOMPARE(ui(w).numericUpDown4->value(), 50);
    }

    // Goes through a landscape and back, so visibility, position, grid sizes and the limits of the
    // size boxes all have to be restored. The small fields come out as 36 × 28 here, not as the 16
    // × 36 they have right after a start.
    void newVehicleAfterALandscapeRestoresAllSix()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).landschaftToolStripMenuItem->trigger();
        // Fills the field, so that the empty grid expected further down proves that the old
        // picture was dropped and not just resized.
        put(w, 1, PixelGrid(50, 50, 0x00123456));
        ui(w).fahrzeugToolStripMenuItem->trigger();
        QVERIFY(revadov::Fahrzeug);
        for (revadov *f : fieldsOf(w))
            QVERIFY(f->isVisible());
        QCOMPARE(ui(w).revadov1->mapTo(&w, QPoint(0, 0)), QPoint(4, 183));
        QCOMPARE(gridOf(ui(w).revadov6), QSize(144, 50));
        QCOMPARE(gridOf(ui(w).revadov1), QSize(144, 50));
        // The height is half of the large fields' width, 144 / 2 = 72; the width of 36 is size 2.
        QCOMPARE(gridOf(ui(w).revadov2), QSize(36, 72));
        QCOMPARE(gridOf(ui(w).revadov4), QSize(36, 72));
        // Width 36 from size 2, height 28 from size 1.
        QCOMPARE(gridOf(ui(w).revadov3), QSize(36, 28));
        QCOMPARE(gridOf(ui(w).revadov5), QSize(36, 28));
        QCOMPARE(ui(w).revadov1->grid(), PixelGrid(144, 50, Transparent));
        QCOMPARE(ui(w).numericUpDown1->minimum(), 8);
        QCOMPARE(ui(w).numericUpDown2->minimum(), 16);
        QCOMPARE(ui(w).numericUpDown1->value(), 28);
        QCOMPARE(ui(w).numericUpDown2->value(), 36);
    }

    // In a landscape sizes 1 and 2 are 0, and the way back changes the size boxes one after
    // another. A field resized in between from a box still at 0 would have no cells left, so the
    // sizes are watched at every step and not only at the end.
    void noFieldEverShrinksToNothingOnTheWayToAVehicle()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).landschaftToolStripMenuItem->trigger();
        // Watch every field's size whenever a size value changes during "Neu" → "Fahrzeug".
        int smallest = 1 << 20;
        auto watch = [&] {
            for (revadov *f : fieldsOf(w))
                smallest = std::min({smallest, f->gridWidth(), f->gridHeight()});
        };
        for (QSpinBox *size : {ui(w).numericUpDown1, ui(w).numericUpDown2, ui(w).numericUpDown3, ui(w).numericUpDown4})
            QObject::connect(size, &QSpinBox::valueChanged, &w, watch);
        ui(w).fahrzeugToolStripMenuItem->trigger();
        // 8 is the lower of the two minimums a vehicle sets for sizes 1 and 2.
        QVERIFY(smallest >= 8);
        // Started afresh, so that the next check covers the finished document only, without the
        // sizes met on the way.
        smallest = 1 << 20;
        watch();
        QCOMPARE(smallest, 28); // 36 × 28 for revadov3 and revadov5
    }

    void newDocumentsKeepToolColourTimeTextAndZoom()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripMenuItem6->trigger();
        ui(w).rechteckToolStripMenuItem1->trigger();
        ui(w).nachtToolStripMenuItem->trigger();
        // Two different types and colours, so that a swap of the sides or a loss of the type byte
        // would show.
        revadov::Select = {0x00010203, 0x50040506};
        ui(w).textBox1->setText(QStringLiteral("Tram 7"));
        // The landscape comes first, so the second command also crosses from one kind of document
        // to the other.
        for (QAction *command : {ui(w).landschaftToolStripMenuItem, ui(w).fahrzeugToolStripMenuItem}) {
            command->trigger();
            QCOMPARE(revadov::zoom(), qint8(10));
            QCOMPARE(revadov::Werkzeug, qint8(Rectangle));
            QCOMPARE(revadov::Tageszeit, qint8(Night));
            QCOMPARE(revadov::Select[0], 0x00010203);
            QCOMPARE(revadov::Select[1], 0x50040506);
            QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("Tram 7"));
        }
    }

    // ---- Colours and pixel types -------------------------------------------

    void colourOfATransparentSideBecomesNormal()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Transparent"));
        QCOMPARE(revadov::Select[0], Transparent);
        editor.dialogs.colours = {QColor(255, 0, 0)};
        ui(w).toolStripSplitButton1->click();
        // The dialog is preset with the lower three bytes of the value, even of a special one:
        // Transparent is 0x80000001, which gives red 0, green 0, blue 1.
        QCOMPARE(editor.dialogs.colourPresets.back(), QColor(0, 0, 1));
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QStringLiteral("Normal"));
        QCOMPARE(revadov::Select[0], 0x00FF0000);
        QCOMPARE(WindowProbe::colorDialog1(w), QColor(255, 0, 0));
    }

    void colourKeepsAnOrdinaryType()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Sets type 0x61 directly, past the combo box. The box's text is read only afterwards and
        // must be the same after the dialog.
        revadov::Select[0] = 0x61010203;
        const QString shown = ui(w).toolStripComboBox2->currentText();
        editor.dialogs.colours = {QColor(0, 0, 255)};
        ui(w).farbeWählenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.colourPresets.back(), QColor(1, 2, 3));
        // Only the lower three bytes are replaced: 0x61010203 with blue becomes 0x610000FF.
        QCOMPARE(revadov::Select[0], 0x610000FF);
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), shown);
    }

    void aCancelledColourChangesNothing()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        revadov::Select[1] = 0x50101010;
        // No colour was queued for the dialog, which here counts as cancelling.
        ui(w).toolStripMenuItem1->trigger(); // "Farbe wählen" on the right: cancelled
        QCOMPARE(revadov::Select[1], 0x50101010);
        // The dialog keeps the colour it was preset with.
        QCOMPARE(WindowProbe::colorDialog1(w), QColor(16, 16, 16));
    }

    // Each side remembers its last ordinary colour apart from its current value. That is how a
    // colour survives a detour through a special value, which has no room for it, and why the two
    // sides cannot take each other's colour.
    void aSideKeepsItsOwnColourWhenItsTypeChanges()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Right after start, picking the entry already shown changes nothing.
        ui(w).toolStripComboBox2->setCurrentIndex(0);
        QCOMPARE(revadov::Select[0], Transparent);
        // Before any colour was chosen a side's colour is black.
        ui(w).toolStripComboBox3->setCurrentIndex(8);
        QCOMPARE(revadov::Select[1], 0x64000000);

        // Handed out in order: red to the left button, blue to the right.
        editor.dialogs.colours = {QColor(255, 0, 0), QColor(0, 0, 255)};
        ui(w).toolStripSplitButton1->click();
        ui(w).toolStripSplitButton2->click();
        QCOMPARE(revadov::Select[1], 0x640000FF);
        ui(w).toolStripComboBox2->setCurrentIndex(3);
        QCOMPARE(revadov::Select[0], 0x50FF0000); // the left side's red, not the blue confirmed last
        // Position 1 replaces the whole value, so from here on the red is held only in the side's
        // memory.
        ui(w).toolStripComboBox2->setCurrentIndex(1);
        QCOMPARE(revadov::Select[0], HalfTransparent);
        ui(w).toolStripComboBox2->setCurrentIndex(3);
        QCOMPARE(revadov::Select[0], 0x50FF0000); // the red comes back after a special value
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Fenster"));
        QCOMPARE(revadov::Select[0], 0x50FF0000); // matches no entry
    }

    // Positions 0 and 1 are whole special values; from 2 on the position gives only the top byte
    // and 010203 stays below it.
    void everyPositionSelectsItsType()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        editor.dialogs.colours = {QColor(1, 2, 3)};
        // Gives the right side a colour whose three bytes differ, so that a mixed-up channel would
        // show in the values below.
        ui(w).toolStripSplitButton2->click();
        // Indexed by position in the combo box. Unsigned, because 0x80000001 does not fit into a
        // signed 32-bit integer; the value under test is converted to match.
        const quint32 expected[] = {0x80000001, 0x80000002, 0x00010203, 0x50010203, 0x51010203, 0x60010203,
                                    0x61010203, 0x62010203, 0x64010203, 0x65010203, 0x66010203};
        // Runs downwards from 10, so the box, which shows position 2 after the colour was chosen,
        // changes at each step.
        for (int k = 10; k >= 0; --k) {
            ui(w).toolStripComboBox3->setCurrentIndex(k);
            QCOMPARE(quint32(revadov::Select[1]), expected[k]);
        }
    }

    // ---- Tools, Ctrl, scene -------------------------------------------------

    void toolEntriesSetToolTextAndChecks_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("status");
        QTest::newRow("freehand") << "freiZeichnenToolStripMenuItem" << 0 << "Werkzeug: Frei zeichnen";
        QTest::newRow("rectangle") << "rechteckToolStripMenuItem1" << 2 << "Werkzeug: Rechteck";
        QTest::newRow("line") << "linieToolStripMenuItem1" << 3 << "Werkzeug: Linie";
        QTest::newRow("picker") << "farbpipetteToolStripMenuItem1" << 4 << "Werkzeug: Farbpipette";
    }
    void toolEntriesSetToolTextAndChecks()
    {
        QFETCH(QString, entry);
        QFETCH(int, tool);
        QFETCH(QString, status);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Begins from the line tool, so the other rows have to uncheck it. In the "line" row the
        // entry is triggered twice and must stay checked.
        ui(w).linieToolStripMenuItem1->trigger();
        // The object name from the row is also the name in the form; a renamed action would give a
        // null pointer here.
        QAction *chosen = w.findChild<QAction *>(entry);
        chosen->trigger();
        QCOMPARE(revadov::Werkzeug, qint8(tool));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), status);
        for (QAction *a : {ui(w).farbpipetteToolStripMenuItem1, ui(w).linieToolStripMenuItem1,
                           ui(w).rechteckToolStripMenuItem1, ui(w).freiZeichnenToolStripMenuItem})
            QCOMPARE(a->isChecked(), a == chosen);
    }

    // While Ctrl is held the picker replaces the tool, but the menu keeps its check mark. On
    // release the tool is taken from that mark, so line must come back and not freehand.
    void ctrlPicksWhileHeldThenTheCheckedToolAgain()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).linieToolStripMenuItem1->trigger();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        // The last argument marks an automatic repeat, as a held key sends it.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, QString(), true);
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
        QApplication::sendEvent(ui(w).revadov2, &press);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Farbpipette"));
        // Changed behind the window's back, so that the next check shows that a repeated press
        // sets the picker again.
        revadov::Werkzeug = Line;
        QApplication::sendEvent(ui(w).revadov2, &repeat);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        // On some systems a held key sends repeated releases too. They must not end the picking,
        // since the key is still down.
        QApplication::sendEvent(ui(w).revadov2, &repeatRelease);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        // Only the real release restores the tool.
        QApplication::sendEvent(ui(w).revadov2, &release);
        QCOMPARE(revadov::Werkzeug, qint8(Line));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Linie"));
        QVERIFY(ui(w).linieToolStripMenuItem1->isChecked());
        QVERIFY(!ui(w).freiZeichnenToolStripMenuItem->isChecked());
    }

    // If the release goes to another window, this one never sees it. Losing the keyboard must end
    // the picking too, or the picker would stay on with no key held.
    void ctrlPickingEndsWhenTheWindowLosesTheKeyboard()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).rechteckToolStripMenuItem1->trigger();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QApplication::sendEvent(ui(w).revadov2, &press);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        // Ctrl+S opens a dialog, which takes the release of Ctrl.
        QEvent away(QEvent::WindowDeactivate);
        // Sent to the window itself, not to a field as the key was.
        QApplication::sendEvent(&w, &away);
        QCOMPARE(revadov::Werkzeug, qint8(Rectangle));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Rechteck"));
    }

    void ctrlOnAFieldPicksWithTheMouse()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PixelGrid grid(144, 50, Transparent);
        grid[2][2] = 0x66ABCDEF;
        put(w, 6, grid);
        QTest::keyPress(ui(w).revadov6, Qt::Key_Control);
        // At a zoom of 5, cell 2 covers pixels 10 to 14, so 12, 12 is the middle of the painted
        // cell.
        QTest::mouseClick(ui(w).revadov6->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(12, 12));
        QTest::keyRelease(ui(w).revadov6, Qt::Key_Control);
        QCOMPARE(revadov::Select[0], 0x66ABCDEF);
        // With Ctrl released the same button draws again, now with the value just picked; 2, 2
        // falls into cell 0, 0.
        QTest::mouseClick(ui(w).revadov1->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(ui(w).revadov1->pixel(0, 0), 0x66ABCDEF);
    }

    // Night changes only how a value is drawn. White darkens to 95, while a pixel of type 0x51,
    // black in its lower bytes, shines in a night colour of its own.
    void nightAndDayRepaintTheFields()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PixelGrid grid(16, 36, 0x00FFFFFF);
        // Column 1, row 0: the right-hand neighbour of the plain white cell checked first.
        grid[1][0] = 0x51000000;
        put(w, 3, grid);
        QCOMPARE(centreOf(ui(w).revadov3, 0, 0), QColor(255, 255, 255));
        ui(w).nachtToolStripMenuItem->trigger();
        QCOMPARE(revadov::Tageszeit, qint8(Night));
        QCOMPARE(centreOf(ui(w).revadov3, 0, 0), QColor(95, 95, 95));
        QCOMPARE(centreOf(ui(w).revadov3, 1, 0), QColor(252, 48, 20));
        QVERIFY(ui(w).nachtToolStripMenuItem->isChecked());
        QVERIFY(!ui(w).tagToolStripMenuItem->isChecked());
        ui(w).tagToolStripMenuItem->trigger();
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        // White is back at its full 255, so the night view has not written to the stored pixels.
        QCOMPARE(centreOf(ui(w).revadov3, 0, 0), QColor(255, 255, 255));
        QVERIFY(!ui(w).nachtToolStripMenuItem->isChecked());
        QVERIFY(ui(w).tagToolStripMenuItem->isChecked());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(tst_Form1Controls)
#include "tst_form1_controls.moc"
