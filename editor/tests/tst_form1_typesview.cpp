// The types view, the fifth scene: every pixel in its type map colour with a
// legend of the types used, and every tool painting types that keep colours.
#include "editor/tests/EditorFixture.h"

#include "editor/TypeLegend.h"
#include "editor/core/DocumentSheet.h"
#include "editor/tests/FieldMouse.h"

using namespace Q3VTest;
using Q3V::Form1;
using Q3V::TypeLegend;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The top byte of a pixel is its type, the lower three bytes its colour. Body and Glass share the
// type 0x00 and differ only in colour, which the legend counts and the fill test rely on; Lamp has
// the type 0x51.
constexpr qint32 Body = 0x00C8281E;
constexpr qint32 Glass = 0x004A6A8A;
constexpr qint32 Lamp = 0x51F0F0D0;

// Looks the menu entry up by its object name. A missing entry ends the run through qFatal, so
// callers can use the result without a null check.
QAction *typesEntry(const Form1 &w)
{
    auto *entry = w.findChild<QAction *>(QStringLiteral("typenToolStripMenuItem"));
    if (!entry)
        qFatal("no types entry");
    return entry;
}

// A body with glass in it and a lamp on field revadov6 (12 × 6 from 2, 2), and a few pixels on revadov3.
void paintTram(Form1 &w)
{
    std::vector<Cell> cells;
    for (int x = 2; x < 14; ++x)
        for (int y = 2; y < 8; ++y)
            cells.push_back({x, y, x >= 4 && x < 8 && y >= 3 && y < 5 ? Glass : Body});
    // Listed after the body's cells, so the lamp replaces the Body value at (13, 7). That leaves
    // 71 pixels of type 0x00 on this field, and the glass pixel on revadov3 brings them to 72.
    cells.push_back({13, 7, Lamp});
    cells.push_back({0, 0, HalfTransparent});
    put(w, 6, cells);
    put(w, 3, {{1, 1, 0x70102030}, {2, 1, Glass}});
}

} // namespace

// Each test opens a fresh editor, paints the same tram and then switches to the types view. The
// expected counts and values follow from paintTram, so a change there has to be carried into them.
class tst_Form1TypesView : public QObject
{
    Q_OBJECT

private slots:
    void theTypesViewShowsTheTypeMapsColoursAndALegend()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripMenuItem2->trigger(); // 100 %: a square a screen pixel
        paintTram(w);
        auto *tabs = ui(w).tabControl1;
        auto *legendPage = w.findChild<QWidget *>(QStringLiteral("tabPage4"));
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(legendPage)));
        typesEntry(w)->trigger();
        QVERIFY(typesEntry(w)->isChecked());
        QVERIFY(!ui(w).tagToolStripMenuItem->isChecked());
        QCOMPARE(tabs->currentWidget(), legendPage);
        QCOMPARE(tabs->tabText(tabs->indexOf(legendPage)), QStringLiteral("Typen"));

        const Q3V::core::Document &document = w.document().document();
        // The type map is one image of the whole sheet, so a field's part of it begins at that
        // field's place in the layout. At 100 % both images can be compared pixel by pixel.
        const QImage typeMap = Q3V::core::renderTypeMap(document);
        const Q3V::core::SheetLayout layout = Q3V::core::sheetLayout(document.kind, document.sizes);
        for (int number : {6, 3, 1}) {
            // Field numbers start at 1, the lists at 0. Field 1 was left unpainted and so checks
            // the look of transparent pixels.
            const revadov *field = fieldsOf(w)[std::size_t(number - 1)];
            const QPoint origin = layout.fields[std::size_t(number - 1)].topLeft();
            const QImage surface = field->surface();
            for (int x = 0; x < std::min(field->gridWidth(), field->viewport()->width()); ++x)
                for (int y = 0; y < std::min(field->gridHeight(), field->viewport()->height()); ++y)
                    QCOMPARE(surface.pixel(x, y), typeMap.pixel(origin + QPoint(x, y)));
        }

        auto *legend = w.findChild<TypeLegend *>(QStringLiteral("typeLegend"));
        int pixels = 0;
        for (const PixelGrid &grid : document.fields)
            pixels += grid.width() * grid.height();
        // 72 + 1 + 2 = 75. The lamp stands inside the body's rectangle and adds nothing to the
        // sum.
        const int coloured = 12 * 6 + 1 + 2; // the body, the half-transparent pixel, revadov3's two
        QCOMPARE(legend->lines(),
                 (QStringList{QStringLiteral("Transparent: %1").arg(pixels - coloured),
                              QStringLiteral("Halbtransparent: 1"), QStringLiteral("Normal: 72"),
                              WindowProbe::LangFarbtyp(w)[4] + QStringLiteral(": 1"), QStringLiteral("0x70: 1")}));
        // It follows the document.
        put(w, 6, {{13, 7, Body}});
        QTRY_COMPARE(legend->lines().at(2), QStringLiteral("Normal: 73")); // counted once its changes rest
        // During a stroke, at each move: window pixels over the body and two transparent ones.
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[8]);
        revadov *field = ui(w).revadov6;
        // From (2, 6) to (4, 6) the stroke covers three body pixels, so Normal falls from 73 to
        // 70. The lamp's line has gone by now, which puts the window type at index 3.
        press(field, 2, 6);
        moveTo(field, 4, 6);
        QCOMPARE(legend->lines().at(2), QStringLiteral("Normal: 70"));
        QCOMPARE(legend->lines().at(3), WindowProbe::LangFarbtyp(w)[8] + QStringLiteral(": 3"));
        // Adds (4, 7), (4, 8) and (4, 9). The body ends at y = 7, so one Normal and two
        // transparent pixels change type, and the window count rises from 3 to 6.
        moveTo(field, 4, 9);
        QCOMPARE(legend->lines().at(0), QStringLiteral("Transparent: %1").arg(pixels - coloured - 2));
        QCOMPARE(legend->lines().at(2), QStringLiteral("Normal: 69"));
        QCOMPARE(legend->lines().at(3), WindowProbe::LangFarbtyp(w)[8] + QStringLiteral(": 6"));
        release(field, 4, 9);
        QCOMPARE(legend->lines().at(3), WindowProbe::LangFarbtyp(w)[8] + QStringLiteral(": 6"));
        ui(w).tagToolStripMenuItem->trigger();
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(legendPage)));
        QCOMPARE(centreOf(ui(w).revadov6, 2, 2), QColor::fromRgb(QRgb(Body)));
    }

    void inTheTypesViewEveryToolChangesTypesAndKeepsColours_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<QPoint>>("typed"); // the pixels that take the window type
        QList<QPoint> glass;
        for (int x = 4; x < 8; ++x)
            for (int y = 3; y < 5; ++y)
                glass.append({x, y});
        // Glass and body have the same type, so a fill that compared types alone would run on into
        // the body. The expected region is bounded by colour.
        QTest::newRow("fill: the glass, not the body") << int(Qt::Key_B) << QList<QPoint>{{5, 3}} << "Füllen" << glass;
        // Only the two ends are given; the pixels between them have to be filled in by the stroke.
        QTest::newRow("freehand") << int(Qt::Key_F) << QList<QPoint>{{2, 6}, {5, 6}} << "Strich"
                                  << QList<QPoint>{{2, 6}, {3, 6}, {4, 6}, {5, 6}};
        QTest::newRow("line") << int(Qt::Key_L) << QList<QPoint>{{3, 2}, {6, 2}} << "Linie"
                              << QList<QPoint>{{3, 2}, {4, 2}, {5, 2}, {6, 2}};
        QTest::newRow("rectangle") << int(Qt::Key_R) << QList<QPoint>{{10, 3}, {11, 4}} << "Rechteck"
                                   << QList<QPoint>{{10, 3}, {10, 4}, {11, 3}, {11, 4}};
    }
    void inTheTypesViewEveryToolChangesTypesAndKeepsColours()
    {
        QFETCH(int, key);
        QFETCH(QList<QPoint>, points);
        QFETCH(QString, step);
        QFETCH(QList<QPoint>, typed);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintTram(w);
        // Held by value, so that it still has the old pixels after the stroke and can be compared
        // again after the undo.
        const PixelGrid before = w.document().field(6);
        typesEntry(w)->trigger();
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[8]); // a window, neon all night
        revadov *field = ui(w).revadov6;
        QTest::keyClick(field, Qt::Key(key));
        stroke(field, points);
        const PixelGrid &after = w.document().field(6);
        for (int x = 0; x < after.width(); ++x)
            for (int y = 0; y < after.height(); ++y) {
                const qint32 was = before[x][y];
                // A typed pixel gets 0x64 as its top byte and keeps the rest: Body 0x00C8281E
                // becomes 0x64C8281E. Every other pixel of the field must be unchanged.
                QCOMPARE(after[x][y], typed.contains(QPoint(x, y)) ? qint32((was & 0xFFFFFF) | 0x64000000) : was);
            }
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: ") + step);
        ui(w).rückgängigToolStripMenuItem->trigger();
        // One undo has to take back the whole stroke, not just its last pixel.
        QCOMPARE(w.document().field(6), before);
    }

    void inTheTypesViewThePickerTakesTheType()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintTram(w);
        typesEntry(w)->trigger();
        revadov *field = ui(w).revadov6;
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Normal"));
        // The colour the left side holds before picking. It must differ from the lamp's colour, or
        // the checks below could not tell a kept colour from a picked one.
        const qint32 colour = revadov::Select[0] & 0xFFFFFF;
        QTest::keyClick(field, Qt::Key_P);
        click(field, 13, 7);
        QCOMPARE(revadov::Select[0], qint32(0x51000000 | colour));
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), WindowProbe::LangFarbtyp(w)[4]);
        // A transparent side takes the type in the colour it kept, not the picked pixel's colour.
        QVERIFY(colour != (Lamp & 0xFFFFFF));
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[0]);
        // The transparent type replaces the whole value, so the colour is no longer in Select and
        // must come back from elsewhere at the next pick.
        QCOMPARE(revadov::Select[0], Transparent);
        click(field, 13, 7);
        QCOMPARE(revadov::Select[0], qint32(0x51000000 | colour));
        // A pixel of a type without a colour of its own gives the side that type's value whole.
        click(field, 0, 0);
        QCOMPARE(revadov::Select[0], HalfTransparent);
    }
};

QTEST_MAIN(tst_Form1TypesView)
#include "tst_form1_typesview.moc"
