// The recovery folder as someone else may have left it: links, pipes and
// folders where copies, descriptions and locks should be, descriptions that
// say nothing or the wrong thing, copies that cannot be read, and copies that
// cannot be written.
#include "editor/core/Recovery.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/FileRead.h"
#include "editor/core/Messages.h"
#include "editor/core/Version.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/RecoveryFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace Q3VTest;
using Q3V::Recovery;

namespace {

// Sets up a recovery folder with one thing wrong in it and checks what an editor does there. Five
// of the tests call leaveBehind() for a finished session's files, spoil one of them, and only then
// build a second RecoveringEditor that takes the copy. The other two block a path that a running
// editor is about to write, which they can do only after building it, since the path comes from
// the editor. All of them work in the one folder(), which init() makes anew before each row. The
// file outside() lies beside it as the target of links, and its bytes show whether a link was
// written through.
enum class Part { Copy, Description, Lock, PipeLock };
// All cases but the last spoil the description and leave the copy as it was. UnderOtherName does
// the reverse: it renames the copy and leaves the description true.
enum class Damage { Empty, NotJson, OtherKind, UnknownKind, Missing, Folder, UnderOtherName };
// NoDocument is the one case in which the copy is removed by the attempt to restore it. The other
// two may be readable later, so the file has to stay.
enum class Unreadable { NoPermission, TooLarge, NoDocument };
// Each obstacle is undone by its own line near the end of the test that uses it, so a new case
// needs a line there too.
enum class Unwritable { FolderAtName, PipeAtName, ReadOnlyFolder };

// Takes the two kinds as the only ones: whatever is not a Vehicle gives Vehicle.
DocumentKind otherKind(DocumentKind kind)
{
    return kind == DocumentKind::Vehicle ? DocumentKind::Landscape : DocumentKind::Vehicle;
}

// Finds a pipe by elimination: the path exists and is neither a link, a regular file nor a folder.
// It asks for the file's status without opening it, because opening a pipe with no other end would
// block.
bool isPipe(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink() && !info.isFile() && !info.isDir();
}

} // namespace

// QTest keeps the values of a data table in QVariants, so a type used with addColumn() and QFETCH
// has to be declared. The macro must stand at global scope, hence after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Part)
Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(Unreadable)
Q_DECLARE_METATYPE(Unwritable)
Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(FileReadError)
Q_DECLARE_METATYPE(Text)

class tst_RecoveryFolder : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so all rows share it. The recovery folder is a level
    // below, which lets init() delete it whole while this one stays.
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(QStringLiteral("recovery")); }
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }
    QString outside() const { return m_dir.filePath(QStringLiteral("Bahnhof.fz4")); }
    // Gives empty bytes when the file cannot be opened, the same as for an empty file.
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Replaces what the file held, so a shorter text leaves no rest of the longer one behind it.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }

private slots:
    void init()
    {
        // A link in the folder is removed as a link, without touching what it points to. A copy
        // left without permissions goes as well, since deleting depends on the rights to the
        // folder and not on those to the file.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
        // A whole, readable document, so that an editor following a link to it would meet no error
        // that could hide the mistake. Its mark differs from those of the documents the tests
        // keep.
        write(outside(), writeDocument(testDocument(DocumentKind::Vehicle, 0x00ABCDEF), ProgramVersion));
    }

    void aLinkOrPipeOfALeftBehindCopyIsNeverFollowed_data()
    {
        QTest::addColumn<Part>("part");
        // Whether the copy is still handed out. A bad description costs only what it says about
        // the copy, while a bad copy or lock withholds the copy altogether.
        QTest::addColumn<bool>("offered");
        QTest::newRow("the copy a link") << Part::Copy << false;
        QTest::newRow("the description a link") << Part::Description << true;
        QTest::newRow("the lock a link") << Part::Lock << false;
        QTest::newRow("the lock a pipe") << Part::PipeLock << false;
    }
    void aLinkOrPipeOfALeftBehindCopyIsNeverFollowed()
    {
        Q3V_NEEDS_POSIX("a symbolic link or a named pipe");
        QFETCH(Part, part);
        QFETCH(bool, offered);
        // The returned session is the name that copy, description and lock share, each with its
        // own suffix.
        const QString session = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 1), QStringLiteral("/t/A"));
        const QString suffix[] = {QStringLiteral(".fz4"), QStringLiteral(".json"), QStringLiteral(".lock")};
        // The order of Part picks the suffix: Copy is 0 for .fz4, Description 1 for .json, Lock 2
        // for .lock. PipeLock is 3 and is brought down to 2, as it is a lock too. A new value put
        // before Lock would shift them.
        const QString name = file(session + suffix[std::min(int(part), 2)]);
        // Neither a link nor a pipe can be made under a name that is taken. The result needs no
        // check, since the next step fails if the name is still there.
        QFile::remove(name);
        // Declared out here so that the pipe lasts until the last check of the test looks for it.
        std::optional<Fifo> pipe;
        if (part == Part::PipeLock)
            QVERIFY(pipe.emplace(name).made());
        else
            QVERIFY(QFile::link(outside(), name));
        const QByteArray before = bytesOf(outside());

        // Opening a pipe for reading waits until someone opens it for writing, and nobody does
        // here. The time therefore covers both the start of the editor and its search for copies.
        QElapsedTimer clock;
        clock.start();
        RecoveringEditor second(folder());
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(bool(copy), offered);
        if (copy) {
            QCOMPARE(copy->fileName, std::nullopt); // a description read through a link is not believed
            // Removing the copy takes the document file away, but the link that stood for its
            // description must survive, as the last line of the test checks.
            second.recovery.remove(*copy);
            QVERIFY(!QFileInfo::exists(file(session + QStringLiteral(".fz4"))));
        }
        // The second editor must still be able to keep its own work in a folder that holds such a
        // leftover.
        second.keep(testDocument(DocumentKind::Vehicle, 2));
        QVERIFY(!second.recovery.copyFailure());
        QCOMPARE(bytesOf(outside()), before);
        // Besides leaving the target alone, the editor must not have deleted or replaced the link
        // or pipe itself.
        QVERIFY(part == Part::PipeLock ? isPipe(name) : QFileInfo(name).isSymLink());
    }

    void aLinkOrPipeWhereTheOwnCopyGoesIsNeverWrittenThrough_data()
    {
        QTest::addColumn<Part>("part");
        QTest::addColumn<bool>("pipe");
        QTest::newRow("the copy a link") << Part::Copy << false;
        QTest::newRow("the description a link") << Part::Description << false;
        QTest::newRow("the copy a pipe") << Part::Copy << true;
    }
    void aLinkOrPipeWhereTheOwnCopyGoesIsNeverWrittenThrough()
    {
        Q3V_NEEDS_POSIX("a symbolic link or a named pipe");
        QFETCH(Part, part);
        QFETCH(bool, pipe);
        // Built before the obstacle, since the name to block is the one this editor has chosen for
        // its own files.
        RecoveringEditor editor(folder());
        const QString name = part == Part::Copy ? editor.recovery.documentPath(DocumentKind::Vehicle)
                                                : editor.recovery.descriptionPath();
        std::optional<Fifo> fifo;
        if (pipe)
            QVERIFY(fifo.emplace(name).made());
        else
            QVERIFY(QFile::link(outside(), name));
        const QByteArray before = bytesOf(outside());
        QElapsedTimer clock;
        clock.start();
        // Has to come back in time although the name is taken: opening a pipe for writing can wait
        // just as long as opening it for reading.
        editor.keep(testDocument(DocumentKind::Vehicle, 3));
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(bytesOf(outside()), before);
        QVERIFY(pipe ? isPipe(name) : QFileInfo(name).isSymLink());
        QVERIFY(editor.recovery.copyFailure());
        // The failure names the file that was blocked, so in the description's row it is the
        // description and not the copy.
        QCOMPARE(editor.recovery.copyFailure()->path, name);
        if (part == Part::Copy) // a description only ever names a whole copy
            QVERIFY(!QFileInfo::exists(editor.recovery.descriptionPath()));
    }

    // A lock that names no editor (a crash while it was written, a disk
    // that lost it, a file put there) hides no copy, and is read no further
    // than a lock can be long.
    void aLockThatNamesNoEditorIsStale_data()
    {
        QTest::addColumn<QByteArray>("head");
        // The length of the whole file, of which head is only the start. For the garbage row both
        // are 12 bytes, so the file holds the text and nothing more.
        QTest::addColumn<qint64>("size");
        QTest::newRow("empty") << QByteArray() << qint64(0);
        QTest::newRow("garbage") << QByteArray("kein Schloss") << qint64(12);
        // 600 shifted left by 20 is 629,145,600 bytes. The file is sparse, so it costs hardly any
        // disk space, but reading it whole would show clearly in the memory measured below.
        QTest::newRow("600 MB") << QByteArray("1\nQ3V\n") << (qint64(600) << 20);
    }
    void aLockThatNamesNoEditorIsStale()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        const Document kept = testDocument(DocumentKind::Vehicle, 5);
        const QString session = leaveBehind(folder(), kept, QStringLiteral("/t/Tram"));
        const QString lock = file(session + QStringLiteral(".lock"));
        QVERIFY(makeSparseFile(lock, size, head));
        // Left by an editor that ended long ago, not one writing it now.
        QFile old(lock);
        // ReadWrite keeps the content just made, where WriteOnly alone would cut it to nothing.
        // The time can be set only while the file is open, and 3600 seconds put it an hour back.
        QVERIFY(old.open(QIODevice::ReadWrite)
                && old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        old.close();
        // A peak never falls, so the difference between the two readings is what the search for
        // copies added to it.
        const long before = peakKiB();
        RecoveringEditor second(folder());
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        const long after = peakKiB();
        QVERIFY(copy);
        QCOMPARE(copy->session, session);
        QCOMPARE(second.recovery.restore(*copy, builtInTexts()).document, kept);
        // The limit is 64 * 1024 KiB, or 64 MiB: room for ordinary work, but far too little for a
        // lock of 600 MB read into memory.
        QVERIFY2(after - before < 64 * 1024, qPrintable(QString::number(after)));
    }

    void aDamagedDescriptionStillOffersTheCopy_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<Damage>("damage");
        // False means that the copy comes without a file name and without a time, although the
        // document itself is whole.
        QTest::addColumn<bool>("known"); // where it came from and when
        const DocumentKind vehicle = DocumentKind::Vehicle;
        const DocumentKind landscape = DocumentKind::Landscape;
        QTest::newRow("empty, a vehicle") << vehicle << Damage::Empty << false;
        QTest::newRow("empty, a landscape") << landscape << Damage::Empty << false;
        QTest::newRow("no JSON") << landscape << Damage::NotJson << false;
        QTest::newRow("of a landscape, a vehicle") << vehicle << Damage::OtherKind << false;
        QTest::newRow("of a vehicle, a landscape") << landscape << Damage::OtherKind << false;
        QTest::newRow("of no kind") << landscape << Damage::UnknownKind << false;
        QTest::newRow("missing") << landscape << Damage::Missing << false;
        QTest::newRow("a folder") << vehicle << Damage::Folder << false;
        // Here the name of the file is wrong and the description right, so the expected kind
        // cannot come from the extension alone.
        QTest::newRow("a vehicle named as a landscape") << vehicle << Damage::UnderOtherName << true;
        QTest::newRow("a landscape named as a vehicle") << landscape << Damage::UnderOtherName << true;
    }
    void aDamagedDescriptionStillOffersTheCopy()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(Damage, damage);
        QFETCH(bool, known);
        const Document kept = testDocument(kind, 5);
        const QString session = leaveBehind(folder(), kept, QStringLiteral("/t/Tram"));
        const QString description = file(session + QStringLiteral(".json"));
        // Not const, because UnderOtherName moves the copy and the later checks must look for it
        // under the new name.
        QString copyFile = file(session + extensionOf(kind));
        // The file and the time in it are the true ones. When they are missing from the result,
        // the whole description was set aside for its wrong kind, not just the one entry.
        const QJsonObject otherwise{
            {QStringLiteral("kind"), damage == Damage::OtherKind ? kindWord(otherKind(kind)) : QStringLiteral("boat")},
            {QStringLiteral("file"), QStringLiteral("/t/Tram")},
            {QStringLiteral("changed"), WrittenAt.toString(Qt::ISODateWithMs)}};
        switch (damage) {
        case Damage::Empty: write(description, {}); break;
        case Damage::NotJson: write(description, "{\"kind\": "); break;
        case Damage::OtherKind:
        case Damage::UnknownKind: write(description, QJsonDocument(otherwise).toJson()); break;
        case Damage::Missing: QVERIFY(QFile::remove(description)); break;
        case Damage::Folder: QVERIFY(QFile::remove(description) && QDir().mkdir(description)); break;
        case Damage::UnderOtherName:
            // A vehicle's copy gets the extension of a landscape, or the other way round, while
            // its content stays as it was.
            QVERIFY(QFile::rename(copyFile, file(session + extensionOf(otherKind(kind)))));
            copyFile = file(session + extensionOf(otherKind(kind)));
            break;
        }
        RecoveringEditor second(folder());
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        QVERIFY(copy);
        // Must be the kind of the document really kept, whatever the description or the extension
        // claims.
        QCOMPARE(copy->kind, kind);
        QCOMPARE(copy->path, copyFile);
        QCOMPARE(copy->fileName, known ? std::optional<QString>(QStringLiteral("/t/Tram")) : std::nullopt);
        // An unknown time is an invalid QDateTime, which equals the default one.
        QCOMPARE(copy->changed, known ? WrittenAt : QDateTime());
        QCOMPARE(second.recovery.restore(*copy, builtInTexts()).document, kept);
        QVERIFY(QFileInfo::exists(copyFile)); // the editor's own now, until the work is saved
    }

    void aCopyThatCannotBeReadIsKeptOneThatIsNoDocumentGoes_data()
    {
        QTest::addColumn<Unreadable>("obstacle");
        // Made by the same describe() for both sorts of error, so the test follows a change of
        // wording and checks only that the right error was reported.
        QTest::addColumn<QString>("reason");
        QTest::newRow("no permission") << Unreadable::NoPermission << describe(FileReadError::NoPermission);
        QTest::newRow("larger than any document") << Unreadable::TooLarge << describe(FileReadError::TooLarge);
        QTest::newRow("no document") << Unreadable::NoDocument << describe(DocumentError::Truncated);
    }
    void aCopyThatCannotBeReadIsKeptOneThatIsNoDocumentGoes()
    {
        QFETCH(Unreadable, obstacle);
        QFETCH(QString, reason);
        const QString session = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 6));
        const QString copyFile = file(session + QStringLiteral(".fz4"));
        const QByteArray bytes = bytesOf(copyFile);
        switch (obstacle) {
        case Unreadable::NoPermission:
            Q3V_NEEDS_POSIX("a file's permission bits");
            QVERIFY(QFile::setPermissions(copyFile, {}));
            QVERIFY(QFile::setPermissions(folder(), QFileDevice::Permissions(0x7777))); // anyone's to lock in
            // QTemporaryDir makes its folder for the owner alone. Without this the ordinary user
            // below could not even reach the recovery folder, and the test would fail for another
            // reason.
            openToOthers(m_dir.path());
            break;
        // One byte above the limit, with a valid document at the start, so that only the size can
        // be the cause of the refusal.
        case Unreadable::TooLarge: QVERIFY(makeSparseFile(copyFile, MaxDocumentFileBytes + 1, bytes)); break;
        // The first half of a valid document: it starts properly and then ends too soon, which
        // gives Truncated.
        case Unreadable::NoDocument: write(copyFile, bytes.first(bytes.size() / 2)); break;
        }
        {
            // Declared before the editor, so the editor is destroyed first and still works as the
            // ordinary user to its very end. The block closes before the checks that follow.
            std::optional<AsOrdinaryUser> user;
            if (obstacle == Unreadable::NoPermission && !user.emplace().ok())
                QSKIP("root reads any file and could not become an ordinary user here");
            RecoveringEditor second(folder());
            const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
            QVERIFY(copy);
            const Recovery::Restored restored = second.recovery.restore(*copy, builtInTexts());
            QVERIFY(!restored.document);
            QCOMPARE(restored.reason, reason);
            // The caller learns from this flag whether the file is gone, and the check below
            // compares it with the disk.
            QCOMPARE(restored.removed, obstacle == Unreadable::NoDocument);
        }
        QCOMPARE(QFileInfo::exists(copyFile), obstacle != Unreadable::NoDocument);
        // The second editor has ended by now, so a copy it could not read must be offered again,
        // while a removed one must not come back.
        RecoveringEditor third(folder());
        QCOMPARE(bool(third.recovery.takeLeftBehind()), obstacle != Unreadable::NoDocument);
    }

    void aCopyThatCannotBeWrittenIsToldOfOnce_data()
    {
        QTest::addColumn<Unwritable>("obstacle");
        QTest::addColumn<Text>("reason");
        QTest::newRow("a folder of its name") << Unwritable::FolderAtName << Text::ReasonFolderExists;
        QTest::newRow("a pipe of its name") << Unwritable::PipeAtName << Text::FileNotARegularFile;
        QTest::newRow("the folder read-only") << Unwritable::ReadOnlyFolder << Text::ReasonFolderReadOnly;
    }
    void aCopyThatCannotBeWrittenIsToldOfOnce()
    {
        QFETCH(Unwritable, obstacle);
        QFETCH(Text, reason);
        RecoveringEditor editor(folder());
        // Starts listening before the first copy is tried, so the first failure is counted too.
        QSignalSpy told(&editor.recovery, &Recovery::copyFailureChanged);
        const QString copyFile = editor.recovery.documentPath(DocumentKind::Vehicle);
        std::optional<Fifo> pipe;
        switch (obstacle) {
        case Unwritable::FolderAtName: QVERIFY(QDir().mkdir(copyFile)); break;
        case Unwritable::PipeAtName:
            Q3V_NEEDS_POSIX("a named pipe");
            QVERIFY(pipe.emplace(copyFile).made());
            break;
        case Unwritable::ReadOnlyFolder:
            Q3V_NEEDS_POSIX("a folder's permission bits");
            // Read and enter but not write: the folder can be listed, yet no new file can be made
            // in it. Others get the same rights because the test goes on as another user.
            QVERIFY(QFile::setPermissions(folder(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther));
            openToOthers(m_dir.path());
            break;
        }
        {
            std::optional<AsOrdinaryUser> user;
            if (obstacle == Unwritable::ReadOnlyFolder && !user.emplace().ok())
                QSKIP("root writes into any folder and could not become an ordinary user here");
            // Two different documents, so the second round is a new attempt to write and not a
            // repeat of work already kept.
            for (const qint32 marked : {1, 2}) {
                editor.keep(testDocument(DocumentKind::Vehicle, marked));
                QVERIFY(editor.recovery.copyFailure());
                QCOMPARE(editor.recovery.copyFailure()->path, copyFile);
                QCOMPARE(Q3V::Messages::fileErrorReason(builtInTexts(), *editor.recovery.copyFailure()),
                         builtInTexts().text(reason));
                QCOMPARE(told.count(), 1); // told when it began, not at each copy
            }
        }
        // With no copy on disk there must be no description either, as it would name a file that
        // does not exist.
        QVERIFY(!QFileInfo::exists(editor.recovery.descriptionPath()));
        // This and the next two lines each clear one obstacle and do nothing for the other rows.
        // rmdir() removes only an empty folder, so it cannot delete a real copy.
        pipe.reset();
        QDir().rmdir(copyFile);
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        editor.keep(testDocument(DocumentKind::Vehicle, 3));
        QVERIFY(!editor.recovery.copyFailure());
        // One signal when the failure began and one now that it ended, so whatever shows the
        // failure also hears that it is over.
        QCOMPARE(told.count(), 2);
        QVERIFY(QFileInfo::exists(editor.recovery.descriptionPath()));
    }

    void aFolderWhereTheCopyShouldBeIsNoCopy()
    {
        const QString session = leaveBehind(folder(), testDocument(DocumentKind::Vehicle, 9));
        const QString copyFile = file(session + QStringLiteral(".fz4"));
        // The description stays valid and still names a copy, so only the look at the file itself
        // can tell that there is none.
        QVERIFY(QFile::remove(copyFile) && QDir().mkdir(copyFile));
        RecoveringEditor second(folder());
        QVERIFY(!second.recovery.takeLeftBehind());
        QVERIFY(QFileInfo(copyFile).isDir());
        // What was not recognised as a copy is left as found, its description included.
        QVERIFY(QFileInfo::exists(file(session + QStringLiteral(".json"))));
    }
};

QTEST_GUILESS_MAIN(tst_RecoveryFolder)
#include "tst_recovery_folder.moc"
