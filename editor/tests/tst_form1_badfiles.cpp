// Files that cannot be documents, cannot be read or cannot be written,
// through the real window: each is told with its reason, and nothing is lost.
#include "editor/tests/DocumentsFixture.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/DocumentFile.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <sys/resource.h>

#include <csignal>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// Makes writes beyond a size fail, as a full disk would, for one scope.
class FileSizeLimit
{
public:
    // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write fail with an error instead. It stays ignored after the scope. The limit holds for
    // every file the process writes, so keep the scope tight around the save.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
        // limit again without being root.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

// What is put at the path before the opening. Huge and JustTooLarge both begin like a real
// document, so their size alone must give them away.
enum class Thing { Pipe, DeviceLink, Folder, Huge, JustTooLarge };

// What may take a saved document's place while it is open.
enum class InItsPlace { Pipe, LinkToPipe, DanglingLink };

// What stands in the way of an opening or a save.
enum class Obstacle { Missing, LinkLoop, Folder, Unreadable, ReadOnlyFolder, FolderMissing, NameTooLong };

} // namespace

// Registered at global scope, so that the tables below can hold these enums as columns.
Q_DECLARE_METATYPE(Thing)
Q_DECLARE_METATYPE(Obstacle)
Q_DECLARE_METATYPE(InItsPlace)
class tst_Form1BadFiles : public QObject
{
    Q_OBJECT

private slots:
    void aDamagedFileLeavesTheDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // The good file is the base for several rows. They change a copy or take a part of it, so
        // the damage of one row does not reach the next.
        const QByteArray vehicle = golden("vehicle_abc.fz4");
        const QString cut = QStringLiteral("Sie endet, bevor alle Bildfelder vollständig sind.");
        QTest::newRow("ends early") << "kurz.fz4" << vehicle.left(60000) << cut;
        // One hundred times x holds no 0x1A byte, so the search for the end of the header must
        // fail. The empty file below fails for the same reason and gets the same sentence.
        QTest::newRow("no header end") << "leer.fz4" << QByteArray(100, 'x')
                                       << QStringLiteral("Ihr Kopftext ist nicht mit dem Zeichen 0x1A abgeschlossen.");
        QTest::newRow("size out of range")
            << "gross.fz4" << QByteArray(vehicle).replace(56, 2, QByteArray::fromHex("0808"))
            << QStringLiteral("Ihre Größenangaben liegen außerhalb der erlaubten Bereiche.");
        QTest::newRow("empty landscape") << "nichts.gz4" << QByteArray()
                                         << QStringLiteral(
                                                "Ihr Kopftext ist nicht mit dem Zeichen 0x1A abgeschlossen.");
        QTest::newRow("landscape ends in its block") << "halb.gz4" << golden("landscape_abc.gz4").left(5000) << cut;
        // A run of two whose value has the run code's own top byte: read back, it would be a run code.
        QTest::newRow("run value no pixel can have")
            << "c0.fz4" << QByteArray(vehicle).replace(74, 8, QByteArray::fromHex("000000c0 563412c0"))
            << QStringLiteral("Ein Bildfeld enthält einen Bildpunktwert, den keine Grafik haben kann.");
    }
    // Opens the damaged file over a document that has already been changed, then compares a
    // snapshot from before with one from after.
    void aDamagedFileLeavesTheDocumentAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Workplace place;
        place.writeFile(name, bytes);
        Editor editor;
        Form1 &w = editor.start();
        // The size, the painting and the night switch move the window away from its start state.
        // Otherwise a failed opening that reset the document could look like one that left it
        // alone.
        ui(w).numericUpDown3->setValue(54);
        paintAll(w);
        ui(w).nachtToolStripMenuItem->trigger();
        const Snapshot before(w);
        open(editor, place.work(name));
        // The last entry shown must be the message, since the list also records the file dialogs.
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei beschädigt"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Datei „") + Q3V::core::shownPath(place.work(name))
                     + QStringLiteral("“ ist beschädigt und wurde nicht geöffnet. ") + reason
                     + QStringLiteral(" Das Dokument im Editor bleibt unverändert."));
        QCOMPARE(Snapshot(w), before);
        // The damaged file itself stays byte for byte as it was, and a file that did not open does
        // not enter the recent list.
        QCOMPARE(place.readFile(place.work(name)), bytes);
        QVERIFY(recentEntries(w).isEmpty());
    }

    void whatCannotBeADocumentIsRefusedAtOnce_data()
    {
        QTest::addColumn<Thing>("thing");
        QTest::addColumn<QString>("reason");
        const QString notRegular =
            QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine Pipe oder ein Gerät.");
        const QString tooLarge = QStringLiteral("Sie ist größer, als eine Datei dieser Art sein kann.");
        QTest::newRow("named pipe") << Thing::Pipe << notRegular;
        // A link is judged by what it leads to, so this row expects the same sentence as the pipe.
        QTest::newRow("link to /dev/zero") << Thing::DeviceLink << notRegular;
        QTest::newRow("folder") << Thing::Folder << QStringLiteral("Sie ist ein Ordner, keine Datei.");
        // The valid start would satisfy a check of the first bytes, so only the size can refuse
        // this file.
        QTest::newRow("2 GB behind a valid start") << Thing::Huge << tooLarge;
        QTest::newRow("one byte over the bound") << Thing::JustTooLarge << tooLarge;
    }
    // Puts the obstacle at the path, opens it through the window and expects three things: a quick
    // answer, the right reason and an untouched document.
    void whatCannotBeADocumentIsRefusedAtOnce()
    {
        QFETCH(Thing, thing);
        QFETCH(QString, reason);
        Workplace place;
        const QString path = place.work(QStringLiteral("Tram.fz4"));
        // The pointer lives outside the switch, so the Fifo object is still alive when the window
        // opens the path.
        std::unique_ptr<Fifo> pipe;
        switch (thing) {
        case Thing::Pipe: pipe = std::make_unique<Fifo>(path); break;
        case Thing::DeviceLink: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path)); break;
        case Thing::Folder: QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("Tram.fz4"))); break;
        case Thing::Huge: QVERIFY(makeSparseFile(path, qint64(2) << 30, golden("vehicle_abc.fz4"))); break;
        case Thing::JustTooLarge:
            // The bound plus one is the smallest size that must be refused, so a check that is off
            // by one shows here.
            QVERIFY(makeSparseFile(path, Q3V::core::MaxDocumentFileBytes + 1, golden("vehicle_abc.fz4")));
            break;
        }
        Editor editor;
        Form1 &w = editor.start();
        paintAll(w);
        const Snapshot before(w);
        QElapsedTimer clock;
        clock.start();
        open(editor, path);
        // A pipe without a writer can block whoever opens it, and /dev/zero never ends. The answer
        // has to come without waiting for either.
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        // The path stands earlier in the message, so only its end is compared.
        QVERIFY2(editor.dialogs.shown.back().text.endsWith(reason), qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(Snapshot(w), before);
        QVERIFY(recentEntries(w).isEmpty());
    }

    void aRecentFileThatIsGoneIsReportedAndNotCreated()
    {
        Workplace place;
        const QString gone = place.work(QStringLiteral("weg.fz4"));
        // The entry has to be in the settings before the editor starts, so that the window finds
        // it when it builds its list.
        place.store()->setValue(QStringLiteral("File1"), gone);
        Editor editor;
        Form1 &w = editor.start();
        paintAll(w);
        const Snapshot before(w);
        WindowProbe::Dateien(w)[0]->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("existiert nicht")));
        // Opening must not create the missing file as a side effect.
        QVERIFY(!QFile::exists(gone));
        QCOMPARE(Snapshot(w), before);
        // The entry stays in the list although its file is gone: a failed opening does not remove
        // it.
        QCOMPARE(recentEntries(w), QStringList{gone});
    }

    // Three saves fail for different reasons and a fourth succeeds, all from one window and one
    // document. The order matters: each failure must leave the document and the old file fit for
    // the next step.
    void failedSavesReportAndKeepTheOldFile()
    {
        Workplace place;
        place.writeFile(QStringLiteral("alt.fz4"), "old bytes");
        Editor editor;
        Form1 &w = editor.start();
        paintAll(w);

        saveAs(editor, place.work(QStringLiteral("fehlt/Tram.fz4")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("Ordner existiert nicht")));
        // The missing folder is not created on the way either.
        QVERIFY(!QFile::exists(place.work(QStringLiteral("fehlt/Tram.fz4"))));

        // Only the file loses its write permission, its folder keeps it. On a POSIX system a new
        // file could still be renamed over this one, so the refusal has to come from looking at
        // the file's own permission.
        QFile::setPermissions(place.work(QStringLiteral("alt.fz4")), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        saveAs(editor, place.work(QStringLiteral("alt.fz4")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("schreibgeschützt")));
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))), QByteArray("old bytes"));
        // Writing is allowed again, so the next failure can only come from the size limit.
        QFile::setPermissions(place.work(QStringLiteral("alt.fz4")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        {
            const FileSizeLimit fullDisk(20000); // the document needs 86 KB
            // The save runs inside the scope, and the limit is gone before the checks read
            // anything.
            saveAs(editor, place.work(QStringLiteral("alt.fz4")));
        }
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Datei „") + Q3V::core::shownPath(place.work(QStringLiteral("alt.fz4")))
                     + QStringLiteral("“ konnte nicht gespeichert werden. Nicht genug Speicherplatz oder andere "
                                      "Systemmittel. Eine vorhandene Datei dieses Namens ist unverändert."));
        // The old 9 bytes are still whole, which shows that the new content did not go straight
        // into the old file.
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))), QByteArray("old bytes"));
        QStringList left = QDir(place.workDir()).entryList(QDir::Files); // no temporary file stays behind
        // The default sort is case-sensitive and puts the capitalised names before alt.fz4, as in
        // the expected list. The three language files belong to the workplace.
        left.sort();
        QCOMPARE(left, (QStringList{"Deutsch.Q3V_Lang", "English.Q3V_Lang", "Nutzerdefiniert.Q3V_Lang", "alt.fz4"}));
        // None of the three failed saves may have entered its name in the recent list.
        QVERIFY(recentEntries(w).isEmpty());

        // The same name and the same document now succeed, so the failures left nothing behind
        // that blocks a later save.
        saveAs(editor, place.work(QStringLiteral("alt.fz4"))); // now it fits
        // The start document: sizes 36, 16, 50, 144 and its 24-character text.
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))).size(),
                 68 + 2 * 24 + 4 * (2 * 144 * 50 + 2 * 16 * 72 + 2 * 16 * 36));
    }

    // A document smaller than a write buffer fails only at its last flush,
    // which a buffered save would not see: the old file would be cut off.
    void aSmallDocumentOnAFullDiskLeavesTheOldFile()
    {
        Workplace place;
        // A real landscape stands at the name, so a replacement that was cut short would differ
        // from it.
        place.writeFile(QStringLiteral("Wiese.gz4"), golden("landscape_abc.gz4"));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).landschaftToolStripMenuItem->trigger(); // 50 × 50: about 10 KB
        {
            // 4000 bytes are less than the document needs, yet few enough that a buffer may hide
            // the failure until the end.
            const FileSizeLimit fullDisk(4000);
            saveAs(editor, place.work(QStringLiteral("Wiese.gz4")));
        }
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QCOMPARE(place.readFile(place.work(QStringLiteral("Wiese.gz4"))), golden("landscape_abc.gz4"));
        // A failed save does not give the document the name it was meant to get.
        QVERIFY(w.document().fileName().isEmpty());
    }

    // The plain save puts a file of its own in the name's place: never in
    // place of a pipe, nor through a link to nothing, which would write a
    // new file elsewhere. It says why, and "Speichern" can choose another name.
    void thePlainSaveReplacesOnlyAFile_data()
    {
        QTest::addColumn<InItsPlace>("thing");
        QTest::addColumn<QString>("reason");
        const QString pipe =
            QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine Pipe oder ein Gerät.");
        QTest::newRow("pipe") << InItsPlace::Pipe << pipe;
        // The link leads to something that exists but is no regular file, so it gets the pipe's
        // reason and not the one for a broken link.
        QTest::newRow("link to a pipe") << InItsPlace::LinkToPipe << pipe;
        QTest::newRow("link to nothing") << InItsPlace::DanglingLink
                                         << QStringLiteral(
                                                "Sie ist eine Verknüpfung auf eine Datei, die nicht existiert.");
    }
    void thePlainSaveReplacesOnlyAFile()
    {
        QFETCH(InItsPlace, thing);
        QFETCH(QString, reason);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const QString path = place.work(QStringLiteral("Tram.fz4"));
        // This first save succeeds and gives the document its name. Without a name, the plain save
        // further down would have no path to write to.
        saveAs(editor, path);
        // A painted pixel marks the document as changed, which is what the check of isModified
        // relies on.
        put(w, 6, {{1, 1, 0x00FF0000}});
        // The saved file has to go first, since neither a pipe nor a link can be made at a name
        // already taken.
        QVERIFY(QFile::remove(path));
        const QString elsewhere = place.work(QStringLiteral("anderswo.fz4"));
        // Kept outside the switch, so that the Fifo object lasts through the save and the checks.
        std::optional<Fifo> pipe;
        switch (thing) {
        case InItsPlace::Pipe: QVERIFY(pipe.emplace(path).made()); break;
        case InItsPlace::LinkToPipe:
            QVERIFY(pipe.emplace(elsewhere).made());
            QVERIFY(QFile::link(elsewhere, path));
            break;
        case InItsPlace::DanglingLink: QVERIFY(QFile::link(elsewhere, path)); break;
        }

        // The count is taken just before the key press. Exactly one more entry means that the
        // error was told and no file dialog came up before or after it.
        const std::size_t before = editor.dialogs.shown.size();
        QTest::keyClick(ui(w).revadov6, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.dialogs.shown.size(), before + 1);
        const ScriptedInteraction::Shown &told = editor.dialogs.shown.back();
        QCOMPARE(told.caption, QStringLiteral("Fehler beim Speichern"));
        QVERIFY2(told.text.contains(u' ' + reason + QStringLiteral(" Wählen Sie mit „Speichern“ einen anderen Namen.")),
                 qPrintable(told.text));
        // The change is not on disk, so the document must still count as modified.
        QVERIFY(w.document().isModified());
        const QFileInfo there(path);
        // isSymLink looks at the name itself, so a link must still be a link, while the pipe must
        // be none.
        QCOMPARE(there.isSymLink(), thing != InItsPlace::Pipe);
        // A link to nothing must not have been followed to create its target. In the other two
        // rows exists() and isFile() follow the link, so the same check serves the pipe itself and
        // the link to it.
        if (thing == InItsPlace::DanglingLink)
            QVERIFY(!QFileInfo::exists(elsewhere));
        else
            QVERIFY(there.exists() && !there.isFile()); // still the pipe
        // System is needed to list pipes and broken links; without it Tram.fz4 would be missing
        // from the list.
        QStringList left = QDir(place.workDir()).entryList(QDir::Files | QDir::System);
        // The target exists only in the row with a link to a pipe. In the others this removes
        // nothing.
        left.removeOne(QStringLiteral("anderswo.fz4"));
        left.sort();
        QCOMPARE(left, (QStringList{"Deutsch.Q3V_Lang", "English.Q3V_Lang", "Nutzerdefiniert.Q3V_Lang", "Tram.fz4"}));
    }

    // A full inode table refuses a new file as a full disk does.
    void aFullInodeTableIsNoSpaceLeft()
    {
        Workplace place;
        const QString folder = place.work(QStringLiteral("voll"));
        QVERIFY(QDir().mkpath(folder));
        // Mounting needs root's rights, so the test is skipped where it fails.
        if (!mountFullInodeTable(QFile::encodeName(folder).constData()))
            QSKIP("a file system of its own can be mounted only as root");
        // Unmounts on every way out, also when a failed check returns early. It is declared after
        // the workplace and before the editor, so the editor goes first, then the mount, then the
        // folder below it. MNT_DETACH takes the mount away even if something still uses it.
        const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); });
        Editor editor;
        editor.start();
        saveAs(editor, folder + QStringLiteral("/Tram.fz4"));
        const ScriptedInteraction::Shown &told = editor.dialogs.shown.back();
        QCOMPARE(told.caption, QStringLiteral("Fehler beim Speichern"));
        // The spaces on both sides make sure that the reason stands as a sentence of its own
        // inside the message.
        QVERIFY2(told.text.contains(QStringLiteral(" Nicht genug Speicherplatz oder andere Systemmittel. ")),
                 qPrintable(told.text));
        // The failed save leaves no empty or half-written file in the folder.
        QVERIFY(QDir(folder).isEmpty());
    }

    // The first column chooses between opening and saving. The folder appears in both directions,
    // because the same obstacle needs a different sentence for each.
    void everyReasonIsASentenceOfOurOwn_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<Obstacle>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("open: missing") << false << Obstacle::Missing << QStringLiteral("Die Datei existiert nicht.");
        QTest::newRow("open: link loop") << false << Obstacle::LinkLoop
                                         << QStringLiteral(
                                                "Sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt.");
        QTest::newRow("open: folder") << false << Obstacle::Folder
                                      << QStringLiteral("Sie ist ein Ordner, keine Datei.");
        QTest::newRow("open: mode 000") << false << Obstacle::Unreadable
                                        << QStringLiteral("Sie haben keine Berechtigung, sie zu lesen.");
        QTest::newRow("save: new file, read-only folder")
            << true << Obstacle::ReadOnlyFolder << QStringLiteral("Ihr Ordner ist schreibgeschützt.");
        QTest::newRow("save: folder missing")
            << true << Obstacle::FolderMissing << QStringLiteral("Der Ordner existiert nicht.");
        QTest::newRow("save: onto a folder")
            << true << Obstacle::Folder << QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
        QTest::newRow("save: name too long")
            << true << Obstacle::NameTooLong << QStringLiteral("Ihr Name ist länger, als das Dateisystem erlaubt.");
    }
    // Builds the obstacle, starts the editor, and gives up root's rights only for the action
    // itself, and only where permissions are the obstacle.
    void everyReasonIsASentenceOfOurOwn()
    {
        QFETCH(bool, save);
        QFETCH(Obstacle, obstacle);
        QFETCH(QString, reason);
        Workplace place;
        QString path = place.work(QStringLiteral("Tram.fz4"));
        switch (obstacle) {
        case Obstacle::Missing: break;
        case Obstacle::LinkLoop:
            // Tram.fz4 points to Bahn.fz4 before that exists, and the second link closes the
            // circle.
            QVERIFY(QFile::link(place.work(QStringLiteral("Bahn.fz4")), path));
            QVERIFY(QFile::link(path, place.work(QStringLiteral("Bahn.fz4"))));
            break;
        case Obstacle::Folder: QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("Tram.fz4"))); break;
        case Obstacle::Unreadable:
            place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
            // The content is a good document and only the permissions are gone, so the reason
            // cannot come from damaged bytes.
            QVERIFY(QFile::setPermissions(path, {}));
            break;
        case Obstacle::ReadOnlyFolder:
            QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("nur lesen")));
            // Mode 0505: the folder can be entered and listed, but takes no new file.
            QVERIFY(QFile::setPermissions(place.work(QStringLiteral("nur lesen")),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther));
            path = place.work(QStringLiteral("nur lesen/Tram.fz4"));
            break;
        case Obstacle::FolderMissing: path = place.work(QStringLiteral("fehlt/Tram.fz4")); break;
        // 300 letters and the ending make 304 characters, above the usual limit of 255 bytes for a
        // name.
        case Obstacle::NameTooLong: path = place.work(QString(300, u'n') + QStringLiteral(".fz4")); break;
        }
        // Root passes permission bits, so these two rows need an ordinary user. The others fail
        // for anyone and also run where the user cannot be changed.
        const bool forbidden = obstacle == Obstacle::Unreadable || obstacle == Obstacle::ReadOnlyFolder;
        if (forbidden)
            openToOthers(QFileInfo(place.workDir()).path());
        // The editor starts before the change of user, so its own start does not depend on what an
        // ordinary user may do.
        Editor editor;
        editor.start();
        {
            // The optional stays empty unless permissions are the obstacle, since emplace() is
            // reached only behind the check of forbidden. It ends with the block, before the
            // message is examined.
            std::optional<AsOrdinaryUser> user;
            if (forbidden && !user.emplace().ok())
                QSKIP("root may read and write anything and could not become an ordinary user here");
            if (save)
                saveAs(editor, path);
            else
                open(editor, path);
        }
        const ScriptedInteraction::Shown &told = editor.dialogs.shown.back();
        QCOMPARE(told.caption,
                 save ? QStringLiteral("Fehler beim Speichern") : QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY(told.text.startsWith(QStringLiteral("Die Datei „")));
        // A failed save adds that an existing file is unchanged; a failed opening ends with the
        // reason itself. Comparing the end of the text also shows that nothing follows.
        const QString ending = save
            ? u' ' + reason + QStringLiteral(" Eine vorhandene Datei dieses Namens ist unverändert.")
            : u' ' + reason;
        QVERIFY2(told.text.endsWith(ending), qPrintable(told.text));
    }

    void aWritableFileInAReadOnlyFolderIsWrittenOverInPlace_data()
    {
        QTest::addColumn<bool>("diskFull");
        QTest::newRow("saved") << false;
        QTest::newRow("disk full on the way") << true;
    }
    // The ordinary user may write the file but create nothing beside it, so the save can only go
    // straight into the old file. The second row shows the price: when the space runs out, the old
    // content is already lost.
    void aWritableFileInAReadOnlyFolderIsWrittenOverInPlace()
    {
        QFETCH(bool, diskFull);
        Workplace place;
        QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("nur lesen")));
        const QString path = place.work(QStringLiteral("nur lesen/Tram.fz4"));
        place.writeFile(QStringLiteral("nur lesen/Tram.fz4"), "old bytes");
        // File mode 0606 and folder mode 0505, both set while the test still has the right to set
        // them.
        const auto everyone =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther | QFileDevice::WriteOther;
        QVERIFY(QFile::setPermissions(path, everyone));
        QVERIFY(QFile::setPermissions(place.work(QStringLiteral("nur lesen")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther));
        openToOthers(QFileInfo(place.workDir()).path());
        Editor editor;
        Form1 &w = editor.start();
        {
            const AsOrdinaryUser user;
            if (!user.ok())
                QSKIP("root may write into any folder and could not become an ordinary user here");
            // Declared after the user, so it is destroyed first: the old limit is back before the
            // user object ends. In the row without a full disk it stays empty and sets no limit.
            std::optional<FileSizeLimit> fullDisk;
            if (diskFull)
                fullDisk.emplace(20000); // the document needs 86 KB
            saveAs(editor, path);
        }
        // Read only after the block, so neither the size limit nor the ordinary user affects the
        // check.
        const QByteArray saved = place.readFile(path);
        if (!diskFull) {
            // The last entry is the file dialog itself, so no error message followed it.
            QCOMPARE(editor.dialogs.shown.back().kind, QStringLiteral("save")); // nothing to tell after it
            // Reading the bytes as a vehicle shows a complete document, not merely one that
            // differs from the old bytes.
            QCOMPARE(Q3V::core::readDocument(saved, Q3V::core::DocumentKind::Vehicle).error,
                     Q3V::core::DocumentError::None);
            QCOMPARE(recentEntries(w), QStringList{path});
            // The row with enough space ends here; all checks below belong to the full disk.
            return;
        }
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        // The usual sentence about an unchanged file would be false here, so the message has to
        // tell that the file was written over directly.
        QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral(
                     "Nicht genug Speicherplatz oder andere Systemmittel. Weil in ihrem Ordner keine neue Datei "
                     "angelegt werden darf, wurde sie direkt überschrieben")),
                 qPrintable(editor.dialogs.shown.back().text));
        // The first 20000 bytes fit under the limit and the rest fails, so the file ends exactly
        // there. The 9 old bytes are gone.
        QCOMPARE(saved.size(), 20000); // cut short, but not removed
    }

    // Both menu entries are triggered directly, without the helpers that supply a path. Neither
    // the document, the recent list nor the folder may change.
    void aCancelledDialogDoesNothing()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const Snapshot before(w);
        ui(w).speichernToolStripMenuItem->trigger();
        ui(w).ladenToolStripMenuItem->trigger();
        QCOMPARE(Snapshot(w), before);
        QVERIFY(recentEntries(w).isEmpty());
        // Three files are the language files that the workplace starts with, so no document was
        // written.
        QCOMPARE(QDir(place.workDir()).entryList(QDir::Files).size(), 3);
    }
};

// The real window needs a full application object, unlike tests that run with the guiless main.
QTEST_MAIN(tst_Form1BadFiles)
#include "tst_form1_badfiles.moc"
