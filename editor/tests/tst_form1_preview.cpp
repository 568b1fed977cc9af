// The live preview beside the window: by day and at night as the sheet draws
// the document, after strokes (also while one goes on, a fast one too), floating pixels, a
// paste, an undo and a new landscape; shown and hidden from Einstellungen and
// remembered.
#include "editor/tests/EditorFixture.h"

#include "editor/PreviewPanel.h"
#include "editor/core/DocumentSheet.h"
#include "editor/tests/FieldMouse.h"

#include <QApplication>

using namespace Q3VTest;
using Q3V::Form1;
using Q3V::PreviewPanel;
using Revadov::revadov;
using namespace Revadov::core;
using namespace Q3V::core;

namespace {

QAction *previewEntry(const Form1 &w)
{
    auto *entry = w.findChild<QAction *>(QStringLiteral("vorschauToolStripMenuItem"));
    if (!entry)
        qFatal("no preview entry");
    return entry;
}

PreviewPanel *panelOf(const Form1 &w)
{
    auto *panel = w.findChild<PreviewPanel *>(QStringLiteral("vorschau"));
    if (!panel)
        qFatal("no preview");
    return panel;
}

// The document as the fields hold it now, with floating pixels set down as the user sees them.
Document shownDocument(const Form1 &w)
{
    Document document = w.document().document();
    document.fields.clear();
    for (const revadov *field : fieldsOf(w)) {
        PixelGrid grid = field->grid();
        if (const std::optional<Floating> &floating = field->selection().floating)
            for (int x = 0; x < floating->pixels->width(); ++x)
                for (int y = 0; y < floating->pixels->height(); ++y)
                    if (grid.contains(floating->at.x() + x, floating->at.y() + y))
                        grid[floating->at.x() + x][floating->at.y() + y] = (*floating->pixels)[x][y];
        document.fields.push_back(grid);
        if (document.kind == DocumentKind::Landscape)
            break;
    }
    return document;
}

// Each time's picture, every repeat of it, is the sheet of that time, pixel for pixel.
bool showsTheSheets(const PreviewPanel *panel, const Document &document)
{
    const PreviewLayout &layout = panel->preview().layout();
    for (int k = 0; k < 2; ++k) {
        const QImage sheet = renderSheet(document, PreviewTimes[std::size_t(k)]);
        if (sheet.size() != layout.sheet.size)
            return false;
        for (int across = 0; across < layout.repeats; ++across)
            for (int down = 0; down < layout.repeats; ++down) {
                const QPoint at = layout.at[std::size_t(k)] + QPoint(across * sheet.width(), down * sheet.height());
                if (panel->preview().image().copy(QRect(at, sheet.size())) != sheet)
                    return false;
            }
    }
    return true;
}

} // namespace

class tst_Form1Preview : public QObject
{
    Q_OBJECT

private slots:
    void thePreviewShowsTheSheetsByDayAndAtNightThroughEveryChange()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PreviewPanel *panel = panelOf(w);
        QVERIFY(!panel->isVisible());
        previewEntry(w)->trigger();
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(previewEntry(w)->isChecked());
        const PreviewLayout &layout = panel->preview().layout();
        QCOMPARE(layout.size, QSize(2 * layout.sheet.size.width() + PreviewGap, layout.sheet.size.height()));
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));

        // Lamps and windows: the night picture differs from the day one.
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[4]);
        stroke(ui(w).revadov6, {{2, 2}, {9, 2}, {9, 7}});
        ui(w).toolStripComboBox3->setEditText(WindowProbe::LangFarbtyp(w)[8]);
        stroke(ui(w).revadov3, {{1, 1}, {5, 5}}, Qt::RightButton);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        // While a stroke goes on, before it is a step.
        press(ui(w).revadov1, 3, 3);
        moveTo(ui(w).revadov1, 12, 6);
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));
        QVERIFY(!showsTheSheets(panel, w.document().document()));
        release(ui(w).revadov1, 12, 6);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));

        // Floating pixels as they lie, and a paste once set down.
        QTest::keyClick(ui(w).revadov6, Qt::Key_S);
        stroke(ui(w).revadov6, {{1, 1}, {5, 4}, {10, 8}});
        ui(w).kopierenToolStripMenuItem->trigger();
        WindowProbe::einfügenToolStripMenuItem_Click(w);
        QVERIFY(ui(w).revadov6->selection().floating);
        stroke(ui(w).revadov6, {{1, 1}, {20, 12}, {40, 20}});
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));
        QVERIFY(!showsTheSheets(panel, w.document().document()));
        QTest::keyClick(ui(w).revadov6, Qt::Key_Return);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        const QImage pasted = panel->preview().image();

        // Undo and redo.
        WindowProbe::rückgängigToolStripMenuItem_Click(w);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        QVERIFY(panel->preview().image() != pasted);
        WindowProbe::wiederholenToolStripMenuItem_Click(w);
        QTRY_COMPARE(panel->preview().image(), pasted);

        // Hidden it stays as it was; shown again it catches up.
        previewEntry(w)->trigger();
        QVERIFY(!panel->isVisible());
        stroke(ui(w).revadov2, {{0, 0}, {8, 30}});
        QCOMPARE(panel->preview().image(), pasted);
        previewEntry(w)->trigger();
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
    }

    // A fast stroke: its moves come quicker than the screen's frames, and the
    // preview draws the cells of all the moves since it last drew at once.
    void aFastStrokeShowsEveryMoveOfIt()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PreviewPanel *panel = panelOf(w);
        previewEntry(w)->trigger();
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));
        const QImage before = panel->preview().image();
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[4]);
        revadov *field = ui(w).revadov6;
        press(field, 0, 0);
        for (int n = 1; n < 60; ++n) {
            moveTo(field, n, (n * 7) % 40);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));
        const QImage first = panel->preview().image();
        QVERIFY(first != before);
        // Right after it drew: these moves wait for the next frame, and show then.
        for (int n = 60; n > 30; --n)
            moveTo(field, n, 40 - (n * 3) % 40);
        QTRY_VERIFY(showsTheSheets(panel, shownDocument(w)));
        QVERIFY(panel->preview().image() != first);
        release(field, 31, 40 - 93 % 40);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
    }

    void aLandscapeTileIsRepeatedThreeByThree()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PreviewPanel *panel = panelOf(w);
        previewEntry(w)->trigger();
        ui(w).landschaftToolStripMenuItem->trigger();
        // The new document alone, of another kind, before anything is painted.
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        QCOMPARE(panel->preview().layout().repeats, 3);
        stroke(ui(w).revadov1, {{0, 0}, {20, 10}});
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        const PreviewLayout &layout = panel->preview().layout();
        QCOMPARE(layout.repeats, 3);
        QCOMPARE(layout.picture, 3 * QSize(w.document().field(1).width(), w.document().field(1).height()));
        // The seam: the tile's last column beside the next tile's first.
        const QImage &image = panel->preview().image();
        const int tile = w.document().field(1).width();
        QCOMPARE(image.pixel(tile, 0), image.pixel(0, 0));
        QCOMPARE(image.pixel(2 * tile, 10), image.pixel(0, 10));
        // Every repeat follows a stroke across the tile's last column, its undo and a mirror of the whole tile.
        ui(w).toolStripComboBox2->setEditText(WindowProbe::LangFarbtyp(w)[4]);
        stroke(ui(w).revadov1, {{tile - 3, 2}, {tile - 1, 30}});
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        WindowProbe::rückgängigToolStripMenuItem_Click(w);
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        ui(w).horizontalSpiegelnToolStripMenuItem->trigger();
        QTRY_VERIFY(showsTheSheets(panel, w.document().document()));
        QCOMPARE(image.pixel(tile + 5, 5), image.pixel(5, 5 + 2 * tile));
    }

    void theEntryIsRememberedAndClosingThePreviewUnchecksIt()
    {
        Workplace place;
        {
            Editor editor;
            Form1 &w = editor.start();
            previewEntry(w)->trigger();
            QTRY_VERIFY(panelOf(w)->isVisible());
        }
        {
            Editor editor;
            Form1 &w = editor.start();
            QVERIFY(previewEntry(w)->isChecked());
            QTRY_VERIFY(panelOf(w)->isVisible());
            panelOf(w)->close();
            QVERIFY(!previewEntry(w)->isChecked());
        }
        Editor editor;
        Form1 &w = editor.start();
        QVERIFY(!previewEntry(w)->isChecked());
        QVERIFY(!panelOf(w)->isVisible());
    }
};

QTEST_MAIN(tst_Form1Preview)
#include "tst_form1_preview.moc"
