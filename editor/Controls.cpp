#include "editor/Controls.h"

#include "editor/Accessibility.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QWidgetAction>

namespace Q3V::Controls {

QAction *namedAction(const QString &name, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}

QMenu *namedMenu(const QString &name, const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    // Only entries with a tip of their own show one: a shortened path whole.
    menu->setToolTipsVisible(true);
    return menu;
}

QComboBox *comboInMenu(const QString &name, QMenu *menu)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // At least the 121 pixels of the original layout, and wide enough for the
    // longest entry in the font at hand.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(121);
    combo->setFixedHeight(21);
    auto *action = new QWidgetAction(menu);
    action->setObjectName(name + QStringLiteral("Action"));
    action->setDefaultWidget(combo);
    menu->addAction(action);
    // A pick is the list's whole use: the menu goes with it.
    QObject::connect(combo, &QComboBox::activated, menu, &QMenu::close);
    return combo;
}

QToolButton *stripButton(const QString &name, const QString &text, QToolButton::ToolButtonPopupMode mode, QMenu *menu,
                         QWidget *parent)
{
    auto *button = new MenuButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setPopupMode(mode);
    // The menu is the button's, for a screen reader to name where it opens from.
    if (menu)
        menu->setParent(button, menu->windowFlags());
    button->setMenu(menu);
    return button;
}

} // namespace Q3V::Controls
