/*
 * Builds the status bar: the zoom list, a colour button with its pixel-type box for each side, the
 * scene list and the tool display. The widgets and actions are kept in members that zoomEntry,
 * readSettings and applyLanguage use without a null check, so this has to run before them. The
 * captions set here stand until applyLanguage replaces them. No signal is connected here.
 */
#include "editor/Form1.h"

#include "editor/Controls.h"
#include "editor/core/WindowLayout.h"

#include <QActionGroup>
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

// The list both pixel-type boxes hold until a language file replaces it.
const QStringList DefaultPixelTypes{
    QStringLiteral("Transparent"),
    QStringLiteral("Halbtransparent"),
    QStringLiteral("Normal"),
    QStringLiteral("Licht (Nachts hell)"),
    QStringLiteral("Lampe (Nachts weiß)"),
    QStringLiteral("Lampe (Nachts rot)"),
    QStringLiteral("Fenster (ganze Nacht: gelb)"),
    QStringLiteral("Fenster (ganze Nacht: neon)"),
    QStringLiteral("Fenster (kurze Dämmerung: gelb)"),
    QStringLiteral("Fenster (kurze Dämmerung: neon)"),
    QStringLiteral("Fenster (lange Dämmerung: gelb)"),
    QStringLiteral("Fenster (lange Dämmerung: neon)"),
};

} // namespace

void Form1::buildStatusStrip()
{
    statusStrip1 = new QStatusBar(this);
    statusStrip1->setObjectName(QStringLiteral("statusStrip1"));
    statusStrip1->setSizeGripEnabled(false);
    statusStrip1->setFixedHeight(core::StatusHeight);
    setStatusBar(statusStrip1);

    auto *zoomList = namedMenu(QStringLiteral("toolStripDropDownButton1Menu"), QString(), this);
    toolStripMenuItem7 = namedAction(QStringLiteral("toolStripMenuItem7"), QStringLiteral("2000%"), this);
    toolStripMenuItem6 = namedAction(QStringLiteral("toolStripMenuItem6"), QStringLiteral("1000%"), this);
    toolStripMenuItem5 = namedAction(QStringLiteral("toolStripMenuItem5"), QStringLiteral("500%"), this);
    toolStripMenuItem4 = namedAction(QStringLiteral("toolStripMenuItem4"), QStringLiteral("300%"), this);
    toolStripMenuItem3 = namedAction(QStringLiteral("toolStripMenuItem3"), QStringLiteral("200%"), this);
    toolStripMenuItem2 = namedAction(QStringLiteral("toolStripMenuItem2"), QStringLiteral("100%"), this);
    // An action group is exclusive by default, so checking one level clears the tick on the
    // previous one. The order of the loop is also the order in the list, from 2000% at the top to
    // 100% at the bottom.
    auto *zoomLevels = new QActionGroup(this);
    for (QAction *entry : {toolStripMenuItem7, toolStripMenuItem6, toolStripMenuItem5, toolStripMenuItem4,
                           toolStripMenuItem3, toolStripMenuItem2}) {
        entry->setCheckable(true);
        zoomLevels->addAction(entry);
        zoomList->addAction(entry);
    }
    // Has to agree with the 500% in the button's text below and with the 5 that readSettings takes
    // when no zoom is stored. setChecked only moves the tick; it does not emit triggered as a
    // choice from the menu would.
    toolStripMenuItem5->setChecked(true);
    // The largest level at which every field shows all its pixels; then that level is checked.
    zoomList->addSeparator();
    // Stays out of the group and is not checkable, because it is a command and not a level:
    // choosing it must not take the tick from the level shown.
    einpassenToolStripMenuItem =
        namedAction(QStringLiteral("einpassenToolStripMenuItem"), core::builtInTexts().text(core::Text::FitZoom), this);
    einpassenToolStripMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    zoomList->addAction(einpassenToolStripMenuItem);
    toolStripDropDownButton1 =
        stripButton(QStringLiteral("toolStripDropDownButton1"), QStringLiteral("Zoom-Faktor 500%"),
                    QToolButton::InstantPopup, zoomList, statusStrip1);

    auto *leftList = namedMenu(QStringLiteral("toolStripSplitButton1Menu"), QString(), this);
    farbeWählenToolStripMenuItem =
        namedAction(QStringLiteral("farbeWählenToolStripMenuItem"), QStringLiteral("Farbe wählen"), this);
    leftList->addAction(farbeWählenToolStripMenuItem);
    toolStripComboBox2 = comboInMenu(QStringLiteral("toolStripComboBox2"), leftList);
    // With MenuButtonPopup a click on the button itself is separate from its arrow, and only the
    // arrow opens the list. The style sheet below tells the two sorts of button apart by the
    // number of this mode: 1 is MenuButtonPopup, 2 is InstantPopup.
    toolStripSplitButton1 = stripButton(QStringLiteral("toolStripSplitButton1"), QStringLiteral("Farbe links"),
                                        QToolButton::MenuButtonPopup, leftList, statusStrip1);

    auto *rightList = namedMenu(QStringLiteral("toolStripSplitButton2Menu"), QString(), this);
    toolStripMenuItem1 = namedAction(QStringLiteral("toolStripMenuItem1"), QStringLiteral("Farbe wählen"), this);
    rightList->addAction(toolStripMenuItem1);
    toolStripComboBox3 = comboInMenu(QStringLiteral("toolStripComboBox3"), rightList);
    toolStripSplitButton2 = stripButton(QStringLiteral("toolStripSplitButton2"), QStringLiteral("Farbe rechts"),
                                        QToolButton::MenuButtonPopup, rightList, statusStrip1);
    // A combo box filled from empty shows its first item, here "Transparent", so the index is set
    // after the items are in. When applyLanguage refills the lists it carries over the shown text,
    // not the index.
    for (QComboBox *list : {toolStripComboBox2, toolStripComboBox3}) {
        list->addItems(DefaultPixelTypes);
        list->setCurrentIndex(2); // "Normal"
    }

    auto *sceneList = namedMenu(QStringLiteral("toolStripSplitButton3Menu"), QString(), this);
    nachtToolStripMenuItem = namedAction(QStringLiteral("nachtToolStripMenuItem"), QStringLiteral("Nacht"), this);
    starkeDämmerungToolStripMenuItem =
        namedAction(QStringLiteral("starkeDämmerungToolStripMenuItem"), QStringLiteral("starke Dämmerung"), this);
    dämmerungToolStripMenuItem =
        namedAction(QStringLiteral("dämmerungToolStripMenuItem"), QStringLiteral("leichte Dämmerung"), this);
    tagToolStripMenuItem = namedAction(QStringLiteral("tagToolStripMenuItem"), QStringLiteral("Tag"), this);
    // Exclusive like the zoom levels. The order of this loop does not show: the list takes its
    // order from addActions below.
    auto *scenes = new QActionGroup(this);
    for (QAction *scene :
         {nachtToolStripMenuItem, starkeDämmerungToolStripMenuItem, dämmerungToolStripMenuItem, tagToolStripMenuItem}) {
        scene->setCheckable(true);
        scenes->addAction(scene);
    }
    // readSettings triggers a stored scene only when its number is above 0, so for day, number 0,
    // it relies on this tick.
    tagToolStripMenuItem->setChecked(true); // it is day from the start
    // From day to night, and the whole button opens the list: it has nothing else to do.
    sceneList->addActions(
        {tagToolStripMenuItem, dämmerungToolStripMenuItem, starkeDämmerungToolStripMenuItem, nachtToolStripMenuItem});
    toolStripSplitButton3 = stripButton(QStringLiteral("toolStripSplitButton3"), QStringLiteral("Szene"),
                                        QToolButton::InstantPopup, sceneList, statusStrip1);

    toolStripSeparator3 = new QFrame(statusStrip1);
    toolStripSeparator3->setObjectName(QStringLiteral("toolStripSeparator3"));
    toolStripSeparator3->setFrameShape(QFrame::VLine);
    toolStripSeparator3->setFrameShadow(QFrame::Sunken);
    toolStripStatusLabel1 = new QLabel(QStringLiteral("Werkzeug: Frei Zeichnen"), statusStrip1);
    toolStripStatusLabel1->setObjectName(QStringLiteral("toolStripStatusLabel1"));
    // A label otherwise guesses whether its text is rich text, and a tool name with something like
    // a tag in it would be drawn as markup.
    toolStripStatusLabel1->setTextFormat(Qt::PlainText);

    // Only the room for the swatch is made here; the icon itself is not set in this function.
    for (QToolButton *side : {toolStripSplitButton1, toolStripSplitButton2}) {
        side->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        side->setIconSize(QSize(SwatchSide, SwatchSide));
    }
    // The items stand close and in a slightly smaller type, so that at the
    // start size the level, the swatches, the scene and the tool fit beside
    // each other without cutting any text.
    auto *items = new QWidget(statusStrip1);
    items->setObjectName(QStringLiteral("statusStripItems"));
    // Set on the container, the smaller font passes to the buttons and the label inside it, while
    // the status bar keeps its own.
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
    // From left to right. The items are of different classes, so the list needs its type spelled
    // out. addWidget moves them from statusStrip1, their first parent, into the container, where
    // its font and style sheet reach them.
    for (QWidget *item :
         std::initializer_list<QWidget *>{toolStripDropDownButton1, toolStripSplitButton1, toolStripSplitButton2,
                                          toolStripSplitButton3, toolStripSeparator3, toolStripStatusLabel1})
        row->addWidget(item);
    // Takes up the spare width, so that the items stay packed at the left instead of spreading
    // out.
    row->addStretch(1);
    // The stretch of 1 lets the container fill the bar. Widgets added this way are covered while
    // the status bar shows a temporary message; addPermanentWidget would keep them in view but at
    // the right.
    statusStrip1->addWidget(items, 1);
}

} // namespace Q3V
