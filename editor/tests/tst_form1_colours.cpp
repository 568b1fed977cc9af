// The document's colours beside the tabs, taken for either colour button by a
// click, and the two buttons' values kept across starts.
#include "editor/tests/EditorFixture.h"

#include "editor/ColourStrip.h"

using namespace Q3VTest;
using Q3V::ColourStrip;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The top byte is the pixel type, the other three are red, green and blue: C8, 28 and 1E give type
// 0 with 200, 40 and 30.
constexpr qint32 Red = 0x00C8281E;
constexpr qint32 Blue = 0x644A6A8A; // a window, neon all night
// Type byte 0x70 has no name in the type list, so its tool tip falls back to the byte itself.
constexpr qint32 Unlisted = 0x70102030;

// Finds the button, strip and hint by object name, so renaming one of them in the window stops the
// tests here. The pointers are borrowed; the window must outlive this object.
struct Colours
{
    explicit Colours(const Form1 &window)
        : button(window.findChild<QToolButton *>(QStringLiteral("farbenToolStripDropDownButton")))
        , strip(window.findChild<ColourStrip *>(QStringLiteral("farbenStrip")))
        , hint(window.findChild<QLabel *>(QStringLiteral("farbenHinweis")))
    {
        // qFatal ends the whole program, so the tests use the three pointers without checking
        // them.
        if (!button || !strip || !hint)
            qFatal("no document colours");
    }
    // Opened as a click on the button opens it, without waiting for it to close.
    void open() const
    {
        button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
        // A failed check leaves only this helper, not the test that called it; the test is marked
        // as failed but runs on.
        QTRY_VERIFY(button->menu()->isVisible());
    }
    // Copied into a list so that QCOMPARE can hold it against a literal list.
    QList<qint32> values() const { return {strip->values().begin(), strip->values().end()}; }

    QToolButton *button;
    ColourStrip *strip;
    QLabel *hint;
};

// Clicks the middle of a cell, so rounding at the cell's edges plays no part. At a zoom of 5,
// column 2 gives x = 5 * 2 + 2 = 12. The click goes to the viewport, which is where a scroll area
// takes its mouse events.
void pick(revadov *field, int column, int row, Qt::MouseButton button)
{
    const int z = revadov::zoom();
    QTest::mouseClick(field->viewport(), button, {}, QPoint(z * column + z / 2, z * row + z / 2));
}

} // namespace

// Each test starts its own editor, but revadov::Select is static and outlives it. The tests
// therefore count on a start setting both values again: one test leaves Red on the left, and the
// next expects Transparent there.
class tst_Form1Colours : public QObject
{
    Q_OBJECT

private slots:
    void theStripShowsTheDocumentsColoursAsItOpens()
    {
        // Declared before the editor, so it is destroyed after it and the store is still there
        // while the editor goes down.
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const Colours colours(w);
        QCOMPARE(colours.button->text(), QStringLiteral("Farben des Dokuments"));
        colours.open();
        QCOMPARE(colours.values(), QList<qint32>());
        QCOMPARE(colours.hint->text(), QStringLiteral("Das Dokument hat noch keine Farben."));
        colours.button->menu()->close();

        // Red lies in three pixels over two fields and must be listed once. HalfTransparent is a
        // special value without a colour and must not be listed at all.
        put(w, 6, {{0, 0, Blue}, {1, 0, Red}, {2, 0, Red}, {3, 0, HalfTransparent}});
        put(w, 1, {{0, 0, Unlisted}, {1, 0, Red}});
        colours.open();
        QCOMPARE(colours.values(), (QList<qint32>{Red, Blue, Unlisted}));
        QCOMPARE(colours.hint->text(), QStringLiteral("Linksklick: Farbe links\nRechtsklick: Farbe rechts"));
        QVERIFY(colours.strip->swatch(2)->isVisible());
        // With three values, swatches 0 to 2 are shown; the fourth exists but stays hidden.
        QVERIFY(!colours.strip->swatch(3)->isVisible());
        QCOMPARE(colours.strip->swatch(0)->toolTip(), QStringLiteral("Normal: Rot 200, Grün 40, Blau 30"));
        QCOMPARE(colours.strip->swatch(1)->toolTip(),
                 QStringLiteral("Fenster (nachts neon): Rot 74, Grün 106, Blau 138"));
        QCOMPARE(colours.strip->swatch(2)->toolTip(), QStringLiteral("0x70: Rot 16, Grün 32, Blau 48"));
        // Drawn as the field draws the value.
        QCOMPARE(colours.strip->swatch(1)->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 revadov::swatch(Blue, 16));
        colours.button->menu()->close();

        // What the document holds when it opens again, after an undo and in English.
        w.document().undo();
        ui(w).toolStripComboBox1->setEditText(QStringLiteral("English"));
        colours.open();
        QCOMPARE(colours.values(), (QList<qint32>{Red, Blue}));
        QCOMPARE(colours.button->text(), QStringLiteral("Document colours"));
        // The type's name comes from the window's language table, where entry 8 belongs to type
        // 0x64.
        QCOMPARE(colours.strip->swatch(1)->toolTip(),
                 WindowProbe::LangFarbtyp(w)[8] + QStringLiteral(": red 74, green 106, blue 138"));
        colours.button->menu()->close();
        ui(w).fahrzeugToolStripMenuItem->trigger(); // "Neu"
        colours.open();
        QCOMPARE(colours.values(), QList<qint32>());
    }

    void aLeftClickTakesAColourForTheLeftButtonARightClickForTheRight()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const Colours colours(w);
        // Puts Red at swatch 0 and Blue at swatch 1; the clicks below rely on these positions.
        put(w, 6, {{0, 0, Red}, {1, 0, Red}, {2, 0, Blue}});
        colours.open();
        QTest::mouseClick(colours.strip->swatch(1), Qt::RightButton);
        // Select[0] is the left button's value and Select[1] the right's. A click must change its
        // own side only, so the other is checked as well.
        QCOMPARE(revadov::Select[1], Blue);
        QCOMPARE(revadov::Select[0], Transparent);
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[8]);
        // Picking closes the menu, though perhaps not at once, hence the waiting check before it
        // is opened again.
        QTRY_VERIFY(!colours.button->menu()->isVisible());
        colours.open();
        QTest::mouseClick(colours.strip->swatch(0), Qt::LeftButton);
        QCOMPARE(revadov::Select[0], Red);
        QCOMPARE(revadov::Select[1], Blue);
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QStringLiteral("Normal"));
        // The button's swatch follows, and the side keeps the colour through a special type.
        QCOMPARE(ui(w).toolStripSplitButton1->icon().pixmap(10).toImage().pixelColor(5, 5), QColor(200, 40, 30));
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Transparent"));
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Normal"));
        QCOMPARE(revadov::Select[0], Red);

        // The middle button takes nothing, and the menu stays.
        colours.open();
        QTest::mouseClick(colours.strip->swatch(1), Qt::MiddleButton);
        QCOMPARE(revadov::Select[0], Red);
        QVERIFY(colours.button->menu()->isVisible());
    }

    // Killed, not closed: each change is written once it rests, whichever way it came.
    void theButtonsValuesAreKeptAcrossStarts()
    {
        // Shared by all three editors below, so each start reads what the one before it left in
        // the store.
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            // On a first start the values the editor always starts with.
            QCOMPARE(revadov::Select[0], Transparent);
            QCOMPARE(revadov::Select[1], 0);
            // Starting alone must write nothing; the key appears only after a change.
            QVERIFY(!place.store()->contains(QStringLiteral("LeftValue")));
            put(w, 6, {{0, 0, Red}, {1, 0, Blue}});
            const Colours colours(w);
            colours.open();
            QTest::mouseClick(colours.strip->swatch(1), Qt::LeftButton);
            // Stored as eight hexadecimal digits in capitals, type byte first and without 0x.
            // Writing is delayed, so the check polls for up to ten seconds.
            QTRY_COMPARE_WITH_TIMEOUT(place.store()->value(QStringLiteral("LeftValue")).toString(),
                                      QStringLiteral("644A6A8A"), 10000);
            ui(w).farbpipetteToolStripMenuItem1->trigger();
            // The second way to a value: the picker tool takes Red from pixel 0, 0 for the right
            // side.
            pick(ui(w).revadov6, 0, 0, Qt::RightButton);
            QTRY_COMPARE_WITH_TIMEOUT(place.store()->value(QStringLiteral("RightValue")).toString(),
                                      QStringLiteral("00C8281E"), 10000);
            // The third way: entry 3 is type 0x50, so only the top byte changes and C8281E stays.
            ui(w).toolStripComboBox3->setEditText(WindowProbe::LangFarbtyp(w)[3]);
            QTRY_COMPARE_WITH_TIMEOUT(place.store()->value(QStringLiteral("RightValue")).toString(),
                                      QStringLiteral("50C8281E"), 10000);
            // Destroys the window without closing it, so nothing that runs on closing can have
            // saved the values.
            first.window.reset();
        }
        {
            Editor second;
            Form1 &w = second.start();
            QCOMPARE(revadov::Select[0], Blue);
            QCOMPARE(revadov::Select[1], 0x50C8281E);
            QCOMPARE(ui(w).toolStripComboBox2->currentText(), WindowProbe::LangFarbtyp(w)[8]);
            QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[3]);
            second.dialogs.colours = {QColor(1, 2, 3)};
            ui(w).toolStripSplitButton1->click(); // "Farbe wählen" keeps the side's type
            // Closes before the delay can be relied on. The new value must be in the store right
            // afterwards, so the next check does not wait.
            second.close();
        }
        QCOMPARE(place.store()->value(QStringLiteral("LeftValue")).toString(), QStringLiteral("64010203"));
        Editor third;
        third.start();
        QCOMPARE(revadov::Select[0], 0x64010203);
        QCOMPARE(revadov::Select[1], 0x50C8281E);
    }

    // Stored text and the value expected on the left. Accepted are one to eight hexadecimal digits
    // whose type a button can have. "080000002" is the same number as the accepted "80000002" and
    // fails for its length alone.
    void aStoredValueNoButtonCouldHaveIsPassedOver_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint32>("left");
        QTest::newRow("half-transparent") << "80000002" << HalfTransparent;
        QTest::newRow("short, in small letters") << "ff" << qint32(0x000000FF);
        QTest::newRow("a type of the picker's only") << "F0123456" << qint32(0xF0123456u);
        QTest::newRow("no file holds it") << "C0123456" << Transparent;
        QTest::newRow("nine digits") << "080000002" << Transparent;
        QTest::newRow("with 0x") << "0x10" << Transparent;
        QTest::newRow("a space") << "10 " << Transparent;
        QTest::newRow("a sign") << "-1" << Transparent;
        QTest::newRow("no number") << "rot" << Transparent;
        QTest::newRow("empty") << "" << Transparent;
    }
    void aStoredValueNoButtonCouldHaveIsPassedOver()
    {
        QFETCH(QString, stored);
        QFETCH(qint32, left);
        Workplace place;
        // The store is filled before the editor starts, since the values are read at the start.
        place.store()->setValue(QStringLiteral("LeftValue"), stored);
        place.store()->setValue(QStringLiteral("RightValue"), stored);
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(revadov::Select[0], left);
        // The sides fall back differently: left to Transparent, right to 0. Transparent can stand
        // for "passed over" because no accepted row expects it.
        QCOMPARE(revadov::Select[1], left == Transparent ? 0 : left);
        QCOMPARE(ui(w).toolStripComboBox2->currentIndex(), positionOfValue(left));
        // Nothing told: a value passed over is as if none were stored.
        QCOMPARE(editor.dialogs.captions(), QStringList{QStringLiteral("Benutzungshinweise")});
    }
};

// Runs the private slots in the order they are declared; a slot ending in _data only supplies rows
// for its namesake.
QTEST_MAIN(tst_Form1Colours)
#include "tst_form1_colours.moc"
