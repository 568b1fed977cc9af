/*
 * Answers Qt's requests for accessibility interfaces with two classes of its own, one for menu
 * buttons and one for widgets set into menus. After installAccessibility has registered the
 * factory, Qt passes it an object's class name and looks further when it gets null back. Neither
 * interface stores anything: each call reads the button's menu or the entry's default widget anew,
 * so one set later is seen. Qt keeps the interface it first made for an object, so the factory has
 * to be installed before such objects are first queried.
 */
#include "editor/Accessibility.h"

#include <QAccessibleWidget>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace Q3V {

namespace {

// A button that opens a menu, with its whole face or with its arrow: the menu is its one child.
class MenuButtonAccessible : public QAccessibleWidget
{
public:
    explicit MenuButtonAccessible(QToolButton *button)
        : QAccessibleWidget(button, QAccessible::ButtonMenu)
    {}

    int childCount() const override { return button()->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(button()->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares the objects behind the interfaces; without a menu nothing matches and the
        // answer is -1.
        return child && button()->menu() && child->object() == button()->menu() ? 0 : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly wins; otherwise the label serves without its mnemonic mark, so
        // "&Zoom" is read as "Zoom".
        if (t == QAccessible::Name && button()->accessibleName().isEmpty())
            return QString(button()->text()).remove(u'&');
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = button()->menu() != nullptr;
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        // A press opens the menu unless the button is split (MenuButtonPopup), where it clicks the
        // face and only the show-menu action opens the menu.
        if (action == showMenuAction()
            || (action == pressAction() && button()->popupMode() != QToolButton::MenuButtonPopup))
            button()->showMenu();
        else if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QToolButton *button() const { return static_cast<QToolButton *>(widget()); }
};

// A menu entry that is a widget (a list, a panel): the widget is its one child.
class WidgetEntryAccessible : public QAccessibleObject
{
public:
    explicit WidgetEntryAccessible(QWidgetAction *entry)
        : QAccessibleObject(entry)
    {}

    QAccessibleInterface *parent() const override
    {
        // The parent is the widget that holds the entry's widget, and null while the entry has
        // none.
        return QAccessible::queryAccessibleInterface(shown() ? shown()->parentWidget() : nullptr);
    }
    int childCount() const override { return shown() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && shown() ? QAccessible::queryAccessibleInterface(shown()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == shown() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *only = child(0);
        return only && only->rect().contains(x, y) ? only : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QWidgetAction *>(object())->text().remove(u'&') : QString();
    }
    QRect rect() const override
    {
        // An action has no geometry of its own, so the entry takes its widget's, or an empty
        // rectangle without one.
        QAccessibleInterface *only = child(0);
        return only ? only->rect() : QRect();
    }

private:
    QWidget *shown() const { return static_cast<QWidgetAction *>(object())->defaultWidget(); }
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Qt tries the most derived class name first and then its bases, so this matches before
    // QToolButton does.
    if (className == QLatin1String("Q3V::MenuButton"))
        return new MenuButtonAccessible(static_cast<QToolButton *>(object));
    // An entry without a default widget falls through to null, as it would have no child to show.
    if (className == QLatin1String("QWidgetAction") && static_cast<QWidgetAction *>(object)->defaultWidget())
        return new WidgetEntryAccessible(static_cast<QWidgetAction *>(object));
    return nullptr;
}

} // namespace

MenuButton::MenuButton(QWidget *parent)
    : QToolButton(parent)
{
    // What Qt made while this was still a plain tool button goes, so that its own is made when asked.
    if (QAccessible::isActive())
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(this)));
}

void installAccessibility()
{
    // The static's initialiser runs on the first call only, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace Q3V
