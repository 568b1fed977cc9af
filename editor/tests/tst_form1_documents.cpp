// Saving and loading documents and the recent-files list, through the real
// window: the bytes on disk and the document on screen.
#include "editor/tests/DocumentsFixture.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/CommandLine.h"
#include "editor/core/DocumentFile.h"
#include "editor/core/EditedDocument.h"
#include "editor/core/Version.h"

#include <QElapsedTimer>
#include <QScopeGuard>

#include <fcntl.h>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

// The tests drive the real window through its menu actions, with scripted answers in place of the
// user's dialogs, and then compare files on disk, grids and the recent list. In each test the
// Workplace is declared before the Editor, so it is destroyed after it and the folder outlives the
// window working in it. The static flag revadov::Fahrzeug is shared by the whole process: true for
// an open vehicle, false for a landscape.
class tst_Form1Documents : public QObject
{
    Q_OBJECT

private slots:
    // One window makes, fills and saves a vehicle and then a landscape, and both files must equal
    // the golden ones byte for byte. The dialog setup is read back after each save, since its
    // filter has to follow the kind of the document.
    void newDocumentsSaveAsTheGoldenFiles()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).fahrzeugToolStripMenuItem->trigger();
        ui(w).textBox1->setText(QStringLiteral("abc"));
        saveAs(editor, place.work(QStringLiteral("Tram.fz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().filter, QStringLiteral("Zoom4-Fahrzeuggrafik (*.fz4)"));
        QCOMPARE(editor.dialogs.fileSetups.back().defaultSuffix, QStringLiteral("fz4"));
        QCOMPARE(editor.dialogs.fileSetups.back().title, QStringLiteral("Datei speichern"));
        QCOMPARE(place.readFile(place.work(QStringLiteral("Tram.fz4"))), golden("vehicle_abc.fz4"));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Tram.fz4"))});

        ui(w).landschaftToolStripMenuItem->trigger();
        ui(w).textBox1->setText(QStringLiteral("abc"));
        saveAs(editor, place.work(QStringLiteral("Wiese.gz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().filter, QStringLiteral("Zoom4-Landschaftsgrafik (*.gz4)"));
        // A new document's dialog opens in the folder last used.
        QCOMPARE(editor.dialogs.fileSetups.back().fileName, place.work(QStringLiteral("Unbenannt")));
        QCOMPARE(place.readFile(place.work(QStringLiteral("Wiese.gz4"))), golden("landscape_abc.gz4"));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Tram.fz4"))}); // landscapes do not enter
        // The landscape is missing from the recent list, yet the save dialog still remembers its
        // name.
        QCOMPARE(WindowProbe::saveFileDialog1(w).fileName, place.work(QStringLiteral("Wiese.gz4")));
    }

    // Follows one file through the plain save: unavailable without a file name, silent while the
    // file on disk is the one last written, and asking first once its bytes have changed from
    // outside.
    void thePlainSaveWritesTheFileItCameFrom()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Qt delivers shortcuts only in the active window, so without this wait the Ctrl+S below
        // could go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!ui(w).überschreibenToolStripMenuItem->isEnabled()); // no file yet
        QCOMPARE(ui(w).überschreibenToolStripMenuItem->text(), QStringLiteral("Überschreiben"));
        const QString path = place.work(QStringLiteral("Tram.fz4"));
        saveAs(editor, path);
        QCOMPARE(ui(w).überschreibenToolStripMenuItem->text(), QStringLiteral("„Tram.fz4“ überschreiben"));
        QCOMPARE(ui(w).überschreibenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(ui(w).speichernToolStripMenuItem->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)});

        // Field 6 of the window is fields[5] of the document read back, because the document
        // counts its fields from 0.
        put(w, 6, {{1, 1, 0x00FF0000}});
        // The list of shown dialogs already holds the welcome notice, so the check compares
        // against this count instead of zero.
        const std::size_t asked = editor.dialogs.shown.size();
        // The key goes to the drawing field, not to the menu, so this also shows that the shortcut
        // works while the user is painting.
        QTest::keyClick(ui(w).revadov6, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor.dialogs.shown.size(), asked); // no dialog, no question
        QVERIFY(!w.document().isModified());
        QCOMPARE(
            Q3V::core::readDocument(place.readFile(path), Q3V::core::DocumentKind::Vehicle).document.fields[5][1][1],
            0x00FF0000);

        // Another program writes the file: the plain save asks first, and Cancel keeps its bytes.
        place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4") + "x");
        // This pixel differs from the one at 1,1 saved earlier, so finding it in the file later
        // proves that the second save wrote it.
        put(w, 6, {{2, 2, 0x00FF0000}});
        // false answers the question with Cancel, true further down with OK. After Cancel both
        // sides must be untouched: the other program's bytes on disk, and the document still
        // marked as modified.
        editor.dialogs.okCancel = {false};
        ui(w).überschreibenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei wurde geändert"));
        QCOMPARE(place.readFile(path), golden("vehicle_abc.fz4") + "x");
        QVERIFY(w.document().isModified());
        editor.dialogs.okCancel = {true};
        ui(w).überschreibenToolStripMenuItem->trigger();
        QVERIFY(!w.document().isModified());
        // The file held the golden bytes with a stray "x" at the end. Reading it back without an
        // error and with the new pixel shows that it was replaced by a whole document.
        const Q3V::core::DocumentRead written =
            Q3V::core::readDocument(place.readFile(path), Q3V::core::DocumentKind::Vehicle);
        QCOMPARE(written.error, Q3V::core::DocumentError::None);
        QCOMPARE(written.document.fields[5][2][2], 0x00FF0000);
    }

    // QTextEdit::toPlainText() turns a no-break space into a plain space and U+2028 into a line
    // feed. A save that relied on it would lose both characters, which is why the typed text holds
    // one of each.
    void theTextIsSavedAsTyped()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Emptying the box first makes the inserted text the whole text, so the bytes at the fixed
        // offset below are its own.
        ui(w).textBox1->setText(QString());
        ui(w).textBox1->insertPlainText(QString::fromUtf16(u"a\u00A0b\u2028c\nd"));
        saveAs(editor, place.work(QStringLiteral("Text.fz4")));
        // The seven typed characters become eight UTF-16 units, low byte first, because the one
        // line feed is written as two units. With the zero unit behind the "d" that makes the 18
        // bytes compared, and U+2028 appears as 28 20.
        const QByteArray saved = place.readFile(place.work(QStringLiteral("Text.fz4")));
        // After the header, the marks and the sizes: the text's UTF-16 units, only the line break as CR LF.
        QCOMPARE(saved.mid(66, 18), QByteArray::fromHex("6100 a000 6200 2820 6300 0d00 0a00 6400 0000"));
    }

    // The text box shows every line break alike; the file keeps the ones it held.
    void aTextWithLoneLineBreaksIsSavedAsItWasRead()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The document is built and written by the core functions, without the window, because
        // typing into the text box could not produce this mix of LF, CR and CR LF.
        Q3V::core::Document held = Q3V::core::EditedDocument::newDocument(Q3V::core::DocumentKind::Vehicle);
        held.text = QStringLiteral("a\nb\rc\r\nd");
        const QByteArray bytes = Q3V::core::writeDocument(held, Q3V::core::ProgramVersion);
        place.writeFile(QStringLiteral("Text.fz4"), bytes);
        const QString path = place.work(QStringLiteral("Text.fz4"));
        editor.dialogs.files = {path};
        ui(w).ladenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("a\nb\nc\nd"));
        // Filling the text box during loading must not count as an edit by the user.
        QVERIFY(!w.document().isModified());
        // Saving without any edit has to give back the same bytes. Text taken from the box would
        // have CR LF at all three breaks, so the save must use the text the document holds as long
        // as nobody has changed it.
        ui(w).überschreibenToolStripMenuItem->trigger();
        QCOMPARE(place.readFile(path), bytes);
    }

    // Loads a vehicle over edited work and then a landscape over the vehicle, so each load has to
    // replace the content and switch the window to the right kind.
    void theGoldenFilesLoadBack()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
        place.writeFile(QStringLiteral("Wiese.gz4"), golden("landscape_abc.gz4"));
        Editor editor;
        Form1 &w = editor.start();
        // This text and the painting are there to be overwritten: anything a load left behind
        // would show up in the checks for "abc" and for fully transparent grids.
        ui(w).textBox1->setText(QStringLiteral("bleibt"));
        paintAll(w);
        open(editor, place.work(QStringLiteral("Tram.fz4")));
        QCOMPARE(editor.dialogs.fileSetups.back().title, QStringLiteral("Datei öffnen"));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(ui(w).numericUpDown1->value(), 28);
        // The grid sizes must follow the sizes in the file: the 72 expected for revadov4 is half
        // of this 144.
        QCOMPARE(ui(w).numericUpDown4->value(), 144);
        QCOMPARE(ui(w).revadov4->grid(), PixelGrid(36, 72, Transparent));
        QCOMPARE(ui(w).revadov6->grid(), PixelGrid(144, 50, Transparent));
        // The file's own text is taken over, so that saving again keeps it.
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("abc"));

        open(editor, place.work(QStringLiteral("Wiese.gz4")));
        QVERIFY(!revadov::Fahrzeug);
        QCOMPARE(ui(w).revadov1->grid(), PixelGrid(50, 50, Transparent));
        QVERIFY(!ui(w).revadov6->isVisible());
        QCOMPARE(WindowProbe::openFileDialog1(w).fileName, place.work(QStringLiteral("Wiese.gz4")));
    }

    // Both sizes are odd, so their halves, 72.5 and 73.5, are not whole numbers. Grids and file
    // must agree on how halfOf settles them, or the pixels would shift on loading.
    void aPaintedVehicleComesBackWhole_data()
    {
        QTest::addColumn<int>("size4");
        QTest::newRow("145") << 145;
        QTest::newRow("147") << 147;
    }
    // Paints everything, takes a snapshot, saves, and loads the file again. The whole snapshot
    // must match, not just a few sample pixels.
    void aPaintedVehicleComesBackWhole()
    {
        QFETCH(int, size4);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).numericUpDown4->setValue(size4);
        ui(w).numericUpDown1->setValue(20);
        paintAll(w);
        const Snapshot saved(w);
        saveAs(editor, place.work(QStringLiteral("Tram")));
        const QString path = place.work(QStringLiteral("Tram.fz4")); // the default extension
        QVERIFY(QFile::exists(path));
        // Switching to a new landscape discards the painted vehicle, so whatever matches the
        // snapshot afterwards can only have come from the file.
        ui(w).landschaftToolStripMenuItem->trigger();
        open(editor, path);
        QCOMPARE(Snapshot(w), saved);
        QCOMPARE(gridOf(ui(w).revadov2).height(), Q3V::core::halfOf(size4));
    }

    // The folder's name ends in .fz4 while the file in it is a landscape, so searching the whole
    // path for a suffix would pick the wrong kind. The second file has its suffix in capitals and
    // must still count as a vehicle.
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
        QCOMPARE(gridOf(ui(w).revadov1), QSize(50, 50));
        open(editor, place.work(QStringLiteral("TRAM.FZ4")));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(gridOf(ui(w).revadov6), QSize(144, 50));
    }

    // The content is a valid vehicle and ".fz4" stands in the name, but the last suffix is .bak
    // and that alone decides. The window is painted beforehand so that a reset before the refusal
    // would show.
    void anUnknownKindIsRefusedAndNotListed()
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
        QVERIFY(recentEntries(w).isEmpty());
    }

    void landscapesOf030And040LoadOthersAreRefused()
    {
        Workplace place;
        QByteArray old = golden("landscape_abc.gz4");
        // The version text is five bytes at offset 38. Replacing it with one of the same length
        // keeps all later offsets, including the pixel byte below, in place.
        old.replace(38, 5, "0.3.0");
        old[78] = 0x05; // one pixel that shows the file was read
        place.writeFile(QStringLiteral("alt.gz4"), old);
        QByteArray older = golden("landscape_abc.gz4");
        older.replace(38, 5, "0.2.0");
        place.writeFile(QStringLiteral("uralt.gz4"), older);
        Editor editor;
        Form1 &w = editor.start();
        open(editor, place.work(QStringLiteral("alt.gz4")));
        // The top bit is set, so the value is written as an unsigned literal and cast to the
        // signed type that pixel() is compared with.
        QCOMPARE(ui(w).revadov1->pixel(0, 0), qint32(0x80000005u));

        // A painted vehicle is now open, so a refused landscape that had already switched or
        // cleared anything would differ from the snapshot.
        ui(w).fahrzeugToolStripMenuItem->trigger();
        paintAll(w);
        const Snapshot before(w);
        open(editor, place.work(QStringLiteral("uralt.gz4")));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Kompatibilitätsproblem mit Datei"));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Kann nicht geöffnet werden: Datei wurde nicht mit Q3V 0.3.0 oder 0.4.0 erstellt. Das "
                                "Öffnen dieser Datei wurde aus Kompatibilitätsgründen gestoppt."));
        // The open document stays as it was: the file could not even be opened.
        QCOMPARE(Snapshot(w), before);
        // Opening a landscape does enter it in the list, unlike saving one. The refused file
        // leaves no entry.
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("alt.gz4"))});
    }

    // The welcome must be the first dialog shown. The relative name has to become a full path in
    // the document and in the list, since a relative one would depend on the folder the program
    // was started from.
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
        QCOMPARE(w.document().fileName(), place.work(QStringLiteral("Wiese.gz4")));
        QCOMPARE(recentEntries(w), QStringList{place.work(QStringLiteral("Wiese.gz4"))});
        QVERIFY(!w.document().isModified());
    }

    // A Latin-1 name from an old archive, as the system gives it.
    void aFileGivenAtTheStartWhoseNameIsNoUtf8OpensAsUnsavedWork()
    {
        // Declared outside the inner block so that it can still be checked once the Workplace is
        // gone.
        QString folder;
        {
            // The closing brace destroys in reverse order: first the editor, then the guard that
            // unlinks the file, and last this Workplace, which can then remove its emptied folder.
            // Moving a declaration would break the check after the block.
            Workplace place;
            folder = QFileInfo(place.workDir()).path();
            // The name is built as bytes because 0xE4 followed by "r" is not valid UTF-8. The hex
            // escape ends by itself before the "r", which is not a hex digit.
            const QByteArray name = QFile::encodeName(place.workDir()) + "/\xe4rger.fz4";
            // Qt cannot name it, so the temporary folder could not remove it.
            const auto removeIt = qScopeGuard([&] { ::unlink(name.constData()); });
            {
                // The block ends the life of the QFile, which flushes and closes it, so the bytes
                // are on disk before the editor starts.
                QFile file;
                const int handle = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                // QFile takes over the descriptor, as it could not open this name itself.
                // AutoCloseHandle makes it close the descriptor too.
                QVERIFY(handle >= 0 && file.open(handle, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
                file.write(golden("vehicle_abc.fz4"));
            }
            const char *argv[] = {"Q3V", name.constData()};
            const Q3V::core::CommandLine line = Q3V::core::commandLineFrom(2, argv);
            Q3V::Places places = testPlaces();
            places.fileToOpen = line.arguments.value(1);
            // notUtf8 maps the argument's text form to its raw bytes and gives an empty value for
            // ordinary names. The check below makes sure this name really took the special path.
            places.fileToOpenNotUtf8 = line.notUtf8.value(places.fileToOpen);
            QVERIFY(!places.fileToOpenNotUtf8.isEmpty());
            Editor editor;
            Form1 &w = editor.start(places);
            QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Name der Datei nicht lesbar"));
            QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("rger.fz4")));
            // The local variable hides the function of the same name even within its own
            // initializer, hence the leading colons.
            const Q3V::core::DocumentRead golden =
                Q3V::core::readDocument(::golden("vehicle_abc.fz4"), Q3V::core::DocumentKind::Vehicle);
            QCOMPARE(w.document().document(), golden.document);
            QVERIFY(w.document().fileName().isEmpty()); // no name it could be saved under again
            QVERIFY(w.document().isModified());
            QVERIFY(recentEntries(w).isEmpty());
        }
        // Nothing of it is left in the temporary folder.
        QVERIFY(!QFileInfo::exists(folder));
    }

    // The name must not stay with the document after the failure: with an empty file name it
    // counts as new, and the plain save has no file to write to.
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
        QCOMPARE(w.document().fileName(), QString());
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
            // With A to E listed, opening C again gives A, B, D, E, C. F then drops A, which
            // leaves B, D, E, C, F.
            open(editor, names[2]); // already listed: the newest again, listed once
            QCOMPARE(recentEntries(w), (QStringList{names[0], names[1], names[3], names[4], names[2]}));
            open(editor, names[5]);
            QCOMPARE(recentEntries(w), (QStringList{names[1], names[3], names[4], names[2], names[5]}));
            editor.close();
        }
        const QStringList kept{names[1], names[3], names[4], names[2], names[5]};
        const std::unique_ptr<QSettings> store = place.store();
        // The slots are numbered from 1 and the list from 0, so File1 holds the oldest name and
        // File5 the newest.
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(store->value(QStringLiteral("File%1").arg(k)).toString(), kept[k - 1]);

        Editor again;
        Form1 &w = again.start();
        QCOMPARE(recentEntries(w), kept);
        ui(w).landschaftToolStripMenuItem->trigger();
        // The third entry of B, D, E, C, F is E. Its click loads the file and moves it to the end
        // as well: B, D, C, F, E.
        WindowProbe::Dateien(w)[2]->trigger(); // E, with one click
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(w.document().fileName(), names[4]);
        QCOMPARE(recentEntries(w), (QStringList{names[1], names[3], names[2], names[5], names[4]}));
    }

    // Starts with only File2 set. The gap must not show as an entry, and the next file opened
    // fills it, so y comes before x although it is newer.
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
        // The first slot is free again while x stays in the second. Opening x must not list it
        // twice, once in the free slot and once in its old one.
        place.store()->setValue(QStringLiteral("File1"), QString());
        Editor other;
        Form1 &w = other.start();
        open(other, x);
        QCOMPARE(recentEntries(w), QStringList{x});
    }

    void aLongPathIsShownShortenedAndLoadsWhole()
    {
        Workplace place;
        QString folder = place.workDir();
        // Each folder name has 37 characters, so with the slashes these eight levels add 304
        // characters to the path.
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
        // Qt reads a single & in a menu text as the mark for a shortcut letter, so a literal one
        // has to be doubled. The tool tip takes the path as it is.
        const QString shown = WindowProbe::Dateien(w)[0]->text();
        QVERIFY2(shown.contains(u'…') && shown.endsWith(QStringLiteral("Tram && Co.fz4")), qPrintable(shown));
        QCOMPARE(WindowProbe::Dateien(w)[0]->toolTip(), path);
        QVERIFY(ui(w).toolStripMenuItem28->sizeHint().width() < w.width());
        ui(w).landschaftToolStripMenuItem->trigger();
        WindowProbe::Dateien(w)[0]->trigger();
        // The one dialog is the welcome from the start.
        QCOMPARE(editor.dialogs.shown.size(), std::size_t(1)); // loaded, nothing to tell
        QVERIFY(revadov::Fahrzeug);
        editor.close();
        // Only the display is shortened. Storing the shortened text would leave an entry that
        // could no longer be opened after a restart.
        QCOMPARE(place.store()->value(QStringLiteral("File1")).toString(), path);
    }

    void aMegabytePathIsShownAtOnce()
    {
        Workplace place;
        // 10 << 20 is 10,485,760, so the name has over ten million characters, and measuring or
        // shortening it step by step in the menu would take very long.
        const QString huge = QStringLiteral("/") + QString(10 << 20, u'a') + QStringLiteral(".fz4");
        place.store()->setValue(QStringLiteral("File1"), huge);
        Editor editor;
        Form1 &w = editor.start();
        QElapsedTimer clock;
        // The clock starts after the window is up, so it covers showing the menu and the failed
        // attempt to open the file.
        clock.start();
        ui(w).toolStripMenuItem28->popup(w.mapToGlobal(QPoint(0, 0)));
        QVERIFY(ui(w).toolStripMenuItem28->width() < w.width());
        ui(w).toolStripMenuItem28->hide();
        WindowProbe::Dateien(w)[0]->trigger();
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Datei kann nicht geöffnet werden"));
        // The message has to shorten the name as well, or the dialog would carry all ten million
        // characters.
        QVERIFY(editor.dialogs.shown.back().text.size() < 300);
        QVERIFY(editor.dialogs.shown.back().text.endsWith(
            QStringLiteral("Ihr Name ist länger, als das Dateisystem erlaubt.")));
        editor.close();
        // A failed attempt to open leaves the stored entry as it was, at full length.
        QCOMPARE(place.store()->value(QStringLiteral("File1")).toString(), huge);
    }

    void aNameWithADirectionOverrideIsShownWithItEscaped()
    {
        Workplace place;
        const QString name = QStringLiteral("Tram") + QChar(0x202E) + QStringLiteral("4zf.gnp.fz4");
        place.writeFile(name, golden("vehicle_abc.fz4"));
        Editor editor;
        Form1 &w = editor.start();
        open(editor, place.work(name));
        // Raw, the override would show the title's and the entry's rest reversed.
        for (const QString &shown : {w.windowTitle(), WindowProbe::Dateien(w)[0]->text()})
            QVERIFY2(!shown.contains(QChar(0x202E)) && shown.contains(QStringLiteral("Tram\\u202e4zf.gnp.fz4")),
                     qPrintable(shown));
    }

    // The suffix is compared without regard to case, but whole names are not: on a case-sensitive
    // file system these are two different files, and merging them would lose one from the list.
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

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it, or its meta-object would be missing at link time.
QTEST_MAIN(tst_Form1Documents)
#include "tst_form1_documents.moc"
