// Saving and loading documents and the recent-files list, through the real
// window: the bytes on disk, the document on screen, and nothing lost.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FileSystemFixture.h"

#include "editor/core/DocumentFile.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <csignal>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

QSize gridOf(const revadov *field) { return {field->gridWidth(), field->gridHeight()}; }

std::array<revadov *, 6> fieldsOf(const Form1 &w)
{
    return {w.revadov1, w.revadov2, w.revadov3, w.revadov4, w.revadov5, w.revadov6};
}

// Paints every field with a pattern of its own.
void paintAll(Form1 &w)
{
    int n = 0;
    for (revadov *field : fieldsOf(w)) {
        PixelGrid grid(field->gridWidth(), field->gridHeight(), Transparent);
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = (x + y + n) % 3 == 0
                    ? HalfTransparent
                    : qint32(0x50000000u + quint32(n << 20) + quint32(x << 8) + quint32(y));
        field->setPixels(grid);
        ++n;
    }
}

// What the user sees of a document, to check that a refused load changed nothing.
struct Snapshot
{
    bool vehicle;
    std::vector<PixelGrid> grids;
    std::vector<bool> visible;
    std::array<int, 4> sizes;
    QString text;

    explicit Snapshot(const Form1 &w)
        : vehicle(revadov::Fahrzeug)
        , sizes{w.numericUpDown1->value(), w.numericUpDown2->value(), w.numericUpDown3->value(),
                w.numericUpDown4->value()}
        , text(w.textBox1->toPlainText())
    {
        for (const revadov *field : fieldsOf(w)) {
            grids.push_back(field->grid());
            visible.push_back(field->isVisible());
        }
    }
    bool operator==(const Snapshot &) const = default;
};

void saveAs(Editor &editor, const QString &path)
{
    editor.dialogs.files = {path};
    editor->speichernToolStripMenuItem->trigger();
}

void open(Editor &editor, const QString &path)
{
    editor.dialogs.files = {path};
    editor->ladenToolStripMenuItem->trigger();
}

// The entries after the fixed ones: Neu, Speichern, Öffnen, Importieren, Exportieren….
QStringList recentEntries(const Form1 &w) { return menuTexts(w.toolStripMenuItem28).mid(5); }

// Makes writes beyond a size fail, as a full disk would, for one scope.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    rlimit m_old{};
};

enum class Thing { Pipe, DeviceLink, Folder, Huge, JustTooLarge };

// What stands in the way of an opening or a save.
enum class Obstacle { Missing, LinkLoop, Folder, Unreadable, ReadOnlyFolder, FolderMissing, NameTooLong };

} // namespace

Q_DECLARE_METATYPE(Thing)
Q_DECLARE_METATYPE(Obstacle)

class tst_Form1Documents : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentsSaveAsTheGoldenFiles()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.fahrzeugToolStripMenuItem->trigger();
        w.textBox1->setText(QStringLiteral("abc"));
        saveAs(editor, place.work(QStringLiteral("Tram.fz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().filter, QStringLiteral("Zoom4-Fahrzeuggrafik (*.fz4)"));
        QCOMPARE(editor.dialogs.fileSetups.back().defaultSuffix, QStringLiteral("fz4"));
        QCOMPARE(editor.dialogs.fileSetups.back().title, QStringLiteral("Datei speichern"));
        QCOMPARE(place.readFile(place.work(QStringLiteral("Tram.fz4"))), golden("vehicle_abc.fz4"));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Tram.fz4"))});

        w.landschaftToolStripMenuItem->trigger();
        w.textBox1->setText(QStringLiteral("abc"));
        saveAs(editor, place.work(QStringLiteral("Wiese.gz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().filter, QStringLiteral("Zoom4-Landschaftsgrafik (*.gz4)"));
        // A new document's dialog opens in the folder last used.
        QCOMPARE(editor.dialogs.fileSetups.back().fileName, place.work(QStringLiteral("Unbenannt")));
        QCOMPARE(place.readFile(place.work(QStringLiteral("Wiese.gz4"))), golden("landscape_abc.gz4"));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Tram.fz4"))}); // landscapes do not enter
        QCOMPARE(w.saveFileDialog1.fileName, place.work(QStringLiteral("Wiese.gz4")));
    }

    void theTextIsSavedAsTyped()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.textBox1->setText(QString());
        w.textBox1->insertPlainText(QString::fromUtf16(u"a\u00A0b\u2028c\nd"));
        saveAs(editor, place.work(QStringLiteral("Text.fz4")));
        const QByteArray saved = place.readFile(place.work(QStringLiteral("Text.fz4")));
        // After the header, the marks and the sizes: the text's UTF-16 units, only the line break as CR LF.
        QCOMPARE(saved.mid(66, 18), QByteArray::fromHex("6100 a000 6200 2820 6300 0d00 0a00 6400 0000"));
    }

    void theGoldenFilesLoadBack()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
        place.writeFile(QStringLiteral("Wiese.gz4"), golden("landscape_abc.gz4"));
        Editor editor;
        Form1 &w = editor.start();
        w.textBox1->setText(QStringLiteral("bleibt"));
        paintAll(w);
        open(editor, place.work(QStringLiteral("Tram.fz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().title, QStringLiteral("Datei öffnen"));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(w.numericUpDown1->value(), 28);
        QCOMPARE(w.numericUpDown4->value(), 144);
        QCOMPARE(w.revadov4->grid(), PixelGrid(36, 72, Transparent));
        QCOMPARE(w.revadov6->grid(), PixelGrid(144, 50, Transparent));
        // The file's own text is taken over, so that saving again keeps it.
        QCOMPARE(w.textBox1->toPlainText(), QStringLiteral("abc"));

        open(editor, place.work(QStringLiteral("Wiese.gz4")));
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(w.revadov1->grid(), PixelGrid(50, 50, Transparent));
        QVERIFY(!w.revadov6->isVisible());
        QCOMPARE(w.openFileDialog1.fileName, place.work(QStringLiteral("Wiese.gz4")));
    }

    void aPaintedVehicleComesBackWhole_data()
    {
        QTest::addColumn<int>("size4");
        QTest::newRow("145") << 145;
        QTest::newRow("147") << 147;
    }
    void aPaintedVehicleComesBackWhole()
    {
        QFETCH(int, size4);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.numericUpDown4->setValue(size4);
        w.numericUpDown1->setValue(20);
        paintAll(w);
        const Snapshot saved(w);
        saveAs(editor, place.work(QStringLiteral("Tram")));
        const QString path = place.work(QStringLiteral("Tram.fz4")); // the default extension
        QVERIFY(QFile::exists(path));
        w.landschaftToolStripMenuItem->trigger();
        open(editor, path);
        QCOMPARE(Snapshot(w), saved);
        QCOMPARE(gridOf(w.revadov2).height(), Q3V::core::halfOf(size4));
    }

    void theKindComesFromTheNamesOwnSuffixInAnyCase()
    {
        Workplace place;
        QDir(place.workDir()).mkdir(QStringLiteral("alt.fz4"));
        place.writeFile(QStringLiteral("alt.fz4/Wiese.gz4"), golden("landscape_abc.gz4"));
        place.writeFile(QStringLiteral("TRAM.FZ4"), golden("vehicle_abc.fz4"));
        Editor editor;
        Form1 &w = editor.start();
        open(editor, place.work(QStringLiteral("alt.fz4/Wiese.gz4")));
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(gridOf(w.revadov1), QSize(50, 50));
        open(editor, place.work(QStringLiteral("TRAM.FZ4")));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(gridOf(w.revadov6), QSize(144, 50));
    }

    void anUnknownKindIsRefusedButListed()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Tram.fz4.bak"), golden("vehicle_abc.fz4"));
        Editor editor;
        Form1 &w = editor.start();
        paintAll(w);
        const Snapshot before(w);
        open(editor, place.work(QStringLiteral("Tram.fz4.bak")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Falsche Dateiauswahl"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Keine Fahrzeug oder Landschafts Zoom4-Datei ausgewählt"));
        QCOMPARE(Snapshot(w), before);
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Tram.fz4.bak"))});
    }

    void landscapesOf030And040LoadOthersAreRefused()
    {
        Workplace place;
        QByteArray old = golden("landscape_abc.gz4");
        old.replace(38, 5, "0.3.0");
        old[78] = 0x05; // one pixel that shows the file was read
        place.writeFile(QStringLiteral("alt.gz4"), old);
        QByteArray older = golden("landscape_abc.gz4");
        older.replace(38, 5, "0.2.0");
        place.writeFile(QStringLiteral("uralt.gz4"), older);
        Editor editor;
        Form1 &w = editor.start();
        open(editor, place.work(QStringLiteral("alt.gz4")));
        QCOMPARE(w.revadov1->pixel(0, 0), qint32(0x80000005u));

        w.fahrzeugToolStripMenuItem->trigger();
        paintAll(w);
        const Snapshot before(w);
        open(editor, place.work(QStringLiteral("uralt.gz4")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Kompatibilitätsproblem mit Datei"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Kann nicht geöffnet werden: Datei wurde nicht mit Q3V 0.3.0 oder 0.4.0 erstellt. Das "
                                "Öffnen dieser Datei wurde aus Kompatibilitätsgründen gestoppt."));
        // The open document stays as it was: the file could not even be opened.
        QCOMPARE(Snapshot(w), before);
        QCOMPARE(recentEntries(w).last(), place.work(QStringLiteral("uralt.gz4")));
    }

    void aFileGivenAtTheStartOpensAfterTheWelcome()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Wiese.gz4"), golden("landscape_abc.gz4"));
        Editor editor;
        Q3V::Places places = testPlaces();
        places.fileToOpen = QStringLiteral("Wiese.gz4"); // as the shell gives it, relative
        Form1 &w = editor.start(places);
        QCOMPARE(editor.dialogs.shown.front().caption, QStringLiteral("Benutzungshinweise"));
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(w.fileName(), place.work(QStringLiteral("Wiese.gz4")));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Wiese.gz4"))});
        QVERIFY(!w.isModified());
    }

    void aMissingFileGivenAtTheStartIsReported()
    {
        Workplace place;
        Editor editor;
        Q3V::Places places = testPlaces();
        places.fileToOpen = place.work(QStringLiteral("fehlt.fz4"));
        Form1 &w = editor.start(places);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY(w.isVisible()); // the editor stays open, with its new document
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(w.fileName(), QString());
    }

    void aDamagedFileLeavesTheDocumentAsItWas_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const QByteArray vehicle = golden("vehicle_abc.fz4");
        const QString cut = QStringLiteral("Sie endet, bevor alle Bildfelder vollständig sind.");
        QTest::newRow("ends early") << "kurz.fz4" << vehicle.left(60000) << cut;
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
    void aDamagedFileLeavesTheDocumentAsItWas()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        Workplace place;
        place.writeFile(name, bytes);
        Editor editor;
        Form1 &w = editor.start();
        w.numericUpDown3->setValue(54);
        paintAll(w);
        w.nachtToolStripMenuItem->trigger();
        const Snapshot before(w);
        open(editor, place.work(name));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei beschädigt"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Datei „") + place.work(name)
                     + QStringLiteral("“ ist beschädigt und wurde nicht geöffnet. ") + reason
                     + QStringLiteral(" Das Dokument im Editor bleibt unverändert."));
        QCOMPARE(Snapshot(w), before);
        QCOMPARE(place.readFile(place.work(name)), bytes);
        QCOMPARE(recentEntries(w), QStringList{place.work(name)});
    }

    void whatCannotBeADocumentIsRefusedAtOnce_data()
    {
        QTest::addColumn<Thing>("thing");
        QTest::addColumn<QString>("reason");
        const QString notRegular =
            QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine Pipe oder ein Gerät.");
        const QString tooLarge = QStringLiteral("Sie ist größer, als eine Datei dieser Art sein kann.");
        QTest::newRow("named pipe") << Thing::Pipe << notRegular;
        QTest::newRow("link to /dev/zero") << Thing::DeviceLink << notRegular;
        QTest::newRow("folder") << Thing::Folder << QStringLiteral("Sie ist ein Ordner, keine Datei.");
        QTest::newRow("2 GB behind a valid start") << Thing::Huge << tooLarge;
        QTest::newRow("one byte over the bound") << Thing::JustTooLarge << tooLarge;
    }
    void whatCannotBeADocumentIsRefusedAtOnce()
    {
        QFETCH(Thing, thing);
        QFETCH(QString, reason);
        Workplace place;
        const QString path = place.work(QStringLiteral("Tram.fz4"));
        std::unique_ptr<Fifo> pipe;
        switch (thing) {
        case Thing::Pipe: pipe = std::make_unique<Fifo>(path); break;
        case Thing::DeviceLink: QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path)); break;
        case Thing::Folder: QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("Tram.fz4"))); break;
        case Thing::Huge: QVERIFY(makeSparseFile(path, qint64(2) << 30, golden("vehicle_abc.fz4"))); break;
        case Thing::JustTooLarge:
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
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY2(editor.dialogs.shown.back().text.endsWith(reason), qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(Snapshot(w), before);
        QCOMPARE(recentEntries(w), QStringList{path});
    }

    void aRecentFileThatIsGoneIsReportedAndNotCreated()
    {
        Workplace place;
        const QString gone = place.work(QStringLiteral("weg.fz4"));
        place.store()->setValue(QStringLiteral("File1"), gone);
        Editor editor;
        Form1 &w = editor.start();
        paintAll(w);
        const Snapshot before(w);
        w.Dateien[0]->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("existiert nicht")));
        QVERIFY(!QFile::exists(gone));
        QCOMPARE(Snapshot(w), before);
        QCOMPARE(recentEntries(w), QStringList{gone});
    }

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
        QVERIFY(!QFile::exists(place.work(QStringLiteral("fehlt/Tram.fz4"))));

        QFile::setPermissions(place.work(QStringLiteral("alt.fz4")), QFileDevice::ReadOwner | QFileDevice::ReadUser);
        saveAs(editor, place.work(QStringLiteral("alt.fz4")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("schreibgeschützt")));
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))), QByteArray("old bytes"));
        QFile::setPermissions(place.work(QStringLiteral("alt.fz4")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        {
            const FileSizeLimit fullDisk(20000); // the document needs 86 KB
            saveAs(editor, place.work(QStringLiteral("alt.fz4")));
        }
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Datei „") + place.work(QStringLiteral("alt.fz4"))
                     + QStringLiteral("“ konnte nicht gespeichert werden. Nicht genug Speicherplatz oder andere "
                                      "Systemmittel. Eine vorhandene Datei dieses Namens ist unverändert."));
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))), QByteArray("old bytes"));
        QStringList left = QDir(place.workDir()).entryList(QDir::Files); // no temporary file stays behind
        left.sort();
        QCOMPARE(left, (QStringList{"Deutsch.Q3V_Lang", "English.Q3V_Lang", "Nutzerdefiniert.Q3V_Lang", "alt.fz4"}));
        QVERIFY(recentEntries(w).isEmpty());

        saveAs(editor, place.work(QStringLiteral("alt.fz4"))); // now it fits
        // The start document: sizes 36, 16, 50, 144 and its 24-character text.
        QCOMPARE(place.readFile(place.work(QStringLiteral("alt.fz4"))).size(),
                 68 + 2 * 24 + 4 * (2 * 144 * 50 + 2 * 16 * 72 + 2 * 16 * 36));
    }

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
            QVERIFY(QFile::link(place.work(QStringLiteral("Bahn.fz4")), path));
            QVERIFY(QFile::link(path, place.work(QStringLiteral("Bahn.fz4"))));
            break;
        case Obstacle::Folder: QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("Tram.fz4"))); break;
        case Obstacle::Unreadable:
            place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
            QVERIFY(QFile::setPermissions(path, {}));
            break;
        case Obstacle::ReadOnlyFolder:
            QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("nur lesen")));
            QVERIFY(QFile::setPermissions(place.work(QStringLiteral("nur lesen")),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther));
            path = place.work(QStringLiteral("nur lesen/Tram.fz4"));
            break;
        case Obstacle::FolderMissing: path = place.work(QStringLiteral("fehlt/Tram.fz4")); break;
        case Obstacle::NameTooLong: path = place.work(QString(300, u'n') + QStringLiteral(".fz4")); break;
        }
        const bool forbidden = obstacle == Obstacle::Unreadable || obstacle == Obstacle::ReadOnlyFolder;
        if (forbidden)
            openToOthers(QFileInfo(place.workDir()).path());
        Editor editor;
        editor.start();
        {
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
    void aWritableFileInAReadOnlyFolderIsWrittenOverInPlace()
    {
        QFETCH(bool, diskFull);
        Workplace place;
        QVERIFY(QDir(place.workDir()).mkdir(QStringLiteral("nur lesen")));
        const QString path = place.work(QStringLiteral("nur lesen/Tram.fz4"));
        place.writeFile(QStringLiteral("nur lesen/Tram.fz4"), "old bytes");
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
            std::optional<FileSizeLimit> fullDisk;
            if (diskFull)
                fullDisk.emplace(20000); // the document needs 86 KB
            saveAs(editor, path);
        }
        const QByteArray saved = place.readFile(path);
        if (!diskFull) {
            QCOMPARE(editor.dialogs.shown.back().kind, QStringLiteral("save")); // nothing to tell after it
            QCOMPARE(Q3V::core::readDocument(saved, Q3V::core::DocumentKind::Vehicle).error,
                     Q3V::core::DocumentError::None);
            QCOMPARE(recentEntries(w), QStringList{path});
            return;
        }
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Fehler beim Speichern"));
        QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral(
                     "Nicht genug Speicherplatz oder andere Systemmittel. Weil in ihrem Ordner keine neue Datei "
                     "angelegt werden darf, wurde sie direkt überschrieben")),
                 qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(saved.size(), 20000); // cut short, but not removed
    }

    void aCancelledDialogDoesNothing()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        const Snapshot before(w);
        w.speichernToolStripMenuItem->trigger();
        w.ladenToolStripMenuItem->trigger();
        QCOMPARE(Snapshot(w), before);
        QVERIFY(recentEntries(w).isEmpty());
        QCOMPARE(QDir(place.workDir()).entryList(QDir::Files).size(), 3);
    }

    // ---- Recent files --------------------------------------------------------

    void sixFilesLeaveTheFiveNewestAcrossARestart()
    {
        Workplace place;
        QStringList names;
        for (const char *name : {"A", "B", "C", "D", "E", "F"}) {
            names.append(place.work(QString::fromLatin1(name) + QStringLiteral(".fz4")));
            place.writeFile(QString::fromLatin1(name) + QStringLiteral(".fz4"), golden("vehicle_abc.fz4"));
        }
        {
            Editor editor;
            Form1 &w = editor.start();
            for (int k = 0; k < 5; ++k)
                open(editor, names[k]);
            QCOMPARE(recentEntries(w), names.mid(0, 5));
            open(editor, names[2]); // already listed: nothing moves
            QCOMPARE(recentEntries(w), names.mid(0, 5));
            open(editor, names[5]);
            QCOMPARE(recentEntries(w), names.mid(1, 5));
            editor.close();
        }
        const std::unique_ptr<QSettings> store = place.store();
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(store->value(QStringLiteral("File%1").arg(k)).toString(), names[k]);

        Editor again;
        Form1 &w = again.start();
        QCOMPARE(recentEntries(w), names.mid(1, 5));
        w.landschaftToolStripMenuItem->trigger();
        w.Dateien[2]->trigger(); // D, with one click
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(recentEntries(w), names.mid(1, 5));
    }

    void aFreeFirstSlotTakesTheNextName()
    {
        Workplace place;
        const QString x = place.work(QStringLiteral("X.fz4"));
        const QString y = place.work(QStringLiteral("Y.fz4"));
        place.writeFile(QStringLiteral("X.fz4"), golden("vehicle_abc.fz4"));
        place.writeFile(QStringLiteral("Y.fz4"), golden("vehicle_abc.fz4"));
        place.store()->setValue(QStringLiteral("File2"), x);
        {
            Editor editor;
            Form1 &w = editor.start();
            QCOMPARE(recentEntries(w), QStringList{x});
            open(editor, y);
            QCOMPARE(recentEntries(w), (QStringList{y, x}));
        }
        place.store()->setValue(QStringLiteral("File1"), QString());
        Editor other;
        Form1 &w = other.start();
        open(other, x);
        QCOMPARE(recentEntries(w), (QStringList{x, x}));
    }

    void aLongPathIsShownShortenedAndLoadsWhole()
    {
        Workplace place;
        QString folder = place.workDir();
        for (int depth = 0; depth < 8; ++depth)
            folder += QStringLiteral("/Ordner mit einem recht langen Namen %1").arg(depth);
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Tram & Co.fz4");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(golden("vehicle_abc.fz4"));
        file.close();
        place.store()->setValue(QStringLiteral("File1"), path);

        Editor editor;
        Form1 &w = editor.start();
        const QString shown = w.Dateien[0]->text();
        QVERIFY2(shown.contains(u'…') && shown.endsWith(QStringLiteral("Tram && Co.fz4")), qPrintable(shown));
        QVERIFY(w.toolStripMenuItem28->sizeHint().width() < w.width());
        w.landschaftToolStripMenuItem->trigger();
        w.Dateien[0]->trigger();
        QCOMPARE(editor.dialogs.shown.size(), std::size_t(1)); // loaded, nothing to tell
        QVERIFY(revadov::Fahrzeug);
        editor.close();
        QCOMPARE(place.store()->value(QStringLiteral("File1")).toString(), path);
    }

    void aMegabytePathIsShownAtOnce()
    {
        Workplace place;
        const QString huge = QStringLiteral("/") + QString(10 << 20, u'a') + QStringLiteral(".fz4");
        place.store()->setValue(QStringLiteral("File1"), huge);
        Editor editor;
        Form1 &w = editor.start();
        QElapsedTimer clock;
        clock.start();
        w.toolStripMenuItem28->popup(w.mapToGlobal(QPoint(0, 0)));
        QVERIFY(w.toolStripMenuItem28->width() < w.width());
        w.toolStripMenuItem28->hide();
        w.Dateien[0]->trigger();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        QVERIFY(editor.dialogs.shown.back().text.size() < 300);
        QVERIFY(editor.dialogs.shown.back().text.endsWith(
            QStringLiteral("Ihr Name ist länger, als das Dateisystem erlaubt.")));
        editor.close();
        QCOMPARE(place.store()->value(QStringLiteral("File1")).toString(), huge);
    }

    void namesDifferingInCaseGetSlotsOfTheirOwn()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
        place.writeFile(QStringLiteral("tram.fz4"), golden("vehicle_abc.fz4"));
        Editor editor;
        Form1 &w = editor.start();
        open(editor, place.work(QStringLiteral("Tram.fz4")));
        open(editor, place.work(QStringLiteral("tram.fz4")));
        QCOMPARE(recentEntries(w).size(), 2);
    }
};

QTEST_MAIN(tst_Form1Documents)
#include "tst_form1_documents.moc"
