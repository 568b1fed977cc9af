// The window's action table: every menu entry and every key of the window is
// one row. Building the menus, applying a language, wiring, enabling, checking
// and the tests' lookups all read the rows, so that a new command is its
// handler and its row, and a new tool its gesture, its row and its language line.
#pragma once

#include "editor/core/History.h"
#include "editor/core/LanguageFile.h"

#include <QKeySequence>
#include <QList>
#include <QPoint>

#include <vector>

namespace Q3V {

class Form1;

// Where an entry stands: a menu of the bar, the menu of a status-strip
// button, the recent files' place at the end of "Datei", or the window alone
// (a key in no menu). None: in no menu (a status-strip button's own menu).
enum class Menu : quint8 {
    None,
    Bar,
    File,
    New,
    Edit,
    Settings,
    Language,
    Tools,
    Zoom,
    LeftColour,
    RightColour,
    Scene,
    Recent,
    Window,
};
inline constexpr int MenuCount = int(Menu::Window) + 1;

// When an entry can be used; Always unless it says otherwise.
enum class When : quint8 {
    Always,
    Selection, // a selection on a field
    Undo, // a step to take back
    Redo, // a step to do again
    OwnFile, // the document has a file of its own
};

// The entries checked one of a kind (a tool, a zoom level, a scene), or on
// their own (Toggle); the row's value tells which of its kind an entry is.
enum class Group : quint8 { None, Toggle, Tool, Zoom, Scene };

// Where a key of the window's own acts. These keys reach the window's key
// handlers from the window or a field, never from a text box, size field or list.
enum class Over : quint8 {
    Anywhere,
    Field, // a field has the keys: the pointer is over it, as a field takes them when the pointer enters
    Drawing, // the pointer is over a field or the palette
};

// A language line: one of the menu bar's or the status strip's, or one after line 49.
struct TextLine
{
    enum Section : quint8 { None, Menubar, Statusbar, More };
    Section section = None;
    int position = 0;
};
constexpr TextLine menubarLine(int position) { return {TextLine::Menubar, position}; }
constexpr TextLine statusbarLine(int position) { return {TextLine::Statusbar, position}; }
constexpr TextLine moreLine(core::Text text) { return {TextLine::More, int(text)}; }

// The line's text in a language; empty for TextLine::None.
QString textOf(TextLine line, const core::LanguageTexts &texts);

struct ActionRow
{
    const char *name; // its objectName
    Menu in = Menu::None;
    Menu opens = Menu::None; // a menu: the one it is
    TextLine line{};
    const char *plain = ""; // the text of an entry without a language line
    QList<QKeySequence> keys{};
    void (Form1::*does)() = nullptr; // its handler; without one a tool row chooses its tool, a move row moves
    void (Form1::*overPixels)() = nullptr; // what its keys do instead while the pointer is over a field's pixels
    When enabled = When::Always;
    Group group = Group::None;
    int value = 0; // the tool's number, the zoom level or the time of day
    bool checked = false; // at the start
    // Keys of the window's own, not shortcuts: without Ctrl, Alt or Meta, with
    // or without Shift, where the pointer is as `over` says. The first is shown beside the entry.
    QList<Qt::Key> ownKeys{};
    Over over = Over::Anywhere;
    TextLine hint{}; // after the own key
    QPoint moves{}; // moves the selection by this much, with Shift ten times as far
    Qt::Key held = Qt::Key_unknown; // chooses its tool while held (a press, each repeat), the checked tool on release
    core::StepLabel label = core::StepLabel::Stroke; // what a tool's gesture is called in the history
    bool separator = false; // a line above it
};

// Every row, in the order the entries stand in their menus.
const std::vector<ActionRow> &actionTable();

} // namespace Q3V
