/*
 * Checks how a name enters the fixed list of five recent files, where an empty string marks a free
 * slot. The table calls enterRecentFile on a list, which it changes in place, and compares the
 * whole list with the expected one. Its rows agree with one rule: take the name out if listed,
 * close its gap, then use the first free slot, or drop slot 1 when none is free. Two further tests
 * cover a name taken from the list itself and a list filled from nothing.
 */
#include "editor/core/RecentFiles.h"

#include <QTest>

using namespace Q3V::core;

// Lets QTest carry the list as a column type.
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
        QTest::newRow("a listed name is the newest again")
            << RecentFiles{"A", "B", "C", "D", "E"} << "C" << RecentFiles{"A", "B", "D", "E", "C"};
        // Taking C out frees slot 3, which is the first free slot again.
        QTest::newRow("the newest stays where it is")
            << RecentFiles{"A", "B", "C", "", ""} << "C" << RecentFiles{"A", "B", "C", "", ""};
        QTest::newRow("the first free slot comes first")
            << RecentFiles{"", "X", "", "", ""} << "Y" << RecentFiles{"Y", "X", "", "", ""};
        // X is listed once, however the slots before it stand.
        QTest::newRow("a free slot before the name's own")
            << RecentFiles{"", "X", "", "", ""} << "X" << RecentFiles{"X", "", "", "", ""};
        // Taking X out moves the rest down one, leaving slot 1 free and Y in slot 2; X then goes
        // into slot 1.
        QTest::newRow("a free slot between")
            << RecentFiles{"X", "", "Y", "", ""} << "X" << RecentFiles{"X", "Y", "", "", ""};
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

    void aNameTakenFromItsOwnSlotIsEnteredWhole()
    {
        // As a click on a recent file enters the name its entry holds.
        RecentFiles names{"A", "B", "C", "", ""};
        // The argument is an element of the list being shifted. A must be entered as it stood
        // before the shift; read afterwards, slot 1 would give B.
        enterRecentFile(names, names[0]);
        QCOMPARE(names, (RecentFiles{"B", "C", "A", "", ""}));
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
