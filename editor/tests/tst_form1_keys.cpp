// The window's own keys, row by row from the action table: each does what its
// row's entry does, where its row says and never while typing, a held key
// chooses its tool until it is let go, and no other key changes anything.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"

#include "editor/ActionTable.h"

#include <QApplication>

using namespace Q3VTest;
using Q3V::ActionRow;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// What a key can change, as the user sees it.
struct Seen
{
    qint8 tool;
    QString toolText;
    std::array<qint32, 2> sides;
    Selection selection;
    PixelGrid pixels;
    QString undo;
    friend bool operator==(const Seen &, const Seen &) = default;
};

Seen seen(Form1 &w)
{
    return {revadov::Werkzeug,     ui(w).toolStripStatusLabel1->text(),
            revadov::Select,       ui(w).revadov6->selection(),
            w.document().field(6), ui(w).rückgängigToolStripMenuItem->text()};
}

void trigger(Form1 &w, const char *name)
{
    QAction *entry = w.findChild<QAction *>(QString::fromUtf8(name));
    QVERIFY2(entry, name);
    entry->trigger();
}

// A block of pixels on field 6, selected and moved by a pixel, so that its
// pixels float; then the tool the row does not choose, the pointer over the field.
void prepare(Form1 &w, const ActionRow &row)
{
    std::vector<Cell> cells;
    for (int x = 2; x <= 4; ++x)
        for (int y = 2; y <= 4; ++y)
            cells.push_back({x, y, 0x00010000 * x + 0x100 * y + 1});
    put(w, 6, cells);
    revadov *field = ui(w).revadov6;
    trigger(w, "selektierenToolStripMenuItem");
    stroke(field, {{2, 2}, {3, 3}, {4, 4}});
    stroke(field, {{3, 3}, {4, 3}, {5, 3}});
    QVERIFY(field->selection().floating);
    if (row.enabled != Q3V::When::Selection) {
        const bool freehand = row.group == Q3V::Group::Tool && row.value == Freehand;
        trigger(w, freehand ? "linieToolStripMenuItem1" : "freiZeichnenToolStripMenuItem");
    }
    moveTo(field, 8, 8);
    QTRY_VERIFY(field->underMouse());
}

std::vector<const ActionRow *> rowsWith(bool (*has)(const ActionRow &))
{
    std::vector<const ActionRow *> rows;
    for (const ActionRow &row : Q3V::actionTable())
        if (has(row))
            rows.push_back(&row);
    return rows;
}

} // namespace

class tst_Form1Keys : public QObject
{
    Q_OBJECT

private slots:
    void everyOwnKeyDoesWhatItsEntryDoes_data()
    {
        QTest::addColumn<const ActionRow *>("row");
        QTest::addColumn<int>("key");
        QList<int> keys;
        for (const ActionRow *row : rowsWith([](const ActionRow &r) { return !r.ownKeys.empty(); }))
            for (Qt::Key key : row->ownKeys) {
                QTest::addRow("%s %s", row->name, qPrintable(QKeySequence(key).toString())) << row << int(key);
                keys.append(key);
            }
        // X, the selection's, and a letter for each tool.
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right,
                            Qt::Key_Up, Qt::Key_Down})
            QVERIFY(keys.contains(key));
        for (const ActionRow *tool : rowsWith([](const ActionRow &r) { return r.group == Q3V::Group::Tool; }))
            QVERIFY2(!tool->ownKeys.empty(), tool->name);
    }
    void everyOwnKeyDoesWhatItsEntryDoes()
    {
        QFETCH(const ActionRow *, row);
        QFETCH(int, key);
        // Each in a workplace of its own: a window keeps its sides in the settings.
        Seen before, byEntry, byKey;
        {
            Workplace place;
            Editor editor;
            Form1 &w = editor.start();
            prepare(w, *row);
            before = seen(w);
            trigger(w, row->name);
            byEntry = seen(w);
        }
        QVERIFY2(!(byEntry == before), "the entry changes nothing to compare with");
        {
            Workplace place;
            Editor editor;
            Form1 &w = editor.start();
            prepare(w, *row);
            QTest::keyClick(ui(w).revadov6, Qt::Key(key));
            byKey = seen(w);
        }
        QVERIFY(byKey == byEntry);

        // Typed into the text box, the key is the text box's.
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        prepare(w, *row);
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui(w).tabControl1->setCurrentWidget(ui(w).textBox1->parentWidget());
        ui(w).textBox1->setFocus();
        QTRY_VERIFY(ui(w).textBox1->hasFocus());
        QTest::keyClick(ui(w).textBox1, Qt::Key(key));
        QVERIFY(seen(w) == before);
        // A key a field must have acts not from the window alone.
        if (row->over == Q3V::Over::Field) {
            w.setFocus();
            QTRY_VERIFY(w.hasFocus());
            QTest::keyClick(&w, Qt::Key(key));
            QVERIFY(seen(w) == before);
        }
    }

    void aHeldKeyChoosesItsToolUntilItIsLetGo()
    {
        const std::vector<const ActionRow *> rows =
            rowsWith([](const ActionRow &r) { return r.held != Qt::Key_unknown; });
        QCOMPARE(rows.size(), std::size_t(1)); // Ctrl for the picker
        for (const ActionRow *row : rows) {
            Workplace place;
            Editor editor;
            Form1 &w = editor.start();
            prepare(w, *row);
            const Seen before = seen(w);
            QTest::keyPress(ui(w).revadov6, row->held);
            QCOMPARE(revadov::Werkzeug, qint8(row->value));
            QVERIFY(ui(w).toolStripStatusLabel1->text().endsWith(Q3V::textOf(row->line, Q3V::core::builtInTexts())));
            QTest::keyRelease(ui(w).revadov6, row->held);
            QVERIFY(seen(w) == before);
        }
    }

    void noKeyOutsideTheTableChangesAnything()
    {
        QList<int> taken;
        for (const ActionRow &row : Q3V::actionTable()) {
            for (Qt::Key key : row.ownKeys)
                taken.append(key);
            taken.append(row.held);
            for (const QKeySequence &keys : row.keys)
                if (keys[0].keyboardModifiers() == Qt::NoModifier)
                    taken.append(keys[0].key());
        }
        QList<Qt::Key> others{Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Tab,      Qt::Key_Home, Qt::Key_End,
                              Qt::Key_PageUp, Qt::Key_PageDown,  Qt::Key_Insert,   Qt::Key_Plus, Qt::Key_Minus,
                              Qt::Key_Comma,  Qt::Key_Period,    Qt::Key_Asterisk, Qt::Key_Shift};
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            others.append(Qt::Key(key));
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            others.append(Qt::Key(key));
        for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key)
            others.append(Qt::Key(key));
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // With a floating selection and neither a tool nor a selection key's row asking for more.
        const ActionRow nothing{.name = ""};
        prepare(w, nothing);
        const Seen before = seen(w);
        int tried = 0;
        for (Qt::Key key : others) {
            if (taken.contains(key))
                continue;
            for (Qt::KeyboardModifiers with : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
                QTest::keyClick(ui(w).revadov6, key, with);
                QVERIFY2(seen(w) == before, qPrintable(QKeySequence(key).toString()));
            }
            ++tried;
        }
        QVERIFY(tried > 40);
    }
};

QTEST_MAIN(tst_Form1Keys)
#include "tst_form1_keys.moc"
