#include "editor/Form1.h"

#include "editor/Controls.h"
#include "editor/core/WindowLayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace Q3V {

using namespace Controls;

namespace {

// The colour swatch on each colour button.
constexpr int SwatchSide = 10;

} // namespace

void Form1::buildStatusStrip()
{
    statusStrip1 = new QStatusBar(this);
    statusStrip1->setObjectName(QStringLiteral("statusStrip1"));
    statusStrip1->setSizeGripEnabled(false);
    statusStrip1->setFixedHeight(core::StatusHeight);
    setStatusBar(statusStrip1);

    toolStripDropDownButton1 =
        stripButton(QStringLiteral("toolStripDropDownButton1"), QStringLiteral("Zoom-Faktor 500%"),
                    QToolButton::InstantPopup, menu(Menu::Zoom), statusStrip1);

    toolStripComboBox2 = comboInMenu(QStringLiteral("toolStripComboBox2"), menu(Menu::LeftColour));
    toolStripSplitButton1 = stripButton(QStringLiteral("toolStripSplitButton1"), QStringLiteral("Farbe links"),
                                        QToolButton::MenuButtonPopup, menu(Menu::LeftColour), statusStrip1);

    toolStripComboBox3 = comboInMenu(QStringLiteral("toolStripComboBox3"), menu(Menu::RightColour));
    toolStripSplitButton2 = stripButton(QStringLiteral("toolStripSplitButton2"), QStringLiteral("Farbe rechts"),
                                        QToolButton::MenuButtonPopup, menu(Menu::RightColour), statusStrip1);
    for (QComboBox *list : {toolStripComboBox2, toolStripComboBox3}) {
        // The built-in names until a language file gives its own: the same as q3vtool's.
        for (const QString &name : core::builtInTexts().farbtyp)
            list->addItem(name);
        list->setCurrentIndex(2); // "Normal"
    }

    // The whole scene button opens its list: it has nothing else to do.
    toolStripSplitButton3 = stripButton(QStringLiteral("toolStripSplitButton3"), QStringLiteral("Szene"),
                                        QToolButton::InstantPopup, menu(Menu::Scene), statusStrip1);

    toolStripSeparator3 = new QFrame(statusStrip1);
    toolStripSeparator3->setObjectName(QStringLiteral("toolStripSeparator3"));
    toolStripSeparator3->setFrameShape(QFrame::VLine);
    toolStripSeparator3->setFrameShadow(QFrame::Sunken);
    toolStripStatusLabel1 = new QLabel(QStringLiteral("Werkzeug: Frei Zeichnen"), statusStrip1);
    toolStripStatusLabel1->setObjectName(QStringLiteral("toolStripStatusLabel1"));
    toolStripStatusLabel1->setTextFormat(Qt::PlainText);

    for (QToolButton *side : {toolStripSplitButton1, toolStripSplitButton2}) {
        side->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        side->setIconSize(QSize(SwatchSide, SwatchSide));
    }
    // The items stand close and in a slightly smaller type, so that at the
    // start size the level, the swatches, the scene and the tool fit beside
    // each other without cutting any text.
    auto *items = new QWidget(statusStrip1);
    items->setObjectName(QStringLiteral("statusStripItems"));
    QFont font = items->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    items->setFont(font);
    // The zoom button's arrow stands beside its text rather than over it.
    // Split buttons make room for their arrow part, the zoom button for its arrow.
    items->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"
                                        "QToolButton[popupMode=\"1\"] { padding-right: 11px; }"
                                        "QToolButton::menu-button { width: 11px; border: none; }"
                                        "QToolButton[popupMode=\"2\"] { padding-right: 9px; }"
                                        "QToolButton::menu-indicator { subcontrol-position: right center; }"));
    auto *row = new QHBoxLayout(items);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (QWidget *item :
         std::initializer_list<QWidget *>{toolStripDropDownButton1, toolStripSplitButton1, toolStripSplitButton2,
                                          toolStripSplitButton3, toolStripSeparator3, toolStripStatusLabel1})
        row->addWidget(item);
    row->addStretch(1);
    statusStrip1->addWidget(items, 1);
}

} // namespace Q3V
