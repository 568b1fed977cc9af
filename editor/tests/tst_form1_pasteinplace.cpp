// Paste in place and at the pointer, in one editor and from one editor into
// another: the pixels land where they belong, one step each.
#include "editor/tests/EditorFixture.h"

#include "editor/core/PixelClipboard.h"
#include "editor/tests/FieldMouse.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// A block of values that tell where they came from, a lamp among them.
void paintBlock(Form1 &w, int field, QRect block)
{
    std::vector<Cell> cells;
    for (int x = block.left(); x <= block.right(); ++x)
        for (int y = block.top(); y <= block.bottom(); ++y)
            cells.push_back({x, y, 0x00010000 * x + 0x100 * y + 1});
    cells.push_back({block.left(), block.top(), 0x51102030});
    put(w, field, cells);
}

// Selected with the selection tool and copied, as a user does.
void copyBlock(Form1 &w, revadov *field, QRect block)
{
    QTest::keyClick(field, Qt::Key_S);
    stroke(field, {block.topLeft(), block.center(), block.bottomRight()});
    ui(w).kopierenToolStripMenuItem->trigger();
}

// The block the tests between two editors copy in the first: its pixels.
PixelGrid copiedBlock(Form1 &from)
{
    paintBlock(from, 6, QRect(30, 8, 5, 4));
    const PixelGrid block = pixelsIn(from.document().field(6), QRect(30, 8, 5, 4));
    copyBlock(from, ui(from).revadov6, QRect(30, 8, 5, 4));
    return block;
}

QAction *inPlaceEntry(const Form1 &w)
{
    auto *entry = w.findChild<QAction *>(QStringLiteral("anOrtUndStelleEinfügenToolStripMenuItem"));
    if (!entry)
        qFatal("no paste in place");
    return entry;
}

// Where the pasted pixels float on the field, once the paste is answered.
QPoint floatingAt(const revadov *field)
{
    const std::optional<Floating> &floating = field->selection().floating;
    return floating ? floating->at : QPoint(-1, -1);
}

// The field whose pixels float and where. Offscreen, a field a test's pointer
// left in an earlier window may still count as under it, so the tests that
// depend on the field under the pointer ask which one took the paste.
std::pair<revadov *, QPoint> floatingAnywhere(const Form1 &w)
{
    for (revadov *field : fieldsOf(w))
        if (field->selection().floating)
            return {field, field->selection().floating->at};
    return {nullptr, QPoint(-1, -1)};
}

} // namespace

class tst_Form1PasteInPlace : public QObject
{
    Q_OBJECT

private slots:
    void theOriginTravelsBesideTheExactForm()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(5, 3, 4, 3));
        copyBlock(w, ui(w).revadov6, QRect(5, 3, 4, 3));
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QCOMPARE(data->data(Q3V::core::PixelsOriginMimeType), QByteArray("5,3"));
        // The exact form as it always was: the pixels alone.
        QCOMPARE(Q3V::core::decodePixels(data->data(Q3V::core::PixelsMimeType)),
                 std::optional(pixelsIn(w.document().field(6), QRect(5, 3, 4, 3))));
    }

    void pasteInPlaceIsWhereThePixelsWereCopiedFrom()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(20, 10, 4, 3));
        const PixelGrid block = pixelsIn(w.document().field(6), QRect(20, 10, 4, 3));
        copyBlock(w, ui(w).revadov6, QRect(20, 10, 4, 3));
        // Into revadov1, as large: in place. The entry shows its key.
        QCOMPARE(inPlaceEntry(w)->text(), QStringLiteral("An Ort und Stelle einfügen"));
        QCOMPARE(inPlaceEntry(w)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
        moveTo(ui(w).revadov1, 1, 1);
        inPlaceEntry(w)->trigger();
        QTRY_COMPARE(floatingAt(ui(w).revadov1), QPoint(20, 10));
        QTest::keyClick(ui(w).revadov1, Qt::Key_Return);
        QCOMPARE(pixelsIn(w.document().field(1), QRect(20, 10, 4, 3)), block);
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Einfügen"));
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(pixelsIn(w.document().field(1), QRect(20, 10, 4, 3)), PixelGrid(4, 3, Transparent));
        // Into revadov3, too small for the block at 20, 10: at its top-left.
        moveTo(ui(w).revadov3, 1, 1);
        inPlaceEntry(w)->trigger();
        QTRY_COMPARE(floatingAt(ui(w).revadov3), QPoint(0, 0));
    }

    void ctrlVOverAFieldPastesAtThePointerTheMenuAsBefore()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintBlock(w, 6, QRect(2, 2, 3, 3));
        copyBlock(w, ui(w).revadov6, QRect(2, 2, 3, 3));
        revadov *field = ui(w).revadov1;
        moveTo(field, 12, 7);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(floatingAt(field), QPoint(12, 7));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(pixelsIn(w.document().field(1), QRect(12, 7, 3, 3)),
                 pixelsIn(w.document().field(6), QRect(2, 2, 3, 3)));
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Einfügen"));
        // From the menu: the top-left of what the field shows, as always.
        ui(w).einfügenToolStripMenuItem->trigger();
        QTRY_COMPARE(floatingAnywhere(w).second, QPoint(0, 0));
    }

    // The keys go to the active window, as a desktop gives them: the editor
    // the pointer is over once it is activated.
    void ctrlVOverAFieldOfAnotherEditorPastesAtThePointer()
    {
        Workplace place;
        Editor first, second;
        Form1 &from = first.start();
        Form1 &into = second.start();
        const PixelGrid block = copiedBlock(from);

        // Side by side, as on a desktop: the offscreen platform takes the
        // pointer to the first window at its place, whichever is meant.
        into.move(from.geometry().right() + 40, from.y());
        into.activateWindow();
        QTRY_VERIFY(into.isActiveWindow());
        revadov *target = ui(into).revadov1;
        moveTo(target, 12, 7);
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(floatingAt(target), QPoint(12, 7));
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(pixelsIn(into.document().field(1), QRect(12, 7, 5, 4)), block);
        QVERIFY(!floatingAnywhere(from).first);
    }

    void pasteInPlaceReachesAnotherEditor()
    {
        Workplace place;
        Editor first, second;
        Form1 &from = first.start();
        Form1 &into = second.start();
        const PixelGrid block = copiedBlock(from);

        moveTo(ui(into).revadov6, 3, 3);
        inPlaceEntry(into)->trigger();
        QTRY_COMPARE(floatingAnywhere(into).second, QPoint(30, 8));
        revadov *target = floatingAnywhere(into).first;
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(pixelsIn(target->grid(), QRect(30, 8, 5, 4)), block);

        // One step, in the editor it went into only.
        QCOMPARE(ui(into).rückgängigToolStripMenuItem->text(), QStringLiteral("Rückgängig: Einfügen"));
        QVERIFY(!ui(from).rückgängigToolStripMenuItem->isEnabled()
                || ui(from).rückgängigToolStripMenuItem->text() != QStringLiteral("Rückgängig: Einfügen"));
        ui(into).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(target->grid(), PixelGrid(target->gridWidth(), target->gridHeight(), Transparent));
    }
};

QTEST_MAIN(tst_Form1PasteInPlace)
#include "tst_form1_pasteinplace.moc"
