// What the window keeps in its settings store, and what it makes of a
// store or a stored value it cannot use.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/LanguageFile.h"
#include "editor/core/SizeRule.h"

#include <QScreen>

#include <QElapsedTimer>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

// A Workplace stands for the user's folders and settings store, an Editor for one run of the
// program. Two Editors one after the other in the same Workplace are therefore a restart, and
// place.store() looks at the store from outside. What a run is to find must be in place before its
// start().
class tst_Form1Settings : public QObject
{
    Q_OBJECT

private slots:
    void closingWritesTheSettingsAndTheNextStartReadsThem()
    {
        Workplace place;
        {
            // The inner block ends this run completely before the store is read, so the checks see
            // what was saved and not the state of a living window.
            Editor editor;
            editor.start();
            editor.close();
        }
        const std::unique_ptr<QSettings> store = place.store();
        QCOMPARE(store->value(QStringLiteral("Version")).toString(), QStringLiteral("0.4.0"));
        QCOMPARE(store->value(QStringLiteral("Language")).toString(), QStringLiteral("Deutsch (German)"));
        // The five slots for recent files are written even when unused, as empty strings.
        for (int k = 1; k <= 5; ++k) {
            QVERIFY(store->contains(QStringLiteral("File%1").arg(k)));
            QCOMPARE(store->value(QStringLiteral("File%1").arg(k)).toString(), QString());
        }
        // Every key the start reads; the folder once one was chosen.
        for (const char *name : Q3V::core::SettingNames)
            QVERIFY2(store->contains(QString::fromLatin1(name)) != (name == std::string_view("Folder")), name);

        store->setValue(QStringLiteral("File2"), QStringLiteral("/daten/Tram.fz4"));
        // Writes the change out at once. Without it the value could still be waiting in this
        // object when the next window reads its settings.
        store->sync();
        Editor again;
        Form1 &w = again.start();
        // Six fixed entries, then the recent files. File1 is empty and gets no entry, so the one
        // path follows directly.
        QCOMPARE(menuTexts(ui(w).toolStripMenuItem28),
                 (QStringList{"Neu", "Speichern", "Überschreiben", "Öffnen", "Importieren", "Exportieren…",
                              "/daten/Tram.fz4"}));
        // The entry belongs to slot 1, counted from 0, which is File2. An empty slot before it
        // does not make the path move up.
        QCOMPARE(ui(w).toolStripMenuItem28->actions().last(), WindowProbe::Dateien(w)[1]);
        again.close();
        const std::unique_ptr<QSettings> after = place.store();
        // Closing keeps the slots as they were as well: File1 stays empty and the path stays in
        // File2.
        QCOMPARE(after->value(QStringLiteral("File1")).toString(), QString());
        QCOMPARE(after->value(QStringLiteral("File2")).toString(), QStringLiteral("/daten/Tram.fz4"));
    }

    void aSettingsFileThatIsNoFileIsToldOfAndLeftAlone_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << true
                                    << QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine "
                                                      "Pipe oder ein Gerät.");
        QTest::newRow("folder") << false << QStringLiteral("Sie ist ein Ordner, keine Datei.");
    }
    void aSettingsFileThatIsNoFileIsToldOfAndLeftAlone()
    {
        QFETCH(bool, pipe);
        QFETCH(QString, reason);
        Workplace place;
        // Kept outside the if so that the pipe exists until the test ends. It is declared after
        // the Workplace and therefore goes before it.
        std::unique_ptr<Fifo> fifo;
        if (pipe)
            fifo = std::make_unique<Fifo>(place.settingsFile());
        else
            QVERIFY(QDir().mkdir(place.settingsFile()));
        // Opening a pipe for reading can block until someone writes to it. The clock covers start
        // and close, so that touching the pipe at either end would show up as lost time.
        QElapsedTimer clock;
        clock.start();
        Editor editor;
        Form1 &w = editor.start();
        // The usual notice comes first, then the message about the settings. Both are in German,
        // the default, since no stored language could be read.
        QCOMPARE(editor.dialogs.captions(),
                 (QStringList{"Benutzungshinweise", "Einstellungen werden nicht verwendet"}));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Einstellungsdatei „") + Q3V::core::shownPath(place.settingsFile())
                     + QStringLiteral("“ wird weder gelesen noch beschrieben. ") + reason
                     + QStringLiteral(" Q3V beginnt mit den Voreinstellungen und speichert beim Beenden keine "
                                      "Einstellungen."));
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), QStringLiteral("Deutsch (German)"));
        editor.close();
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        const QFileInfo after(place.settingsFile());
        // Closing must not have replaced the pipe or folder with a regular settings file.
        QVERIFY(after.exists() && !after.isFile());
        // QDir::Files lists neither folders nor, without QDir::System, pipes. An empty list thus
        // means that no ordinary file was left beside the settings path.
        QCOMPARE(QDir(place.settingsDir()).entryList(QDir::Files), QStringList());
    }

    // A value QSettings would decode as any type is taken out unread, and told of.
    void aValueOfAnotherFormIsDroppedAndToldOf()
    {
        Workplace place;
        QFile file(place.settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written by hand, since QSettings would apply its own escaping. The doubled backslashes
        // put the escape sequences into the file as text, not as raw bytes.
        file.write("[General]\nLanguage=English\nFile1=@Variant(\\0\\0\\0\\x45\\0)\n");
        file.close();
        Editor editor;
        Form1 &w = editor.start();
        // The captions are in English because the Language entry of the same file still counts:
        // one dropped value does not discard its neighbours.
        QCOMPARE(editor.dialogs.captions(), (QStringList{"Notes on use", "Settings cleaned"}));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("The settings file “") + Q3V::core::shownPath(place.settingsFile())
                     + QStringLiteral("” held 1 values of a form Q3V never writes. They were removed from the file "
                                      "unread; all other settings apply."));
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), QStringLiteral("English"));
        // Checked while the window is still open, so the value has to leave the file during the
        // start and not at closing.
        QVERIFY(!place.readFile(place.settingsFile()).contains("@Variant"));
    }

    void aStoredValueThatIsNoStringIsUsedInItsTextForm()
    {
        Workplace place;
        // The store is a temporary here. It is destroyed at the end of the statement, which writes
        // the number out before the window starts.
        place.store()->setValue(QStringLiteral("File1"), 42);
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(WindowProbe::Dateien(w)[0]->text(), QStringLiteral("42"));
    }

    void storedLanguageIsAppliedAtStart_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fileMenu");
        QTest::newRow("German") << "Deutsch (German)"
                                << "Deutsch.Q3V_Lang"
                                << "Datei";
        QTest::newRow("English") << "English"
                                 << "English.Q3V_Lang"
                                 << "File";
        QTest::newRow("user-defined") << "Nutzerdef. (Userdefined)"
                                      << "Nutzerdefiniert.Q3V_Lang"
                                      << "File";
    }
    // Once, whichever it is: each of its warnings is shown once.
    void storedLanguageIsAppliedAtStart()
    {
        QFETCH(QString, stored);
        QFETCH(QString, file);
        QFETCH(QString, fileMenu);
        Workplace place;
        // A version that differs makes each application show its warning.
        QByteArray bytes = place.readFile(place.work(file));
        // The replacement has the same length, so nothing but the version differs. The warning it
        // causes serves as a counter: applying the language twice would show it twice. The counts
        // of both wordings are added, as the stored language decides which one appears.
        bytes.replace("0.4.0", "0.3.9");
        place.writeFile(file, bytes);
        place.store()->setValue(QStringLiteral("Language"), stored);
        Editor editor;
        Form1 &w = editor.start();
        // Told in the language in force: the stored one's, read for the welcome notice.
        QCOMPARE(editor.dialogs.count(VersionWarning) + editor.dialogs.count(EnglishVersionWarning), 1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), fileMenu);
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), stored);
    }

    // Killed, not closed: what changed is kept all the same.
    void eachValueIsWrittenWhenItChanges()
    {
        Workplace place;
        place.writeFile(QStringLiteral("Tram.fz4"), golden("vehicle_abc.fz4"));
        {
            Editor editor;
            Form1 &w = editor.start();
            ui(w).toolStripComboBox1->setEditText(QStringLiteral("English"));
            // The answer for the file dialog has to be ready before the menu entry is triggered.
            // The opened path then fills both File1 and Folder.
            editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
            ui(w).ladenToolStripMenuItem->trigger();
            ui(w).toolStripMenuItem7->trigger();
            ui(w).nachtToolStripMenuItem->trigger();
            // Larger than the smallest window of 540 × 494, so the size can be restored unchanged
            // in the second run.
            w.resize(700, 600);
            // Written once the resize has come to rest.
            QTRY_VERIFY_WITH_TIMEOUT(place.store()->value(QStringLiteral("Geometry")).isValid(), 10000);
            // Destroys the window without close(), which is what a killed program looks like to
            // the store. Whatever is found below was written earlier, at the moment it changed.
            editor.window.reset(); // no closing: nothing written at the end
        }
        const std::unique_ptr<QSettings> store = place.store();
        QCOMPARE(store->value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        QCOMPARE(store->value(QStringLiteral("File1")).toString(), place.work(QStringLiteral("Tram.fz4")));
        QCOMPARE(store->value(QStringLiteral("Zoom")).toInt(), 20);
        QCOMPARE(store->value(QStringLiteral("Scene")).toInt(), 3);
        QCOMPARE(store->value(QStringLiteral("Folder")).toString(), place.workDir());
        // The missing version proves that the closing code did not run; otherwise the checks above
        // could pass thanks to it.
        QVERIFY(!store->contains(QStringLiteral("Version"))); // still written at close only
        Editor again;
        Form1 &w = again.start();
        QCOMPARE(w.size(), QSize(700, 600));
    }

    void aStoredWindowThatDoesNotFitTheScreenIsMadeToFit_data()
    {
        QTest::addColumn<QRect>("stored");
        // The three rows cover different failures: a size no screen can hold, a position off the
        // screen in both directions, and one where only the height is wrong and the window could
        // not be grasped by its title bar.
        QTest::newRow("larger than any screen") << QRect(0, 0, 99999, 99999);
        QTest::newRow("far beyond the screen") << QRect(200000, 200000, 600, 500);
        QTest::newRow("the title bar above it") << QRect(10, -3000, 600, 500);
    }
    void aStoredWindowThatDoesNotFitTheScreenIsMadeToFit()
    {
        QFETCH(QRect, stored);
        Workplace place;
        {
            QWidget window;
            // A plain widget that is never shown produces the stored bytes, so they have the form
            // that Qt itself writes and restores.
            window.setGeometry(stored);
            place.store()->setValue(QStringLiteral("Geometry"), window.saveGeometry());
        }
        Editor editor;
        Form1 &w = editor.start();
        const QRect room = w.screen()->availableGeometry();
        // The corner of the frame is tested, not that of the content, because the title bar
        // belongs to the frame and has to be reachable.
        QVERIFY2(room.contains(w.frameGeometry().topLeft()), qPrintable(QString::number(w.frameGeometry().top())));
        QVERIFY2(w.width() <= room.width() && w.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 × %2").arg(w.width()).arg(w.height())));
        // Fitting the window to the screen must not push it below its smallest size.
        QVERIFY(w.width() >= 540 && w.height() >= 494);
    }

    void aStoredLanguageThatCannotBeReadIsToldOnce()
    {
        Workplace place;
        // One byte over the limit makes the file unusable whatever it contains. It takes the place
        // of the English language file that the stored setting asks for.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), QByteArray(Q3V::core::MaxLanguageFileBytes + 1, 'x'));
        place.store()->setValue(QStringLiteral("Language"), QStringLiteral("English"));
        Editor editor;
        editor.start();
        // The caption is German although English is stored: the file that would supply the English
        // texts is the one that failed.
        QCOMPARE(editor.dialogs.count(QStringLiteral("Sprachdatei kann nicht gelesen werden")), 1);
    }

    void anUnknownLanguageAppliesNothingAndIsKept()
    {
        Workplace place;
        place.store()->setValue(QStringLiteral("Language"), QStringLiteral("Klingonisch"));
        Editor editor;
        Form1 &w = editor.start();
        // The box shows the stored name although no language of that name exists, which is what
        // allows it to be written back at closing.
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), QStringLiteral("Klingonisch"));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Frei Zeichnen"));
        QCOMPARE(ui(w).toolStripComboBox2->count(), 11);
        QCOMPARE(ui(w).toolStripComboBox2->itemText(3), QStringLiteral("Licht (nachts hellgelb)"));
        // The single dialog is the one shown at a normal start. An unknown name is not reported as
        // an error.
        QCOMPARE(editor.dialogs.shown.size(), std::size_t(1));
        // The size labels tell the lengths, with the built-in texts after them.
        const QLocale locale = QLocale::system();
        QCOMPARE(ui(w).label5->text(),
                 QStringLiteral("px = %1 mm Breite der großen Bilder").arg(Q3V::core::millimetres(144, locale)));
        QCOMPARE(ui(w).label8->text(),
                 QStringLiteral("px = %1 mm Höhe der unteren kleinen Bilder").arg(Q3V::core::millimetres(36, locale)));
        // The handlers still have German texts to read.
        ui(w).linieToolStripMenuItem1->trigger();
        // The text after the change of tool comes from the built-in German texts; empty ones would
        // show here as an empty status line.
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Linie"));
        editor.close();
        // Closing writes the name back as it was found, without putting the default language in
        // its place.
        QCOMPARE(place.store()->value(QStringLiteral("Language")).toString(), QStringLiteral("Klingonisch"));
    }
};

// Defines main() for this class, so the file has to be built as a test program of its own, apart
// from other files that use the same macro.
QTEST_MAIN(tst_Form1Settings)
#include "tst_form1_settings.moc"
