#include "editor/Form1.h"

#include <QComboBox>
#include <QLabel>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

void Form1::freiZeichnenToolStripMenuItem_Click() { setTool(Freehand); }
void Form1::rechteckToolStripMenuItem1_Click() { setTool(Rectangle); }
void Form1::linieToolStripMenuItem1_Click() { setTool(Line); }
void Form1::farbpipetteToolStripMenuItem1_Click() { setTool(Picker); }
void Form1::füllenToolStripMenuItem_Click() { setTool(Fill); }
void Form1::selektierenToolStripMenuItem_Click() { setTool(Select); }

void Form1::showToolName(qint8 tool)
{
    // A number no tool has is named as freehand, the first tool.
    const ActionRow *row = toolRow(tool);
    toolStripStatusLabel1->setText(LangStatusbar[StatusbarText::Werkzeug] + QStringLiteral(": ")
                                   + textOf((row ? row : toolRow(Freehand))->line, m_texts));
}

// Leaves the menu's ticks and floating pixels alone; setTool sees to both. The fields hear of the
// change while m_drawing still holds the old tool, and choosing the same tool again does not
// disturb them.
void Form1::useTool(Tool tool)
{
    // What the gesture under way showed goes with its tool.
    if (m_drawing.tool() != tool)
        for (revadov *field : fields())
            field->toolChanged();
    m_drawing.setTool(tool);
    showToolName(tool);
}

void Form1::setTool(Tool tool)
{
    // Another tool sets floating pixels down; the block stays selected.
    if (tool != Select)
        m_selection.settle();
    useTool(tool);
    check(Group::Tool, tool);
}

Tool Form1::checkedTool() const { return Tool(checkedValue(Group::Tool, Freehand)); }

void Form1::endHeldTool()
{
    // Back to the tool the menu shows, whatever it is.
    m_toolHeld = false;
    useTool(checkedTool());
}

// A cancelled dialog changes nothing in the drawing. Whether the type becomes normal must be asked
// before recolour, which replaces the value the question is about.
void Form1::chooseColour(int side)
{
    colorDialog1 = revadov::ColorFromInt(m_drawing.value(side));
    const std::optional<QColor> chosen = m_dialogs.chooseColor(this, colorDialog1);
    if (!chosen)
        return;
    colorDialog1 = *chosen;
    // The list shows the normal type where the colour brings it.
    const bool becomesNormal = recolourTakesNormalType(m_drawing.value(side));
    m_drawing.recolour(side, *chosen);
    if (becomesNormal)
        showSideValue(side);
    else
        showSwatch(side);
}

// Side 0 has toolStripSplitButton1 and toolStripComboBox2, side 1 toolStripSplitButton2 and
// toolStripComboBox3: the numbers in the names do not run alike.
void Form1::toolStripSplitButton1_ButtonClick() { chooseColour(0); }
void Form1::toolStripSplitButton2_ButtonClick() { chooseColour(1); }

void Form1::pixelTypeChosen(int side, const QString &text)
{
    // The position of a text in LangFarbtyp is the type's number. A text that matches no line
    // there chooses nothing.
    for (int k = 0; k < int(LangFarbtyp.size()); ++k)
        if (text == LangFarbtyp[std::size_t(k)])
            m_drawing.chooseType(side, k);
    showSwatch(side);
}

void Form1::showSideValue(int side)
{
    QComboBox *list = side == 0 ? toolStripComboBox2 : toolStripComboBox3;
    const int position = positionOfValue(m_drawing.value(side));
    // The list's handler must not run: it would give the value the list's colour.
    const QSignalBlocker quiet(list);
    // A negative position means the value has no line in the list: nothing is selected and the
    // text is emptied. The swatch is drawn explicitly below, since the silenced handler cannot do
    // it.
    list->setCurrentIndex(position);
    list->setEditText(position >= 0 ? LangFarbtyp[std::size_t(position)] : QString());
    showSwatch(side);
}

void Form1::toolStripComboBox2_TextChanged() { pixelTypeChosen(0, toolStripComboBox2->currentText()); }
void Form1::toolStripComboBox3_TextChanged() { pixelTypeChosen(1, toolStripComboBox3->currentText()); }

void Form1::setScene(TimeOfDay time)
{
    m_drawing.setScene(time);
    settingChanged(core::Setting::Scene);
    Refresh_MF();
    check(Group::Scene, time);
    showTypeLegend();
    showSwatch(0);
    showSwatch(1);
}

void Form1::nachtToolStripMenuItem_Click() { setScene(Night); }
void Form1::starkeDämmerungToolStripMenuItem_Click() { setScene(Dusk2); }
void Form1::dämmerungToolStripMenuItem_Click() { setScene(Dusk1); }
void Form1::tagToolStripMenuItem_Click() { setScene(Day); }

} // namespace Q3V
