// The recovery copy through the window: kept while there are unsaved
// changes, removed when they are saved, each left behind offered at the next
// start with what is known of it, restored or discarded, removed when it is
// no document, kept when it cannot be read, one per running editor; a copy
// that cannot be written told of, and the locks of ended editors cleaned.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"
#include "editor/tests/RecoveryFixture.h"

#include "editor/core/FileRead.h"
#include "editor/core/Recovery.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;
using namespace Q3V::core;

namespace {

const QString Question = QStringLiteral("Arbeit wiederherstellen");

QDir recoveryDir() { return QDir(QDir::current().filePath(QStringLiteral("recovery"))); }

QStringList copies(const QString &pattern = QStringLiteral("*.?z4"))
{
    return recoveryDir().entryList({pattern}, QDir::Files);
}

// Paints one pixel with the left button, as a click would.
void paint(Form1 &w, int column, int row, qint32 value = 0x00FF0000)
{
    revadov::Select[0] = value;
    Q3VTest::click(ui(w).revadov6, column, row);
}

// Whatever is due is written, and the writer is done.
void settle(Form1 &w)
{
    QCoreApplication::processEvents();
    w.document().recovery()->flush();
}

// The copies are written on a thread of their own, at the next turn of the event loop.
bool copyWritten()
{
    return QTest::qWaitFor([] { return copies().size() == 1 && !copies(QStringLiteral("*.json")).isEmpty(); }, 5000);
}

// An editor that paints and is closed, which leaves its copy behind.
void leaveWork(int column, int row, qint32 value = 0x00FF0000)
{
    Editor editor;
    paint(editor.start(), column, row, value);
    editor.close();
}

QString onlyFile(const QString &pattern)
{
    const QStringList found = copies(pattern);
    return found.size() == 1 ? recoveryDir().filePath(found.first()) : QString();
}

// Gives the only description one value of another's making; its path.
QString rewriteDescription(const QString &key, const QString &value)
{
    const QString path = onlyFile(QStringLiteral("*.json"));
    QJsonObject about = descriptionIn(path);
    about.insert(key, value);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(QJsonDocument(about).toJson());
    return path;
}

const QString NotKept = QStringLiteral("Arbeit wird nicht aufbewahrt");

Document readCopy()
{
    const QString name = copies().value(0);
    QFile file(recoveryDir().filePath(name));
    file.open(QIODevice::ReadOnly);
    return readDocument(file.readAll(), kindFromName(name).value_or(DocumentKind::Vehicle)).document;
}

} // namespace

class tst_Form1Recovery : public QObject
{
    Q_OBJECT

private slots:
    void aChangeIsKeptAndASaveRemovesIt()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QVERIFY(!w.document().isModified());
        settle(w); // whatever is due is written, and the writer is done
        QVERIFY(copies().isEmpty()); // nothing unsaved, nothing kept
        paint(w, 3, 4);
        QVERIFY(w.document().isModified());
        QVERIFY(copyWritten());
        const Document kept = readCopy();
        QCOMPARE(kept.fields[5][3][4], 0x00FF0000);
        QCOMPARE(kept.sizes, (SizeValues{36, 16, 50, 144}));
        QFile description(recoveryDir().filePath(copies(QStringLiteral("*.json")).first()));
        QVERIFY(description.open(QIODevice::ReadOnly));
        const QJsonObject about = QJsonDocument::fromJson(description.readAll()).object();
        QCOMPARE(about.value(QStringLiteral("kind")).toString(), QStringLiteral("vehicle"));
        QCOMPARE(about.value(QStringLiteral("file")).toString(), QString());
        QCOMPARE(QDateTime::fromString(about.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs),
                 TestClock);

        editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        QVERIFY(!w.document().isModified());
        QVERIFY(QTest::qWaitFor([] { return copies().isEmpty(); }, 5000));
        QVERIFY(copies(QStringLiteral("*.json")).isEmpty());
    }

    void aNewDocumentKeepsTheCopyOnlyOfUnsavedWork()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paint(w, 1, 1);
        QVERIFY(copyWritten());
        ui(w).landschaftToolStripMenuItem->trigger(); // the unsaved vehicle may still be wanted
        settle(w); // whatever is due is written, and the writer is done
        QCOMPARE(readCopy().kind, DocumentKind::Vehicle);
        QVERIFY(!w.document().isModified());
        editor.dialogs.files = {place.work(QStringLiteral("Wiese.gz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        QVERIFY(QTest::qWaitFor([] { return copies().isEmpty(); }, 5000));
        // Replacing a document without unsaved changes leaves no copy behind.
        ui(w).fahrzeugToolStripMenuItem->trigger();
        settle(w); // whatever is due is written, and the writer is done
        QVERIFY(copies().isEmpty());
    }

    void aClosedEditorsWorkIsOfferedRestoredAndKeptUntilSaved()
    {
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            paint(w, 7, 8, 0x50112233);
            ui(w).textBox1->setText(QStringLiteral("unsicher"));
            first.close(); // closing asks nothing, and the copy stays
        }
        QCOMPARE(copies().size(), 1);

        Editor second;
        second.dialogs.choices = {0}; // "Wiederherstellen"
        Form1 &w = second.start();
        QCOMPARE(second.dialogs.count(Question), 1);
        const QString asked = second.dialogs.shown.back().text;
        QVERIFY2(asked.contains(QStringLiteral("Fahrzeug")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("noch nie gespeichert")), qPrintable(asked));
        QVERIFY2(asked.contains(QStringLiteral("20.12.2026, 08:15")), qPrintable(asked));
        QCOMPARE(ui(w).revadov6->pixel(7, 8), 0x50112233);
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("unsicher"));
        QVERIFY(w.document().isModified());
        QVERIFY(ui(w).rückgängigToolStripMenuItem->isEnabled());
        QCOMPARE(copies().size(), 1); // still kept: the work is not saved yet
        second.close();

        Editor third;
        third.dialogs.choices = {0};
        Form1 &again = third.start();
        QCOMPARE(third.dialogs.count(Question), 1);
        third.dialogs.files = {place.work(QStringLiteral("Gerettet.fz4"))};
        ui(again).speichernToolStripMenuItem->trigger();
        QVERIFY(!again.document().isModified());
        QVERIFY(QTest::qWaitFor([] { return copies().isEmpty(); }, 5000));
        third.close();

        Editor fourth;
        fourth.start();
        QCOMPARE(fourth.dialogs.count(Question), 0);
    }

    // The description is an outside file too: a name is shown shortened, its controls escaped.
    void aNameInTheDescriptionIsAskedAboutShortenedAndEscaped()
    {
        Workplace place;
        leaveWork(7, 8);
        rewriteDescription(QStringLiteral("file"),
                           QStringLiteral("/") + QString(60000, u'o') + QStringLiteral("/Tr\u202Eam\n.fz4"));
        Editor second;
        second.dialogs.choices = {1}; // "Verwerfen"
        second.start();
        QCOMPARE(second.dialogs.count(Question), 1);
        const QString asked = second.dialogs.shown.back().text;
        const QString shown = QStringLiteral("oo/Tr\\u202eam\\n.fz4“");
        QVERIFY2(asked.size() < 1000 && asked.contains(u'…') && asked.contains(shown), qPrintable(asked.left(300)));
    }

    void aDiscardedCopyIsGoneAClosedQuestionAsksAgain()
    {
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            ui(w).landschaftToolStripMenuItem->trigger();
            ui(w).numericUpDown3->setValue(40);
            first.close();
        }
        {
            Editor closed; // the question closed without a choice
            closed.start();
            QCOMPARE(closed.dialogs.count(Question), 1);
            QVERIFY(closed.dialogs.shown.back().text.contains(QStringLiteral("Landschaft")));
            closed.close();
        }
        QCOMPARE(
            copies(),
            QStringList{
                copies(QStringLiteral("*.json")).first().replace(QStringLiteral(".json"), QStringLiteral(".gz4"))});
        {
            Editor discarding;
            discarding.dialogs.choices = {1}; // "Verwerfen"
            discarding.start();
            QCOMPARE(discarding.dialogs.count(Question), 1);
            QVERIFY(copies().isEmpty());
            QVERIFY(copies(QStringLiteral("*.json")).isEmpty());
            discarding.close();
        }
        Editor last;
        last.start();
        QCOMPARE(last.dialogs.count(Question), 0);
    }

    void aDamagedCopyIsReportedAndRemoved()
    {
        Workplace place;
        leaveWork(1, 1);
        const QString copy = recoveryDir().filePath(copies().first());
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.resize(500); // cut inside the first block
        file.close();
        Editor second;
        second.dialogs.choices = {0};
        Form1 &w = second.start();
        QCOMPARE(second.dialogs.shown.back().caption, QStringLiteral("Wiederherstellung nicht möglich"));
        QVERIFY(second.dialogs.shown.back().text.contains(QStringLiteral("endet")));
        QCOMPARE(ui(w).revadov6->pixel(1, 1), Transparent);
        QVERIFY(!w.document().isModified());
        QVERIFY(copies().isEmpty());
        QVERIFY(copies(QStringLiteral("*.json")).isEmpty());
    }

    void twoEditorsKeepCopiesOfTheirOwn()
    {
        Workplace place;
        Editor first;
        Form1 &a = first.start();
        paint(a, 1, 1, 0x00000001);
        QVERIFY(copyWritten());
        // A second editor while the first runs: the first one's copy is not offered.
        Editor second;
        second.dialogs.choices = {0};
        Form1 &b = second.start();
        QCOMPARE(second.dialogs.count(Question), 0);
        paint(b, 2, 2, 0x00000002);
        QVERIFY(QTest::qWaitFor([] { return copies().size() == 2; }, 5000));
        first.close();
        // Once the first has ended, its copy is found again.
        Editor third;
        third.dialogs.choices = {0};
        Form1 &c = third.start();
        QCOMPARE(third.dialogs.count(Question), 1);
        QCOMPARE(ui(c).revadov6->pixel(1, 1), 0x00000001);
        QCOMPARE(ui(c).revadov6->pixel(2, 2), Transparent);
    }

    // The description is damaged: the copy is offered with what its own bytes tell.
    void aCopyWithADamagedDescriptionIsOfferedAndRestored()
    {
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            ui(w).landschaftToolStripMenuItem->trigger();
            ui(w).numericUpDown3->setValue(40);
            first.close();
        }
        QFile description(onlyFile(QStringLiteral("*.json")));
        QVERIFY(description.open(QIODevice::WriteOnly | QIODevice::Truncate)); // emptied
        description.close();
        Editor second;
        second.dialogs.choices = {0};
        Form1 &w = second.start();
        QCOMPARE(second.dialogs.count(Question), 1);
        const QString asked = second.dialogs.shown.back().text;
        QVERIFY2(asked.contains(QStringLiteral("Landschaft, unbekannt, zuletzt geändert am unbekannt")),
                 qPrintable(asked));
        QCOMPARE(ui(w).numericUpDown3->value(), 40);
        QVERIFY(w.document().isModified());
        QVERIFY(!onlyFile(QStringLiteral("*.gz4")).isEmpty());
    }

    void aCopyThatCannotBeReadIsReportedAndKept()
    {
        Workplace place;
        leaveWork(1, 1);
        const QString copy = onlyFile(QStringLiteral("*.fz4"));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(MaxDocumentFileBytes + 1)); // beyond any document: not read at all
        file.close();
        for (int start = 0; start < 2; ++start) {
            Editor editor;
            editor.dialogs.choices = {0};
            Form1 &w = editor.start();
            QCOMPARE(editor.dialogs.count(Question), 1);
            const ScriptedInteraction::Shown &told = editor.dialogs.shown.back();
            QCOMPARE(told.caption, QStringLiteral("Wiederherstellung nicht möglich"));
            QVERIFY2(told.text.contains(QStringLiteral("kann nicht gelesen werden und bleibt erhalten"))
                         && told.text.endsWith(describe(FileReadError::TooLarge)),
                     qPrintable(told.text));
            QVERIFY(!w.document().isModified());
            QVERIFY(QFileInfo::exists(copy));
        }
    }

    void aFolderWhereACopyShouldBeIsNotReportedAsRemoved()
    {
        Workplace place;
        leaveWork(1, 1);
        const QString copy = onlyFile(QStringLiteral("*.fz4"));
        QVERIFY(QFile::remove(copy) && QDir().mkdir(copy));
        Editor second;
        second.dialogs.choices = {0};
        second.start();
        QCOMPARE(second.dialogs.shown.size(), 1u); // the welcome notice alone
        QVERIFY(QFileInfo(copy).isDir());
    }

    void everyCopyLeftBehindIsOfferedInTurn()
    {
        Workplace place;
        leaveWork(1, 1, 0x00000011);
        {
            Editor second; // asked about the first copy, closes the question and paints its own
            Form1 &w = second.start();
            QCOMPARE(second.dialogs.count(Question), 1);
            paint(w, 2, 2, 0x00000022);
            second.close();
        }
        QCOMPARE(copies().size(), 2);
        Editor third;
        third.dialogs.choices = {0, 0}; // each restored in turn
        Form1 &w = third.start();
        QCOMPARE(third.dialogs.count(Question), 2);
        QCOMPARE(ui(w).revadov6->pixel(1, 1), 0x00000011); // the older copy, offered last
        third.close();
        Editor fourth; // the copy restored first is left for a later start, not lost
        fourth.dialogs.choices = {0};
        Form1 &again = fourth.start();
        QCOMPARE(fourth.dialogs.count(Question), 2);
        QCOMPARE(ui(again).revadov6->pixel(2, 2), 0x00000022);
    }

    // The question names the time the copy gives, and a restored copy keeps it.
    void aRestoredCopyKeepsTheTimeOfItsLastChange()
    {
        Workplace place;
        leaveWork(4, 4);
        const QDateTime written(QDate(2025, 3, 4), QTime(5, 6, 7));
        const QString path = rewriteDescription(QStringLiteral("changed"), written.toString(Qt::ISODateWithMs));
        for (int start = 0; start < 2; ++start) {
            Editor editor;
            editor.dialogs.choices = {0};
            editor.start();
            // In the German of the language applied, whatever the system's language.
            QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral("04.03.2025, 05:06")),
                     qPrintable(editor.dialogs.shown.back().text));
            editor.close();
            QCOMPARE(QDateTime::fromString(descriptionIn(path).value(QStringLiteral("changed")).toString(),
                                           Qt::ISODateWithMs),
                     written);
        }
    }

    void aCopyThatCannotBeWrittenIsToldOfOnceAndClosingThenAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("question closed: the window stays") << -1 << false;
        QTest::newRow("saved, then closed") << 0 << true;
        QTest::newRow("closed without saving") << 1 << true;
    }
    void aCopyThatCannotBeWrittenIsToldOfOnceAndClosingThenAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        Workplace place;
        place.writeFile(QStringLiteral("blockiert"), "a file where the folder would go");
        Q3V::Places places = testPlaces();
        places.recoveryFolder = place.work(QStringLiteral("blockiert/recovery"));
        Editor editor;
        Form1 &w = editor.start(places);
        paint(w, 1, 1);
        QTRY_COMPARE_WITH_TIMEOUT(editor.dialogs.count(NotKept), 1, 10000);
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("Der Ordner existiert nicht.")));
        const auto *notice = ui(w).statusStrip1->findChild<QLabel *>(QStringLiteral("recoveryNotice"));
        QVERIFY(notice && !notice->isHidden());
        QCOMPARE(notice->text(), QStringLiteral("Arbeit nicht aufbewahrt"));
        paint(w, 2, 2);
        editor.dialogs.choices = {answer};
        editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
        QCOMPARE(w.close(), closed);
        QCoreApplication::processEvents();
        QCOMPARE(editor.dialogs.count(NotKept), 2); // the message once, then the question
        QCOMPARE(editor.dialogs.shown.back().kind, answer == 0 ? QStringLiteral("save") : QStringLiteral("choice"));
        QCOMPARE(QFileInfo::exists(place.work(QStringLiteral("Tram.fz4"))), answer == 0);
        QCOMPARE(w.document().isModified(), answer != 0);
    }

    void theLocksOfEndedEditorsGoAFewAtEachStartOnceTheWindowStands()
    {
        Workplace place;
        QDir().mkpath(recoveryDir().path());
        leaveStaleLocks(recoveryDir().path(), Q3V::Recovery::StaleLocksPerStart + 20);
        Editor editor;
        // Each lock is taken (made anew) and let go: counted once the removal has ended.
        editor.start().document().recovery()->waitForStaleLocks();
        QCOMPARE(copies(QStringLiteral("ended*.lock")).size(), 20);
    }

    void closingAsksNothingWhileTheCopyIsKept()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paint(w, 1, 1);
        QVERIFY(w.close());
        QCOMPARE(editor.dialogs.shown.size(), 1u); // the welcome notice alone
        QVERIFY(!ui(w).statusStrip1->findChild<QLabel *>(QStringLiteral("recoveryNotice")));
    }
};

QTEST_MAIN(tst_Form1Recovery)
#include "tst_form1_recovery.moc"
