// What the tests of saving and opening documents through the window share:
// patterns painted into every field, a snapshot of what the window shows,
// and saving and opening through the scripted dialogs.
#pragma once

#include "editor/tests/EditorFixture.h"

namespace Q3VTest {

using Revadov::core::HalfTransparent;
using Revadov::core::PixelGrid;

// Paints every field the document has with a pattern of its own.
inline void paintAll(Q3V::Form1 &w)
{
    for (int number : w.document().fieldsInUse()) {
        const int n = number - 1;
        PixelGrid grid = w.document().field(number);
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = (x + y + n) % 3 == 0
                    ? HalfTransparent
                    : qint32(0x50000000u + quint32(n << 20) + quint32(x << 8) + quint32(y));
        put(w, number, grid);
    }
}

// What the user sees of a document, to check that a refused load changed nothing.
struct Snapshot
{
    bool vehicle;
    std::vector<PixelGrid> grids;
    std::vector<bool> visible;
    std::array<int, 4> sizes;
    QString text;

    explicit Snapshot(const Q3V::Form1 &w)
        : vehicle(Revadov::revadov::Fahrzeug)
        , sizes{ui(w).numericUpDown1->value(), ui(w).numericUpDown2->value(), ui(w).numericUpDown3->value(),
                ui(w).numericUpDown4->value()}
        , text(ui(w).textBox1->toPlainText())
    {
        for (const Revadov::revadov *field : fieldsOf(w)) {
            grids.push_back(field->grid());
            visible.push_back(field->isVisible());
        }
    }
    bool operator==(const Snapshot &) const = default;
};

inline void saveAs(Editor &editor, const QString &path)
{
    editor.dialogs.files = {path};
    ui(*editor.window).speichernToolStripMenuItem->trigger();
}

inline void open(Editor &editor, const QString &path)
{
    editor.dialogs.files = {path};
    ui(*editor.window).ladenToolStripMenuItem->trigger();
}

// The paths of the entries after the fixed ones (Neu, Speichern, the plain
// save, Öffnen, Importieren, Exportieren), whole as their tips give them: a
// long folder of the test's own shortens what the entry itself shows.
inline QStringList recentEntries(const Q3V::Form1 &w)
{
    QStringList paths;
    for (const QAction *entry : ui(w).toolStripMenuItem28->actions().mid(6))
        paths.append(entry->toolTip());
    return paths;
}

} // namespace Q3VTest
