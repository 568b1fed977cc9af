// The window's entries from the action table: building them into their
// menus, their texts in the language applied, their wiring, when they can be
// used, which of a kind is checked, and finding them again.
#include "editor/Form1.h"

#include "editor/ActionTable.h"
#include "editor/Controls.h"
#include "editor/core/ShownText.h"
#include "editor/core/WindowLayout.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace Q3V {

using namespace Controls;

// Walks the action table once and makes one QAction per row. buildMenuBar calls this before
// anything else asks for a menu or an entry. A row that opens a menu has to stand before the rows
// placed in that menu, since the menu is looked up as each row is reached.
void Form1::buildActions()
{
    menuStrip1 = new QMenuBar(this);
    menuStrip1->setObjectName(QStringLiteral("menuStrip1"));
    menuStrip1->setFixedHeight(core::MenuHeight);
    setMenuBar(menuStrip1);

    // One slot per Group value, filled when the first row of that group turns up, so a group
    // without rows gets no QActionGroup.
    std::array<QActionGroup *, 5> groups{};
    std::size_t recent = 0;
    m_entries.clear();
    for (const ActionRow &row : actionTable()) {
        const QString name = QString::fromUtf8(row.name);
        // Rows with a text line start with the built-in text, which setActionTexts later replaces;
        // the others keep their plain text.
        const QString text =
            row.line.section == TextLine::None ? QString::fromUtf8(row.plain) : textOf(row.line, core::builtInTexts());
        QMenu *in = m_menus[std::size_t(row.in)];
        QAction *entry = nullptr;
        if (row.opens != Menu::None) {
            QWidget *parent = row.in == Menu::Bar ? static_cast<QWidget *>(menuStrip1)
                : in                              ? static_cast<QWidget *>(in)
                                                  : this;
            QMenu *menu = namedMenu(name, text, parent);
            m_menus[std::size_t(row.opens)] = menu;
            // The menu's own action stands for it, so a submenu is placed and retitled like an
            // ordinary entry.
            entry = menu->menuAction();
        } else {
            entry = namedAction(name, text, this);
            entry->setShortcuts(row.keys);
            if (row.group != Group::None) {
                entry->setCheckable(true);
                entry->setChecked(row.checked);
            }
            // One of a kind at a time: shown as radio choices.
            if (row.group != Group::None && row.group != Group::Toggle) {
                QActionGroup *&group = groups[std::size_t(row.group)];
                if (!group)
                    group = new QActionGroup(this);
                group->addAction(entry);
            }
        }
        // An entry of the window itself appears in no menu; adding it to the window is what lets
        // its shortcuts work.
        if (row.in == Menu::Bar)
            menuStrip1->addAction(entry);
        else if (row.in == Menu::Window)
            addAction(entry);
        else if (in) {
            if (row.separator)
                in->addSeparator();
            in->addAction(entry);
        }
        // The recent files' slots are placed as they fill (showRecentFiles).
        if (row.in == Menu::Recent)
            Dateien[recent++] = entry;
        // Pushed for every row, whatever its kind: entry k belongs to row k, and the lookups below
        // rely on it.
        m_entries.push_back(entry);
    }
}

void Form1::wireActions()
{
    const std::vector<ActionRow> &rows = actionTable();
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].opens == Menu::None)
            connect(m_entries[k], &QAction::triggered, this, [this, row = &rows[k]] { run(*row); });
    for (When rule : {When::Selection, When::Undo, When::Redo, When::OwnFile})
        showEnabled(rule);
}

// A handler takes precedence over a tool, and a tool over a move. A move of (0, 1) with times 8
// shifts the selection by (0, 8); a row with none of these does nothing.
void Form1::run(const ActionRow &row, int times)
{
    if (row.does)
        (this->*row.does)();
    else if (row.group == Group::Tool)
        setTool(Revadov::core::Tool(row.value));
    else if (!row.moves.isNull())
        m_selection.moveBy(row.moves * times);
}

void Form1::setActionTexts()
{
    const std::vector<ActionRow> &rows = actionTable();
    QStringList barTitles;
    std::vector<QAction *> bar;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const ActionRow &row = rows[k];
        if (row.line.section == TextLine::None)
            continue;
        QString shown = core::shownLabel(textOf(row.line, m_texts));
        // An entry's own key is shown beside it; the window's key handlers take it.
        if (!row.ownKeys.empty()) {
            shown += u'\t' + QChar(row.ownKeys.front());
            if (row.hint.section != TextLine::None)
                shown += QStringLiteral(", ") + core::shownLabel(textOf(row.hint, m_texts));
        }
        // Bar titles are held back because their letters can only be told apart once all titles
        // are known; both lists grow together, so their indices match.
        if (row.in == Menu::Bar) {
            barTitles.append(shown);
            bar.push_back(m_entries[k]);
        } else {
            m_entries[k]->setText(shown);
        }
    }
    // Each menu of the bar opens with Alt and a letter of its own.
    barTitles = core::withMnemonics(barTitles);
    for (std::size_t k = 0; k < bar.size(); ++k)
        bar[k]->setText(barTitles[qsizetype(k)]);
}

bool Form1::holds(When rule) const
{
    switch (rule) {
    case When::Always: return true;
    // Fields are numbered from 1, so 0 means that nothing is selected.
    case When::Selection: return m_selection.field() != 0;
    case When::Undo: return m_document.history().undoLabel().has_value();
    case When::Redo: return m_document.history().redoLabel().has_value();
    case When::OwnFile: return !m_document.fileName().isEmpty();
    }
    return true;
}

// Updates only the entries under this rule, so it has to be called again whenever the state behind
// the rule changes.
void Form1::showEnabled(When rule)
{
    const bool usable = holds(rule);
    const std::vector<ActionRow> &rows = actionTable();
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].enabled == rule)
            m_entries[k]->setEnabled(usable);
}

QAction *Form1::entry(void (Form1::*handler)()) const
{
    // The row's distance from the table's start is its index: the third row gives 2, hence
    // m_entries[2].
    return m_entries[std::size_t(&rowOf(handler) - actionTable().data())];
}

const ActionRow &Form1::rowOf(void (Form1::*handler)())
{
    for (const ActionRow &row : actionTable())
        if (row.does == handler)
            return row;
    // Ends the program, so callers always get a valid row.
    qFatal("an entry without a row");
}

QAction *Form1::entry(Group group, int value) const
{
    const std::vector<ActionRow> &rows = actionTable();
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].group == group && rows[k].value == value)
            return m_entries[k];
    return nullptr;
}

void Form1::check(Group group, int value)
{
    // In a radio group this unchecks the previous choice. Setting the check does not emit
    // triggered, so run is not called.
    if (QAction *chosen = entry(group, value))
        chosen->setChecked(true);
}

// Gives the first checked row in table order, or the fallback when none of the group is checked.
int Form1::checkedValue(Group group, int fallback) const
{
    const std::vector<ActionRow> &rows = actionTable();
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (rows[k].group == group && m_entries[k]->isChecked())
            return rows[k].value;
    return fallback;
}

QMenu *Form1::menu(Menu which) const { return m_menus[std::size_t(which)]; }

// Null when no row has this tool; wireEvents then labels the step as a stroke.
const ActionRow *Form1::toolRow(qint8 tool)
{
    for (const ActionRow &row : actionTable())
        if (row.group == Group::Tool && row.value == tool)
            return &row;
    return nullptr;
}

} // namespace Q3V
