// What Qt's accessibility interface lacks for the window's controls, so that
// a screen reader reaches every menu and list: a button that opens its menu
// with the whole button (Qt lists a menu only below a split button), and a
// list or panel set into a menu (Qt lists a menu's entries, not the widgets
// in them).
#pragma once

#include <QToolButton>

namespace Q3V {

// A button of the status strip or the tab row that opens a menu. Its own
// class, so that its accessibility comes before Qt's for any tool button.
class MenuButton : public QToolButton
{
    Q_OBJECT

public:
    explicit MenuButton(QWidget *parent = nullptr);
};

// Installs these for the whole program; once is enough, more do nothing.
void installAccessibility();

} // namespace Q3V
