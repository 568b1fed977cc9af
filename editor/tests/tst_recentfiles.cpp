#include "editor/core/RecentFiles.h"

#include <QTest>

using namespace Q3V::core;

class tst_RecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void fillsFromSlotOneThenDropsTheOldest()
    {
        RecentFiles names;
        for (const char *name : {"A", "B", "C", "D", "E"})
            enterRecentFile(names, QString::fromLatin1(name));
        QCOMPARE(names, (RecentFiles{"A", "B", "C", "D", "E"}));
        enterRecentFile(names, QStringLiteral("F"));
        QCOMPARE(names, (RecentFiles{"B", "C", "D", "E", "F"}));
    }

    void aListedNameKeepsItsSlot()
    {
        RecentFiles names{"A", "B", "C", "D", "E"};
        enterRecentFile(names, QStringLiteral("C"));
        QCOMPARE(names, (RecentFiles{"A", "B", "C", "D", "E"}));
    }

    void theFirstFreeSlotTakesANewName()
    {
        RecentFiles names{"", "X", "", "", ""};
        RecentFiles withY = names;
        enterRecentFile(withY, QStringLiteral("Y"));
        QCOMPARE(withY, (RecentFiles{"Y", "X", "", "", ""}));
        // X takes the free slot before its own: it is then listed twice.
        enterRecentFile(names, QStringLiteral("X"));
        QCOMPARE(names, (RecentFiles{"X", "X", "", "", ""}));
    }

    void namesDifferingInCaseAreTwoNames()
    {
        RecentFiles names{"/a/Tram.fz4", "", "", "", ""};
        enterRecentFile(names, QStringLiteral("/a/tram.fz4"));
        QCOMPARE(names, (RecentFiles{"/a/Tram.fz4", "/a/tram.fz4", "", "", ""}));
    }
};

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_recentfiles.moc"
