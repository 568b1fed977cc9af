// Every menu and list of the window is reachable through Qt's accessibility
// interface, as a screen reader walks it: down from the window, and each
// menu's parent the control that opens it. Run in a real window under X.
#include "editor/tests/EditorFixture.h"

#include <QAccessible>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>

using namespace Q3VTest;
using Q3V::Form1;

namespace {

// What a screen reader finds walking down from the window.
void walk(QAccessibleInterface *node, QSet<QObject *> &found, int depth = 0)
{
    if (!node || depth > 12)
        return;
    if (QObject *object = node->object())
        found.insert(object);
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), found, depth + 1);
}

QString nameOf(const QObject *object)
{
    QString name = object->objectName() + u' ' + QString::fromLatin1(object->metaObject()->className());
    if (object->objectName().isEmpty() && object->parent())
        name += QStringLiteral(" in ") + nameOf(object->parent());
    return name;
}

} // namespace

class tst_Accessibility : public QObject
{
    Q_OBJECT

private slots:
    void everyMenuAndListIsReachable()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QSet<QObject *> found;
        walk(QAccessible::queryAccessibleInterface(&w), found);
        QStringList missing;
        // Every menu of the window's own (Qt's menu bar has an unnamed one for what does not fit).
        for (QMenu *menu : w.findChildren<QMenu *>())
            if (!menu->objectName().isEmpty() && !found.contains(menu))
                missing.append(nameOf(menu));
        for (QComboBox *list : w.findChildren<QComboBox *>())
            if (!found.contains(list))
                missing.append(nameOf(list));
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
    }

    // A menu opened by a button of the status strip is the button's, its one
    // child there, whether the whole button opens it or its arrow.
    void aStripMenuIsItsButtons()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QStringList wrong;
        for (QToolButton *button : w.statusBar()->findChildren<QToolButton *>()) {
            if (!button->menu())
                continue;
            QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
            if (button->menu()->parent() != button || face->childCount() != 1 || !face->child(0)
                || face->child(0)->object() != button->menu()
                || face->indexOfChild(QAccessible::queryAccessibleInterface(button->menu())) != 0)
                wrong.append(nameOf(button));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u", ")));
    }
};

QTEST_MAIN(tst_Accessibility)
#include "tst_accessibility.moc"
