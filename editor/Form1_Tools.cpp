#include "editor/Form1.h"

#include "paintfield/core/Shading.h"

#include <QComboBox>
#include <QLabel>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

void Form1::showToolName(const QString &name)
{
    toolStripStatusLabel1->setText(LangStatusbar[StatusbarText::Werkzeug] + QStringLiteral(": ") + name);
}

void Form1::setTool(Tool tool, QAction *entry, const QString &name)
{
    revadov::Werkzeug = tool;
    showToolName(name);
    for (QAction *item : {farbpipetteToolStripMenuItem1, rechteckToolStripMenuItem1, linieToolStripMenuItem1,
                          freiZeichnenToolStripMenuItem})
        item->setChecked(item == entry);
}

void Form1::freiZeichnenToolStripMenuItem_Click()
{
    setTool(Freehand, freiZeichnenToolStripMenuItem, LangMenübar[MenubarText::FreiZeichnen]);
}
void Form1::rechteckToolStripMenuItem1_Click()
{
    setTool(Rectangle, rechteckToolStripMenuItem1, LangMenübar[MenubarText::Rechteck]);
}
void Form1::linieToolStripMenuItem1_Click() { setTool(Line, linieToolStripMenuItem1, LangMenübar[MenubarText::Linie]); }
void Form1::farbpipetteToolStripMenuItem1_Click()
{
    setTool(Picker, farbpipetteToolStripMenuItem1, LangMenübar[MenubarText::Farbpipette]);
}

void Form1::chooseColour(int side, QComboBox *pixelTypeList)
{
    qint32 &selected = revadov::Select[std::size_t(side)];
    colorDialog1 = revadov::ColorFromInt(selected);
    const std::optional<QColor> chosen = m_dialogs.chooseColor(this, colorDialog1);
    if (!chosen)
        return;
    colorDialog1 = *chosen;
    // The list shows the normal type first; its own handler then sets the same value.
    if (recolourTakesNormalType(selected))
        pixelTypeList->setEditText(LangFarbtyp[NormalTypePosition]);
    selected = recoloured(selected, chosen->red(), chosen->green(), chosen->blue());
}

void Form1::toolStripSplitButton1_ButtonClick() { chooseColour(0, toolStripComboBox2); }
void Form1::toolStripSplitButton2_ButtonClick() { chooseColour(1, toolStripComboBox3); }

void Form1::pixelTypeChosen(int side, const QString &text)
{
    // The colour is the dialog's, last confirmed or preset for either side.
    for (int k = 0; k < int(LangFarbtyp.size()); ++k)
        if (text == LangFarbtyp[std::size_t(k)])
            revadov::Select[std::size_t(side)] =
                pixelForPosition(k, colorDialog1.red(), colorDialog1.green(), colorDialog1.blue());
}

void Form1::toolStripComboBox2_TextChanged() { pixelTypeChosen(0, toolStripComboBox2->currentText()); }
void Form1::toolStripComboBox3_TextChanged() { pixelTypeChosen(1, toolStripComboBox3->currentText()); }

void Form1::nachtToolStripMenuItem_Click()
{
    revadov::Tageszeit = Night;
    Refresh_MF();
    nachtToolStripMenuItem->setChecked(true);
    tagToolStripMenuItem->setChecked(false);
}

void Form1::tagToolStripMenuItem_Click()
{
    revadov::Tageszeit = Day;
    Refresh_MF();
    tagToolStripMenuItem->setChecked(true);
    nachtToolStripMenuItem->setChecked(false);
}

} // namespace Q3V
