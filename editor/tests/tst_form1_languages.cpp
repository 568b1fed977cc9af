// Language files through the real window: where they are found, what they
// relabel, and what happens when one cannot be used.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/LanguageFile.h"
#include "editor/core/ShownText.h"
#include "editor/core/SizeRule.h"

#include <QElapsedTimer>
#include <QTabWidget>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// A language file like the shipped English one, with some lines changed.
QByteArray englishWith(const Workplace &place, std::initializer_list<std::pair<int, QByteArray>> lines)
{
    // LANG_DIR is the folder of the shipped files, so the changes start from the real English file
    // and not from a copy that a test may have altered in the working folder.
    QList<QByteArray> all = place.readFile(QStringLiteral(LANG_DIR "/English.Q3V_Lang")).split('\n');
    // Line numbers count from 1: {23, "x"} replaces all[22]. There is no range check, so a number
    // must exist in the shipped file. A text with a real line break would move all later lines
    // down.
    for (auto [number, text] : lines)
        all[number - 1] = text;
    return all.join('\n');
}

// What can stand under a language file's name without being a usable one: two that are no regular
// files, and a regular one far too large.
enum class Thing { Pipe, Folder, Huge };

// Puts a pipe, a folder or a 2 GB file where the working folder's German file was.
std::unique_ptr<Fifo> replaceGermanFile(const Workplace &place, Thing thing)
{
    const QString path = place.work(QStringLiteral("Deutsch.Q3V_Lang"));
    // The name has to be free first: neither a pipe nor a folder can be made over an existing
    // file.
    QFile::remove(path);
    switch (thing) {
    // Only the pipe is an object that the caller must hold for as long as it is needed; the other
    // two exist on disk alone and give a null pointer.
    case Thing::Pipe: return std::make_unique<Fifo>(path);
    case Thing::Folder: QDir().mkdir(path); break;
    // The shift is done in qint64, since 2 << 30 is 2147483648 and does not fit an int. The file
    // begins with a matching version line, so it is the size and not the version that gets it
    // refused.
    case Thing::Huge: makeSparseFile(path, qint64(2) << 30, "0.4.0\n"); break;
    }
    return nullptr;
}

} // namespace

// Lets Thing be a column type in the data tables below. The macro specialises a Qt template and so
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Thing)
class tst_Form1Languages : public QObject
{
    Q_OBJECT

private slots:
    // ---- Languages -------------------------------------------------------

    void englishRelabelsTheWindow()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Picks the left type by its German name, so that later checks can see whether the value
        // and the shown name survive the change of language.
        ui(w).toolStripComboBox2->setEditText(QStringLiteral("Halbtransparent"));
        ui(w).textBox1->setText(QStringLiteral("mein Text"));
        // Entry 0 is German and entry 1 English. Changing the index is what loads the file and
        // applies its texts.
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), QStringLiteral("English"));

        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("File"));
        // Only the first five entries are compared; what follows them in the menu is left open
        // here.
        QCOMPARE(menuTexts(ui(w).toolStripMenuItem28).mid(0, 5),
                 (QStringList{"New", "Save", "Overwrite", "Open", "Import"}));
        QCOMPARE(menuTexts(ui(w).neuToolStripMenuItem), (QStringList{"Vehicle", "Landscape"}));
        QCOMPARE(shown(ui(w).einstellungenToolStripMenuItem->title()), QStringLiteral("Settings"));
        QCOMPARE(shown(ui(w).spracheToolStripMenuItem->title()), QStringLiteral("Language"));
        // The part after the tab is the key shown beside the entry. It has to be put back on when
        // the entry takes its new text.
        QCOMPARE(menuTexts(ui(w).werkzeugeToolStripMenuItem),
                 (QStringList{"Colour picker\tP, Ctrl+Click", "Steam animation", "Line\tL", "Rectangle\tR",
                              "Freehand\tF", "Fill\tB", "Select\tS"}));
        QCOMPARE(menuTexts(ui(w).bearbeitenToolStripMenuItem).last(), QStringLiteral("Swap colours\tX"));
        QCOMPARE(shown(ui(w).infoToolStripMenuItem->text()), QStringLiteral("About"));
        QCOMPARE(ui(w).toolStripDropDownButton1->text(), QStringLiteral("Zoom 500%"));
        QCOMPARE(ui(w).toolStripSplitButton1->text(), QStringLiteral("Left colour"));
        QCOMPARE(ui(w).toolStripSplitButton2->text(), QStringLiteral("Right colour"));
        QCOMPARE(ui(w).farbeWählenToolStripMenuItem->text(), QStringLiteral("Choose colour"));
        QCOMPARE(ui(w).toolStripMenuItem1->text(), QStringLiteral("Choose colour"));
        QCOMPARE(menuTexts(ui(w).toolStripSplitButton3->menu()),
                 (QStringList{"Day", "Light dusk", "Deep dusk", "Night", "", "Types"}));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Tool: Freehand"));
        QCOMPARE(ui(w).tabControl1->tabText(0), QStringLiteral("Settings"));
        QCOMPARE(ui(w).tabControl1->tabText(1), QStringLiteral("Texts"));
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("mein Text")); // a text of the user's own stays
        QCOMPARE(ui(w).label5->text(),
                 QStringLiteral("px = ") + mm(144) + QStringLiteral(" mm   width of the large images"));
        QCOMPARE(ui(w).label8->text(),
                 QStringLiteral("px = ") + mm(36) + QStringLiteral(" mm   height of the lower small images"));
        // Zoom entries, dialog texts and the language entries stay.
        QCOMPARE(ui(w).toolStripMenuItem7->text(), QStringLiteral("2000%"));
        QCOMPARE(ui(w).toolStripComboBox1->itemText(0), QStringLiteral("Deutsch (German)"));

        for (QComboBox *list : {ui(w).toolStripComboBox2, ui(w).toolStripComboBox3}) {
            // The lists are emptied and filled again: a refill that only appended would give 22
            // entries instead of 11.
            QCOMPARE(list->count(), 11);
            QCOMPARE(list->itemText(1), QStringLiteral("Semi-transparent"));
        }
        // The lists show the types the buttons paint, in the new language.
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QStringLiteral("Semi-transparent"));
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), QStringLiteral("Normal"));
        QCOMPARE(revadov::Select[0], HalfTransparent); // refilling changed no value
        QCOMPARE(WindowProbe::LangFarbtyp(w)[1], QStringLiteral("Semi-transparent"));
    }

    void theDefaultTextFollowsTheLanguageATypedOneStays()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        // Nobody has edited the text box yet, so its default text is exchanged for the English
        // one.
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("(copied from M2:1 data)"));
        // With everything selected, the typed characters replace the default text instead of being
        // added to it.
        ui(w).textBox1->selectAll();
        QTest::keyClicks(ui(w).textBox1, QStringLiteral("Tram 7"));
        ui(w).toolStripComboBox1->setCurrentIndex(0);
        // The text no longer equals a default one, so switching back must leave it alone.
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("Tram 7"));
    }

    void languageSwitchKeepsTheToolAndNamesIt()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).linieToolStripMenuItem1->trigger();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        // The status line joins two translated parts, the word for tool and the name of the
        // current one, so both have to change.
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Tool: Line"));
        QCOMPARE(revadov::Werkzeug, qint8(Line));
        QVERIFY(ui(w).linieToolStripMenuItem1->isChecked());
        // Freehand is the tool at start-up. Relabelling must not fall back to it, neither in the
        // check marks nor in Werkzeug.
        QVERIFY(!ui(w).freiZeichnenToolStripMenuItem->isChecked());
    }

    void landscapeLabelsTakeTheirOwnForm()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The landscape is chosen before the language, so the labels are first checked in German
        // and then again after the switch, which must not return them to the vehicle form.
        ui(w).landschaftToolStripMenuItem->trigger();
        QCOMPARE(ui(w).label8->text(), QStringLiteral("wird bei Landschaften nicht verwendet"));
        QCOMPARE(ui(w).label6->text(),
                 QStringLiteral("px = ") + mm(50) + QStringLiteral(" mm Höhe der großen Bilder (Landschaft: Breite)"));
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(ui(w).label8->text(), QStringLiteral("not used for landscapes"));
        QCOMPARE(ui(w).label7->text(), QStringLiteral("not used for landscapes"));
        QCOMPARE(ui(w).label6->text(),
                 QStringLiteral("px = ") + mm(50)
                     + QStringLiteral(" mm height of the large images (landscape: width)"));
        // In a landscape the two size boxes in use both start at 50, and the label names the
        // height where a vehicle's would name the width.
        QCOMPARE(ui(w).label5->text(),
                 QStringLiteral("px = ") + mm(50)
                     + QStringLiteral(" mm width of the small images (landscape: height)"));
    }

    void versionWarningComesFirstThenTheTextsApply()
    {
        Workplace place;
        // A single trailing blank is enough: the version line is compared exactly, without
        // trimming.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), englishWith(place, {{1, "0.4.0 "}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(editor.dialogs.count(VersionWarning), 1);
        // A reference into the list of shown dialogs, good only while no further dialog is added
        // to it.
        const ScriptedInteraction::Shown &warning = editor.dialogs.shown.back();
        // The warning is still German because it comes before the new texts apply, and it quotes
        // the version with its blank: "(0.4.0 )".
        QCOMPARE(
            warning.text,
            QStringLiteral("Die Version der Sprachdatei (0.4.0 ) stimmt nicht mit der verwendeten Programmversion "
                           "(0.4.0) überein. Die folgende Aktion kann zu unerwarteten und falschen Beschriftungen "
                           "führen. Bitte stellen Sie sicher, dass die Sprachdatei zur verwendeten Version kompatibel "
                           "ist und besorgen Sie sich ggf. eine passende Version der Sprachdatei."));
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("File"));
    }

    void aMissingFileIsNamedAndTheTextsStay()
    {
        Workplace place;
        QFile::remove(place.work(QStringLiteral("English.Q3V_Lang")));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Sprachdatei nicht gefunden"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("„English.Q3V_Lang“")));
        // A failed load must change neither the window nor the stored table of texts, so both are
        // looked at.
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("Datei"));
        QCOMPARE(WindowProbe::LangMenübar(w)[0], QStringLiteral("Datei"));
    }

    void languageFilesAreLookedForInTheGivenFoldersInOrder()
    {
        Workplace place;
        QTemporaryDir shipped;
        // With the file gone from the first folder, the search has to go on to the second.
        QFile::remove(place.work(QStringLiteral("English.Q3V_Lang")));
        QFile beside(QDir(shipped.path()).filePath(QStringLiteral("English.Q3V_Lang")));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write(englishWith(place, {{23, "Shipped file"}}));
        beside.close();
        Editor editor;
        Form1 &w = editor.start(testPlaces({place.workDir(), shipped.path()}));
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("Shipped file"));
        // The first folder's own file wins once it is there.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), englishWith(place, {{23, "Working folder"}}));
        // Going to German and back is needed to have the file read again, because choosing the
        // language already shown applies nothing.
        ui(w).toolStripComboBox1->setCurrentIndex(0);
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("Working folder"));
    }

    void aNonFileNamedLikeALanguageFileIsPassedOver_data()
    {
        QTest::addColumn<Thing>("thing");
        QTest::newRow("named pipe") << Thing::Pipe;
        QTest::newRow("folder") << Thing::Folder;
    }
    void aNonFileNamedLikeALanguageFileIsPassedOver()
    {
        QFETCH(Thing, thing);
        Workplace place;
        // Held until the test ends, and declared after the Workplace so that it is destroyed
        // before the folder it lies in.
        const std::unique_ptr<Fifo> pipe = replaceGermanFile(place, thing);
        QElapsedTimer clock;
        clock.start();
        Editor editor;
        // The German file is loaded during start-up. The shipped folder comes second, so a good
        // file is there to be found once the false one is passed over.
        Form1 &w = editor.start(testPlaces({place.workDir(), QStringLiteral(LANG_DIR)}));
        // Opening a pipe for reading waits until someone writes to it, and nobody does here.
        // Start-up within the limit shows that the pipe was not opened that way.
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        // The usage notes are the only dialog: since a later folder had the file, nothing is
        // reported.
        QCOMPARE(editor.dialogs.captions(), QStringList{"Benutzungshinweise"}); // the shipped file applied
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("File"));
    }

    void aLanguageFileThatCannotBeReadIsNamedWithItsReason_data()
    {
        QTest::addColumn<Thing>("thing");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named pipe") << Thing::Pipe
                                    << QStringLiteral("Sie ist keine gewöhnliche Datei, sondern zum Beispiel eine "
                                                      "Pipe oder ein Gerät.");
        QTest::newRow("folder") << Thing::Folder << QStringLiteral("Sie ist ein Ordner, keine Datei.");
        QTest::newRow("2 GB") << Thing::Huge << QStringLiteral("Sie ist größer, als eine Datei dieser Art sein kann.");
    }
    void aLanguageFileThatCannotBeReadIsNamedWithItsReason()
    {
        QFETCH(Thing, thing);
        QFETCH(QString, reason);
        Workplace place;
        const std::unique_ptr<Fifo> pipe = replaceGermanFile(place, thing);
        QElapsedTimer clock;
        clock.start();
        Editor editor;
        // No second language folder is named here, unlike in the test before, so there is no good
        // German file to fall back on and the reason has to be told.
        Form1 &w = editor.start();
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(editor.dialogs.captions(),
                 (QStringList{"Benutzungshinweise", "Sprachdatei kann nicht gelesen werden"}));
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Die Sprachdatei „")
                     + Q3V::core::shownPath(place.work(QStringLiteral("Deutsch.Q3V_Lang")))
                     + QStringLiteral("“ kann nicht gelesen werden. ") + reason
                     + QStringLiteral(" Die bisherigen Texte bleiben erhalten."));
        // The window still has German labels without a German file, because the built-in texts
        // stay when loading fails.
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("Datei"));
        QCOMPARE(WindowProbe::LangMenübar(w)[0], QStringLiteral("Datei"));
    }

    void aMegabyteLineAppliesAtOnceShortened_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("version line") << 1;
        QTest::newRow("title of Datei") << 23;
    }
    void aMegabyteLineAppliesAtOnceShortened()
    {
        QFETCH(int, line);
        Workplace place;
        place.writeFile(QStringLiteral("English.Q3V_Lang"), englishWith(place, {{line, QByteArray(1000000, 'x')}}));
        Editor editor;
        Form1 &w = editor.start();
        // Started after the window is up, so only the switch and the opening of the menu are
        // timed.
        QElapsedTimer clock;
        clock.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        // Opening the menu makes Qt measure and lay out its texts, which is where a line of a
        // million characters would cost time.
        ui(w).toolStripMenuItem28->popup(w.mapToGlobal(QPoint(0, 0)));
        ui(w).toolStripMenuItem28->hide();
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        // 119 characters and the ellipsis make 120 in all.
        const QString shortened = QString(119, u'x') + u'…';
        if (line == 1)
            QVERIFY(editor.dialogs.shown.back().text.startsWith(QStringLiteral("Die Version der Sprachdatei (")
                                                                + shortened + QStringLiteral(") stimmt nicht")));
        else
            QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), shortened);
    }

    // Tab captions and menu entries from lines of many breaks and hundreds of
    // characters take one line each, in bounds, and the tabs stay in the window.
    void longLinesKeepTheTabsInTheWindow()
    {
        const QByteArray hostile = "Palette" + QByteArray("\\n").repeated(240) + QByteArray(400, 'x');
        const QByteArray wide = QByteArray(470, 'w');
        Workplace place;
        // The enumerators of Text equal the line numbers in the file, so they can be handed to
        // englishWith() as they are.
        place.writeFile(QStringLiteral("English.Q3V_Lang"),
                        englishWith(place,
                                    {{int(Q3V::core::Text::PaletteTab), hostile},
                                     {int(Q3V::core::Text::TypesScene), wide},
                                     {int(Q3V::core::Text::PasteInPlace), hostile}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        w.findChild<QAction *>(QStringLiteral("typenToolStripMenuItem"))->trigger(); // the types view's tab shows
        QTabWidget *tabs = ui(w).tabControl1;
        QVERIFY(tabs);
        // The caption ends at the first break, and the ellipsis stands for all that was cut off.
        QCOMPARE(tabs->tabText(tabs->indexOf(w.findChild<QWidget *>(QStringLiteral("tabPage3")))),
                 QStringLiteral("Palette…"));
        for (int k = 0; k < tabs->count(); ++k) {
            QVERIFY(!tabs->tabText(k).contains(u'\n'));
            QVERIFY(tabs->tabText(k).size() <= Q3V::core::MaxShownCaptionLength);
        }
        // The entries may exceed the limit by 16 characters, which leaves room for what is added
        // to a line of the file, such as a tab and a key.
        for (const QAction *entry : w.findChildren<QAction *>())
            QVERIFY2(!entry->text().contains(u'\n') && entry->text().size() <= Q3V::core::MaxShownTextLength + 16,
                     qPrintable(entry->text()));
        QVERIFY2(tabs->geometry().right() < w.width(), qPrintable(QString::number(tabs->geometry().right())));
    }

    // The default text is known by its exact characters, a no-break space too.
    void aDefaultTextWithANoBreakSpaceGivesWayToTheNextLanguage()
    {
        Workplace place;
        // C2 A0 is the no-break space U+00A0 in UTF-8. The literal is split after it because the f
        // of "from" is a hexadecimal digit and would be read as part of the escape.
        place.writeFile(QStringLiteral("English.Q3V_Lang"),
                        englishWith(place,
                                    {{49,
                                      "(copied\xc2\xa0"
                                      "from M2:1)"}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        // toPlainText() turns no-break spaces into ordinary ones, so this check needs exactText().
        QCOMPARE(ui(w).textBox1->exactText(), QString::fromUtf16(u"(copied\u00A0from M2:1)"));
        ui(w).toolStripComboBox1->setCurrentIndex(0);
        // Were the default recognised by its plain text, the no-break space would make it look
        // like a text of the user's own, and it would stay English.
        QCOMPARE(ui(w).textBox1->exactText(), QStringLiteral("(kopiert von M2:1-Daten)"));
    }

    void markupInALanguageLineShowsAsWritten()
    {
        Workplace place;
        place.writeFile(QStringLiteral("English.Q3V_Lang"),
                        englishWith(place, {{22, "<i>Tool</i>"}, {43, "<b>wide</b>"}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("<i>Tool</i>: Freehand"));
        QVERIFY(ui(w).label5->text().endsWith(QStringLiteral("<b>wide</b>")));
        // A QLabel left to itself guesses the format and would draw such a line as rich text, so
        // each label that takes texts from the file must be set to plain text.
        for (const QLabel *label : {ui(w).toolStripStatusLabel1, ui(w).pixelUnderPointer, ui(w).label5, ui(w).label6,
                                    ui(w).label7, ui(w).label8})
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    void aFileEndingBeforeLine13IsRefused()
    {
        Workplace place;
        // The version matches, so no warning comes first and the missing lines are the only reason
        // for refusing the file.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), "0.4.0\nTransparent\nSemi\n");
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(editor.dialogs.count(VersionWarning), 0);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Sprachdatei unvollständig"));
        // The file did hold a text for this entry, "Semi". It is not used, which shows that a
        // short file is refused whole and not applied as far as it goes.
        QCOMPARE(WindowProbe::LangFarbtyp(w)[1], QStringLiteral("Halbtransparent"));
        QCOMPARE(ui(w).toolStripComboBox2->count(), 11);
    }

    void anEmptyLineLeavesItsEntryEmpty()
    {
        Workplace place;
        // The line is emptied, not removed, so the lines after it keep their numbers; "Open" in
        // its place below confirms that nothing moved up.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), englishWith(place, {{27, ""}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(ui(w).speichernToolStripMenuItem->text(), QString());
        QCOMPARE(ui(w).ladenToolStripMenuItem->text(), QStringLiteral("Open"));
    }

    void typingANameAppliesItOnlyWhenComplete()
    {
        Workplace place;
        // The old version makes each load show one warning, so the number of warnings counts how
        // often the file was applied.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), englishWith(place, {{1, "0.3.9"}}));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setEditText(QString());
        // Each key press changes the text of the box. Up to "Englis" it matches no entry, so
        // nothing may be loaded and no message may appear.
        QTest::keyClicks(ui(w).toolStripComboBox1->lineEdit(), QStringLiteral("Englis"));
        QCOMPARE(editor.dialogs.count(VersionWarning), 0);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("Datei"));
        // The last letter completes the name and applies the language without Enter or a choice
        // from the list.
        QTest::keyClicks(ui(w).toolStripComboBox1->lineEdit(), QStringLiteral("h"));
        QCOMPARE(editor.dialogs.count(VersionWarning), 1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("File"));
        // Choosing the entry already shown applies nothing.
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(editor.dialogs.count(VersionWarning), 1);
    }
};

QTEST_MAIN(tst_Form1Languages)
#include "tst_form1_languages.moc"
