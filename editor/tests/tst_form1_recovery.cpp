// The recovery copy through the window: kept while there are unsaved
// changes, removed when they are saved, offered at the next start, restored
// or discarded, never trusted when damaged, one per running editor.
#include "editor/tests/EditorFixture.h"

#include "editor/core/Recovery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>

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
    const int z = revadov::zoom();
    QTest::mouseClick(w.revadov6->viewport(), Qt::LeftButton, {}, QPoint(z * column + 2, z * row + 2));
}

// The copies are written on a thread of their own, at the next turn of the event loop.
bool copyWritten()
{
    return QTest::qWaitFor([] { return copies().size() == 1 && !copies(QStringLiteral("*.json")).isEmpty(); }, 5000);
}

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
        QVERIFY(!w.isModified());
        QTest::qWait(50);
        QVERIFY(copies().isEmpty()); // nothing unsaved, nothing kept
        paint(w, 3, 4);
        QVERIFY(w.isModified());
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
        w.speichernToolStripMenuItem->trigger();
        QVERIFY(!w.isModified());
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
        w.landschaftToolStripMenuItem->trigger(); // the unsaved vehicle may still be wanted
        QTest::qWait(50);
        QCOMPARE(readCopy().kind, DocumentKind::Vehicle);
        QVERIFY(!w.isModified());
        editor.dialogs.files = {place.work(QStringLiteral("Wiese.gz4"))};
        w.speichernToolStripMenuItem->trigger();
        QVERIFY(QTest::qWaitFor([] { return copies().isEmpty(); }, 5000));
        // Replacing a document without unsaved changes leaves no copy behind.
        w.fahrzeugToolStripMenuItem->trigger();
        QTest::qWait(50);
        QVERIFY(copies().isEmpty());
    }

    void aClosedEditorsWorkIsOfferedRestoredAndKeptUntilSaved()
    {
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            paint(w, 7, 8, 0x50112233);
            w.textBox1->setText(QStringLiteral("unsicher"));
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
        QVERIFY2(asked.contains(QLocale::system().toString(TestClock, QLocale::ShortFormat)), qPrintable(asked));
        QCOMPARE(w.revadov6->pixel(7, 8), 0x50112233);
        QCOMPARE(w.textBox1->toPlainText(), QStringLiteral("unsicher"));
        QVERIFY(w.isModified());
        QVERIFY(w.rückgängigToolStripMenuItem->isEnabled());
        QCOMPARE(copies().size(), 1); // still kept: the work is not saved yet
        second.close();

        Editor third;
        third.dialogs.choices = {0};
        Form1 &again = third.start();
        QCOMPARE(third.dialogs.count(Question), 1);
        editor_saves(third, place.work(QStringLiteral("Gerettet.fz4")));
        QVERIFY(!again.isModified());
        QVERIFY(QTest::qWaitFor([] { return copies().isEmpty(); }, 5000));
        third.close();

        Editor fourth;
        fourth.start();
        QCOMPARE(fourth.dialogs.count(Question), 0);
    }

    // The description is an outside file too: a name of any length is shown shortened.
    void aLongNameInTheDescriptionIsAskedAboutShortened()
    {
        Workplace place;
        {
            Editor first;
            paint(first.start(), 7, 8);
            first.close();
        }
        QFile description(recoveryDir().filePath(copies(QStringLiteral("*.json")).value(0)));
        QVERIFY(description.open(QIODevice::ReadOnly));
        QJsonObject about = QJsonDocument::fromJson(description.readAll()).object();
        description.close();
        const QString longName = QStringLiteral("/") + QString(60000, u'o') + QStringLiteral("/Tram.fz4");
        about.insert(QStringLiteral("file"), longName);
        QVERIFY(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
        description.write(QJsonDocument(about).toJson());
        description.close();

        Editor second;
        second.dialogs.choices = {1}; // "Verwerfen"
        second.start();
        QCOMPARE(second.dialogs.count(Question), 1);
        const QString asked = second.dialogs.shown.back().text;
        QVERIFY2(asked.size() < 1000 && asked.contains(u'…') && asked.contains(QStringLiteral("oo/Tram.fz4“")),
                 qPrintable(asked.left(300)));
    }

    void aDiscardedCopyIsGoneAClosedQuestionAsksAgain()
    {
        Workplace place;
        {
            Editor first;
            Form1 &w = first.start();
            w.landschaftToolStripMenuItem->trigger();
            w.numericUpDown3->setValue(40);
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
        {
            Editor first;
            paint(first.start(), 1, 1);
            first.close();
        }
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
        QCOMPARE(w.revadov6->pixel(1, 1), Transparent);
        QVERIFY(!w.isModified());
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
        QCOMPARE(c.revadov6->pixel(1, 1), 0x00000001);
        QCOMPARE(c.revadov6->pixel(2, 2), Transparent);
    }

private:
    static void editor_saves(Editor &editor, const QString &path)
    {
        editor.dialogs.files = {path};
        editor->speichernToolStripMenuItem->trigger();
    }
};

QTEST_MAIN(tst_Form1Recovery)
#include "tst_form1_recovery.moc"
