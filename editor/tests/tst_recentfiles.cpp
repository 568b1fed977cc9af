#include "editor/core/RecentFiles.h"

#include <QTest>

using namespace Q3V::core;

Q_DECLARE_METATYPE(RecentFiles)

class tst_RecentFiles : public QObject
{
    Q_OBJECT

private slots:
    void enteringANameFillsOrShiftsTheSlots_data()
    {
        QTest::addColumn<RecentFiles>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<RecentFiles>("after");
        QTest::newRow("first name into slot 1") << RecentFiles{} << "A" << RecentFiles{"A", "", "", "", ""};
        QTest::newRow("next free slot") << RecentFiles{"A", "B", "C", "D", ""} << "E"
                                        << RecentFiles{"A", "B", "C", "D", "E"};
        QTest::newRow("all in use: the oldest drops out")
            << RecentFiles{"A", "B", "C", "D", "E"} << "F" << RecentFiles{"B", "C", "D", "E", "F"};
        QTest::newRow("a listed name keeps its slot")
            << RecentFiles{"A", "B", "C", "D", "E"} << "C" << RecentFiles{"A", "B", "C", "D", "E"};
        QTest::newRow("the first free slot comes first")
            << RecentFiles{"", "X", "", "", ""} << "Y" << RecentFiles{"Y", "X", "", "", ""};
        // X takes the free slot before its own: it is then listed twice.
        QTest::newRow("a free slot before the name's own")
            << RecentFiles{"", "X", "", "", ""} << "X" << RecentFiles{"X", "X", "", "", ""};
        QTest::newRow("case makes two names") << RecentFiles{"/a/Tram.fz4", "", "", "", ""} << "/a/tram.fz4"
                                              << RecentFiles{"/a/Tram.fz4", "/a/tram.fz4", "", "", ""};
    }
    void enteringANameFillsOrShiftsTheSlots()
    {
        QFETCH(RecentFiles, before);
        QFETCH(QString, name);
        QFETCH(RecentFiles, after);
        enterRecentFile(before, name);
        QCOMPARE(before, after);
    }

    void fiveNamesFillTheSlotsInOrder()
    {
        RecentFiles names;
        for (const char *name : {"A", "B", "C", "D", "E"})
            enterRecentFile(names, QString::fromLatin1(name));
        QCOMPARE(names, (RecentFiles{"A", "B", "C", "D", "E"}));
    }
};

QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_recentfiles.moc"
