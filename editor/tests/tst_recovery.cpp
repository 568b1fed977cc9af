// The recovery copy without a window: written after a change, removed when
// the work is discarded, written at once by a flush, found by the next
// editor once its own has ended and never taken from an editor that runs,
// every copy left behind offered, a restored copy's time kept, and the locks
// of ended editors removed a few at each start, off the caller's thread.
#include "editor/core/Recovery.h"

#include "editor/tests/RecoveryFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Q3V::core;
using namespace Q3VTest;
using Q3V::Recovery;

class tst_Recovery : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object; the recovery folder below it is emptied between tests.
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(QStringLiteral("recovery")); }
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }
    QStringList files(const QString &pattern) const { return QDir(folder()).entryList({pattern}, QDir::Files); }
    // A missing or unreadable time gives an invalid QDateTime, which fails the comparison with a
    // real one.
    static QDateTime changedIn(const QString &path)
    {
        return QDateTime::fromString(descriptionIn(path).value(QStringLiteral("changed")).toString(),
                                     Qt::ISODateWithMs);
    }
    // Reads the kind from the file's name, taking Vehicle if the name tells none. A file that
    // cannot be opened gives an empty document.
    static Document copyIn(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return readDocument(file.readAll(), kindFromName(path).value_or(DocumentKind::Vehicle)).document;
    }

private slots:
    // QTest calls this before each test function, so the file counts below start from nothing. The
    // folder itself is gone too, not just its files.
    void init() { QDir(folder()).removeRecursively(); }

    void aChangeIsCopiedWithItsFileAndTime()
    {
        RecoveringEditor editor(folder());
        editor.work =
            Recovery::Work{testDocument(DocumentKind::Vehicle, 0x00FF0000), QStringLiteral("/t/Tram.fz4"), {}};
        editor.recovery.changed();
        // Waits for the delayed write to happen by itself; the flush after it settles whatever is
        // still due before the files are read.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(editor.recovery.descriptionPath()), 10000);
        editor.recovery.flush();
        QCOMPARE(copyIn(editor.recovery.documentPath(DocumentKind::Vehicle)), editor.work->document);
        const QJsonObject about = descriptionIn(editor.recovery.descriptionPath());
        QCOMPARE(about.value(QStringLiteral("kind")).toString(), QStringLiteral("vehicle"));
        QCOMPARE(about.value(QStringLiteral("file")).toString(), QStringLiteral("/t/Tram.fz4"));
        QCOMPARE(changedIn(editor.recovery.descriptionPath()), WrittenAt);
        QVERIFY(!editor.recovery.copyFailure());
    }

    void workWithoutChangesIsNotCopied()
    {
        RecoveringEditor editor(folder());
        editor.recovery.changed(); // nothing unsaved: the work says so
        editor.recovery.flush();
        // The question mark stands for one character, so the pattern covers the documents of both
        // kinds.
        QCOMPARE(files(QStringLiteral("*.?z4")), QStringList());
        QCOMPARE(files(QStringLiteral("*.json")), QStringList());
    }

    // A flush writes what is due at once, however long the delay.
    void aFlushWritesTheDueCopyAtOnce()
    {
        // A delay of 3,600,000 ms, one hour, so a copy found within the test can come from the
        // flush alone.
        RecoveringEditor editor(folder(), 3600 * 1000);
        editor.work = Recovery::Work{testDocument(DocumentKind::Landscape, 0x00112233), {}, {}};
        editor.recovery.changed();
        QVERIFY(!QFileInfo::exists(editor.recovery.documentPath(DocumentKind::Landscape)));
        editor.recovery.flush();
        QCOMPARE(copyIn(editor.recovery.documentPath(DocumentKind::Landscape)), editor.work->document);
    }

    void discardingRemovesTheCopy()
    {
        RecoveringEditor editor(folder());
        editor.keep(testDocument(DocumentKind::Vehicle, 0x00112233));
        QCOMPARE(files(QStringLiteral("*.fz4")).size(), 1);
        // The work is emptied first; otherwise the flush after the discard could find unsaved work
        // and write the copy again.
        editor.work.reset();
        editor.recovery.discard();
        editor.recovery.flush();
        QCOMPARE(files(QStringLiteral("*.?z4")), QStringList());
        QCOMPARE(files(QStringLiteral("*.json")), QStringList());
    }

    void aLeftBehindCopyIsFoundByTheNextEditor()
    {
        const Document kept = testDocument(DocumentKind::Vehicle, 0x50112233);
        const QString session = leaveBehind(folder(), kept, QStringLiteral("/t/Tram.fz4"));
        RecoveringEditor second(folder());
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        QVERIFY(copy);
        QCOMPARE(copy->session, session);
        QCOMPARE(copy->kind, DocumentKind::Vehicle);
        QCOMPARE(copy->fileName, QStringLiteral("/t/Tram.fz4"));
        QCOMPARE(copy->changed, WrittenAt);
        const Recovery::Restored restored = second.recovery.restore(*copy, builtInTexts());
        QCOMPARE(restored.document, kept);
        // A copy that has been taken is not offered to the same editor a second time.
        QVERIFY(!second.recovery.takeLeftBehind());
    }

    // Listed off the calling thread, once, newest first; the offer is of the
    // copies listed, a copy left behind later waits for the next start.
    void theCopiesAreListedOnTheirThreadAndOfferedAsListed()
    {
        const QString older = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 1));
        const QString newer = leaveBehind(folder(), testDocument(DocumentKind::Landscape, 2));
        QFile copy(QDir(folder()).filePath(older + QStringLiteral(".fz4")));
        QVERIFY(copy.open(QIODevice::ReadWrite));
        QVERIFY(copy.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        copy.close();
        RecoveringEditor second(folder());
        QSignalSpy listed(&second.recovery, &Recovery::leftBehindListed);
        Qt::HANDLE listingThread = nullptr;
        second.recovery.listLeftBehind([&listingThread] { listingThread = QThread::currentThreadId(); });
        QVERIFY(listed.wait(60000));
        QVERIFY(second.recovery.leftBehindIsListed());
        QVERIFY(listingThread && listingThread != QThread::currentThreadId());
        leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 3));
        QStringList offered;
        while (const std::optional<Recovery::LeftBehind> left = second.recovery.takeLeftBehind()) {
            offered << left->session;
            second.recovery.release(*left);
        }
        QCOMPARE(offered, (QStringList{newer, older}));
        QCOMPARE(listed.count(), 1);
    }

    void aRunningEditorsCopyIsLeftToIt()
    {
        // Held by pointer so that this editor can be ended in the middle of the test while the
        // second runs on.
        auto first = std::make_unique<RecoveringEditor>(folder());
        first->keep(testDocument(DocumentKind::Vehicle, 1));
        RecoveringEditor second(folder());
        QVERIFY(!second.recovery.takeLeftBehind());
        first.reset();
        // The same editor that found nothing before finds the copy now: an attempt that met a
        // running editor does not rule the copy out for later.
        QVERIFY(second.recovery.takeLeftBehind());
    }

    // Each is offered once per start, even when given back for a later one.
    void everyCopyLeftBehindIsOfferedNewestFirst()
    {
        const QDateTime now = QDateTime::currentDateTime();
        QStringList newestFirst(3);
        // Left behind in the order 3, 1, 2 hours, which is neither newest nor oldest first, so the
        // order offered has to come from the times and not from the order of creation.
        for (const int hoursAgo : {3, 1, 2}) {
            const QString session = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, hoursAgo));
            for (const QString &name : files(session + QStringLiteral(".*"))) {
                QFile copy(file(name));
                QVERIFY(copy.open(QIODevice::ReadWrite));
                // Sets back the modification time of each of the session's files; the copy of 3
                // hours ago goes back 10,800 seconds. Qt needs the file open for this.
                QVERIFY(copy.setFileTime(now.addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
            }
            // One hour ago goes to index 0, three hours ago to index 2.
            newestFirst[hoursAgo - 1] = session;
        }
        RecoveringEditor second(folder());
        QStringList offered;
        // Ten rounds for three copies: if a released copy were offered again, the loop would still
        // end and the longer list would fail the comparison.
        for (int k = 0; k < 10; ++k) {
            const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
            if (!copy)
                break;
            offered.append(copy->session);
            second.recovery.release(*copy);
        }
        QCOMPARE(offered, newestFirst);
        // Releasing gives a copy back without deleting it.
        QCOMPARE(files(QStringLiteral("*.fz4")).size(), 3);
    }

    // Restoring a second copy puts the first one back for a later start, never away.
    void aCopyRestoredOverAnotherLeavesThatOneForLater()
    {
        const Document a = testDocument(DocumentKind::Vehicle, 0xA);
        const Document b = testDocument(DocumentKind::Landscape, 0xB);
        leaveBehind(folder(), a);
        leaveBehind(folder(), b);
        RecoveringEditor second(folder());
        // The second round restores over the first. Which document comes first is not fixed, so
        // nothing below assumes it.
        for (int k = 0; k < 2; ++k) {
            const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
            QVERIFY(copy);
            const Recovery::Restored restored = second.recovery.restore(*copy, builtInTexts());
            QVERIFY(restored.document);
            // The restored document becomes the editor's unsaved work, as in the program; without
            // it the flush would have nothing to keep.
            second.work = Recovery::Work{*restored.document, {}, {}};
            second.recovery.changed();
        }
        second.recovery.flush();
        // One copy is the second editor's own, the other is the one it put back.
        QCOMPARE(files(QStringLiteral("*.?z4")).size(), 2);
        RecoveringEditor third(folder()); // while the second still runs
        const std::optional<Recovery::LeftBehind> first = third.recovery.takeLeftBehind();
        QVERIFY(first);
        // Whatever the second editor holds now, the third must get the other: with a as the
        // second's work, b is expected.
        QCOMPARE(third.recovery.restore(*first, builtInTexts()).document, second.work->document == a ? b : a);
        QVERIFY(!third.recovery.takeLeftBehind());
    }

    // The copy keeps the time of its last change through a restore, until the work changes again.
    void aRestoredCopyKeepsItsTime()
    {
        const Document kept = testDocument(DocumentKind::Vehicle, 7);
        leaveBehind(folder(), kept);
        RecoveringEditor second(folder());
        // A clock three days ahead, so a time written anew could not be mistaken for the kept one.
        second.now = WrittenAt.addDays(3);
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        QVERIFY(copy);
        QCOMPARE(second.recovery.restore(*copy, builtInTexts()).document, kept);
        second.work = Recovery::Work{kept, {}, {}}; // what the window now shows, as unsaved work
        second.recovery.changed();
        second.recovery.flush();
        // Reporting a change with the same document must not move the time forward.
        QCOMPARE(changedIn(second.recovery.descriptionPath()), WrittenAt);
        QCOMPARE(copyIn(second.recovery.documentPath(DocumentKind::Vehicle)), kept);

        // A different document is a real change, and the time now follows the editor's clock.
        second.keep(testDocument(DocumentKind::Vehicle, 8));
        QCOMPARE(changedIn(second.recovery.descriptionPath()), second.now);
    }

    // Descriptions by the thousand without copies, each beside the lock its
    // ended editor left, cost the offer nothing: it looks at copies alone and
    // takes no lock for them. They go a few at each start, off its thread.
    void descriptionsWithoutCopiesCostTheOfferNothing()
    {
        QDir().mkpath(folder());
        constexpr int Left = 5000;
        leaveStaleLocks(folder(), Left);
        for (int k = 0; k < Left; ++k) {
            QFile description(file(QStringLiteral("ended%1.json").arg(k)));
            QVERIFY(description.open(QIODevice::WriteOnly) && description.write("{}") == 2);
        }
        const QString leftBehind = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 1));
        RecoveringEditor starting(folder());
        const std::optional<Recovery::LeftBehind> copy = starting.recovery.takeLeftBehind();
        QVERIFY(copy);
        QCOMPARE(copy->session, leftBehind);
        starting.recovery.release(*copy);
        QVERIFY(!starting.recovery.takeLeftBehind());
        // A lock taken would have been let go, and so removed.
        QCOMPARE(int(files(QStringLiteral("ended*.lock")).size()), Left);
        QCOMPARE(int(files(QStringLiteral("ended*.json")).size()), Left);
        starting.recovery.removeStaleLocks();
        starting.recovery.waitForStaleLocks();
        QCOMPARE(int(files(QStringLiteral("ended*.json")).size()), Left - Recovery::StaleLocksPerStart);
        QCOMPARE(int(files(QStringLiteral("ended*.lock")).size()), Left - Recovery::StaleLocksPerStart);
        QVERIFY(QFileInfo::exists(file(leftBehind + QStringLiteral(".fz4"))));
        QVERIFY(QFileInfo::exists(file(leftBehind + QStringLiteral(".json"))));
    }

    void staleLocksGoAFewAtEachStartOffTheCallersThread()
    {
        QDir().mkpath(folder());
        constexpr int Stale = Recovery::StaleLocksPerStart * 5 / 2;
        leaveStaleLocks(folder(), Stale);
        const QString leftBehind = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 1));
        const RecoveringEditor running(folder()); // a lock of its own, and no copy yet
        auto stale = [this] { return int(files(QStringLiteral("ended*.lock")).size()); };
        int before = Stale;
        for (const int left : {Stale - Recovery::StaleLocksPerStart, Stale - 2 * Recovery::StaleLocksPerStart, 0}) {
            RecoveringEditor starting(folder());
            while (const std::optional<Recovery::LeftBehind> copy = starting.recovery.takeLeftBehind())
                starting.recovery.release(*copy);
            QCOMPARE(stale(), before); // none on this thread
            starting.recovery.removeStaleLocks();
            starting.recovery.waitForStaleLocks();
            QCOMPARE(stale(), left);
            before = left;
            QVERIFY(QFileInfo::exists(file(running.session() + QStringLiteral(".lock"))));
            QVERIFY(QFileInfo::exists(file(leftBehind + QStringLiteral(".fz4"))));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Recovery)
#include "tst_recovery.moc"
