// The named Qt objects the window is built from: every control carries the
// name the domain gives it as its objectName, so that tests and tools find it.
#pragma once

#include <QToolButton>

class QAction;
class QComboBox;
class QMenu;
class QObject;
class QString;
class QWidget;

namespace Q3V::Controls {

QAction *namedAction(const QString &name, const QString &text, QObject *parent);
// The menu's own action is named name + "Action".
QMenu *namedMenu(const QString &name, const QString &title, QWidget *parent);
// An editable list inside a menu, as the strip's drop-downs hold them.
QComboBox *comboInMenu(const QString &name, QMenu *menu);
QToolButton *stripButton(const QString &name, const QString &text, QToolButton::ToolButtonPopupMode mode, QMenu *menu,
                         QWidget *parent);

} // namespace Q3V::Controls
