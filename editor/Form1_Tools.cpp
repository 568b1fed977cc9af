#include "editor/Form1.h"

#include "paintfield/core/Shading.h"

#include <QComboBox>
#include <QLabel>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

void Form1::showToolName(Tool tool)
{
    toolStripStatusLabel1->setText(LangStatusbar[StatusbarText::Werkzeug] + QStringLiteral(": ") + toolName(tool));
}

void Form1::useTool(Tool tool)
{
    // What the gesture under way showed goes with its tool.
    if (revadov::Werkzeug != tool)
        for (revadov *field : fields())
            field->toolChanged();
    revadov::Werkzeug = tool;
    showToolName(tool);
}

std::array<std::pair<QAction *, Tool>, 4> Form1::toolEntries() const
{
    return {{{freiZeichnenToolStripMenuItem, Freehand},
             {rechteckToolStripMenuItem1, Rectangle},
             {linieToolStripMenuItem1, Line},
             {farbpipetteToolStripMenuItem1, Picker}}};
}

void Form1::setTool(Tool tool)
{
    useTool(tool);
    for (const auto &[entry, its] : toolEntries())
        entry->setChecked(its == tool);
}

QString Form1::toolName(Tool tool) const
{
    switch (tool) {
    case Rectangle: return LangMenübar[MenubarText::Rechteck];
    case Line: return LangMenübar[MenubarText::Linie];
    case Picker: return LangMenübar[MenubarText::Farbpipette];
    case Freehand: break;
    }
    return LangMenübar[MenubarText::FreiZeichnen];
}

Tool Form1::checkedTool() const
{
    for (const auto &[entry, tool] : toolEntries())
        if (entry->isChecked())
            return tool;
    return Freehand;
}

void Form1::endCtrlPicking()
{
    // Back to the tool the menu shows, whatever it is.
    m_ctrlPicking = false;
    useTool(checkedTool());
}

void Form1::freiZeichnenToolStripMenuItem_Click() { setTool(Freehand); }
void Form1::rechteckToolStripMenuItem1_Click() { setTool(Rectangle); }
void Form1::linieToolStripMenuItem1_Click() { setTool(Line); }
void Form1::farbpipetteToolStripMenuItem1_Click() { setTool(Picker); }

void Form1::chooseColour(int side, QComboBox *pixelTypeList)
{
    qint32 &selected = revadov::Select[std::size_t(side)];
    colorDialog1 = revadov::ColorFromInt(selected);
    const std::optional<QColor> chosen = m_dialogs.chooseColor(this, colorDialog1);
    if (!chosen)
        return;
    colorDialog1 = *chosen;
    m_sideColours[std::size_t(side)] = *chosen;
    // The list shows the normal type first; its own handler then sets the same value.
    if (recolourTakesNormalType(selected))
        pixelTypeList->setEditText(LangFarbtyp[NormalTypePosition]);
    selected = recoloured(selected, chosen->red(), chosen->green(), chosen->blue());
    showSwatch(side);
}

void Form1::toolStripSplitButton1_ButtonClick() { chooseColour(0, toolStripComboBox2); }
void Form1::toolStripSplitButton2_ButtonClick() { chooseColour(1, toolStripComboBox3); }

void Form1::pixelTypeChosen(int side, const QString &text)
{
    // A side keeps its own colour; while it paints a special value, the colour it had before.
    qint32 &selected = revadov::Select[std::size_t(side)];
    const QColor colour = isSpecial(selected) ? m_sideColours[std::size_t(side)] : revadov::ColorFromInt(selected);
    for (int k = 0; k < int(LangFarbtyp.size()); ++k)
        if (text == LangFarbtyp[std::size_t(k)])
            selected = pixelForPosition(k, colour.red(), colour.green(), colour.blue());
    rememberColour(side);
    showSwatch(side);
}

void Form1::rememberColour(int side)
{
    const qint32 value = revadov::Select[std::size_t(side)];
    if (!isSpecial(value))
        m_sideColours[std::size_t(side)] = revadov::ColorFromInt(value);
}

void Form1::showSelection(int side)
{
    QComboBox *list = side == 0 ? toolStripComboBox2 : toolStripComboBox3;
    const int position = positionOfValue(revadov::Select[std::size_t(side)]);
    // The list's handler must not run: it would give the value the list's colour.
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(position);
    list->setEditText(position >= 0 ? LangFarbtyp[std::size_t(position)] : QString());
    showSwatch(side);
}

void Form1::toolStripComboBox2_TextChanged() { pixelTypeChosen(0, toolStripComboBox2->currentText()); }
void Form1::toolStripComboBox3_TextChanged() { pixelTypeChosen(1, toolStripComboBox3->currentText()); }

void Form1::setScene(TimeOfDay time, QAction *entry)
{
    revadov::Tageszeit = time;
    Refresh_MF();
    for (QAction *item :
         {nachtToolStripMenuItem, starkeDämmerungToolStripMenuItem, dämmerungToolStripMenuItem, tagToolStripMenuItem})
        item->setChecked(item == entry);
    showSwatch(0);
    showSwatch(1);
}

void Form1::nachtToolStripMenuItem_Click() { setScene(Night, nachtToolStripMenuItem); }
void Form1::starkeDämmerungToolStripMenuItem_Click() { setScene(Dusk2, starkeDämmerungToolStripMenuItem); }
void Form1::dämmerungToolStripMenuItem_Click() { setScene(Dusk1, dämmerungToolStripMenuItem); }
void Form1::tagToolStripMenuItem_Click() { setScene(Day, tagToolStripMenuItem); }

bool Form1::chooseToolByKey(int key)
{
    switch (key) {
    case Qt::Key_F: freiZeichnenToolStripMenuItem_Click(); return true;
    case Qt::Key_L: linieToolStripMenuItem1_Click(); return true;
    case Qt::Key_R: rechteckToolStripMenuItem1_Click(); return true;
    case Qt::Key_P: farbpipetteToolStripMenuItem1_Click(); return true;
    default: return false;
    }
}

} // namespace Q3V
