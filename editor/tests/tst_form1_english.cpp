// The whole interface in the chosen language: after switching to English no
// German text is left anywhere the user can see it, messages and dialogs
// included, and Qt's own buttons speak the language chosen.
#include "editor/tests/EditorFixture.h"

#include "editor/core/LanguageFile.h"

#include <QRegularExpression>
#include <QWidgetAction>

using namespace Q3VTest;
using Q3V::Form1;

namespace {

// Splits the file with languageFileLines from the core, so an index here means the same line in
// both languages.
QStringList linesOf(const char *name)
{
    QFile file(QStringLiteral(LANG_DIR "/") + QString::fromLatin1(name));
    file.open(QIODevice::ReadOnly);
    return Q3V::core::languageFileLines(file.readAll());
}

// The German file's lines that the English file words otherwise.
QStringList germanOnly()
{
    const QStringList german = linesOf("Deutsch.Q3V_Lang");
    const QStringList english = linesOf("English.Q3V_Lang");
    QStringList only;
    // Starts at 1, which leaves out each file's first line. value() gives an empty string past the
    // end of the English list, so German lines without a counterpart count as German too. Lines
    // equal in both languages are dropped, since they could not tell which language is shown.
    for (qsizetype k = 1; k < german.size(); ++k)
        if (german[k] != english.value(k))
            only.append(german[k]);
    return only;
}

// Gathers the titles and entries of a menu and, by calling itself, of all its submenus.
void collectMenu(const QMenu *menu, QStringList &texts)
{
    texts.append(menu->title());
    for (const QAction *action : menu->actions()) {
        texts.append(action->text());
        if (action->menu())
            collectMenu(action->menu(), texts);
        // A combo box inside a menu sits in a QWidgetAction, whose own text says nothing about the
        // choices, so the list entries are read from the widget.
        if (auto *widget = qobject_cast<const QWidgetAction *>(action))
            if (auto *list = qobject_cast<QComboBox *>(widget->defaultWidget()))
                for (int k = 0; k < list->count(); ++k)
                    texts.append(list->itemText(k));
    }
}

// Everything the window shows as text.
QStringList visibleTexts(const Form1 &w)
{
    QStringList texts{w.windowTitle(), ui(w).textBox1->toPlainText()};
    for (const QAction *top : ui(w).menuStrip1->actions())
        if (top->menu())
            collectMenu(top->menu(), texts);
        else
            texts.append(top->text());
    // findChildren searches the whole widget tree, so buttons and labels nested in tabs or panels
    // are included.
    for (const QToolButton *button : w.findChildren<QToolButton *>()) {
        texts.append(button->text());
        if (button->menu())
            collectMenu(button->menu(), texts);
    }
    for (const QLabel *label : w.findChildren<QLabel *>())
        texts.append(label->text());
    for (int k = 0; k < ui(w).tabControl1->count(); ++k)
        texts.append(ui(w).tabControl1->tabText(k));
    // The dialog setups keep their texts between uses, so titles and filters can be checked
    // without opening the dialogs.
    for (const Q3V::FileDialogSetup *setup : {&WindowProbe::openFileDialog1(w), &WindowProbe::saveFileDialog1(w),
                                              &WindowProbe::exportDialog(w), &WindowProbe::importDialog(w)})
        texts << setup->title << setup->filter << setup->fileName;
    return texts;
}

// The German lines that stand in any of the texts as whole words.
QStringList germanIn(const QStringList &texts)
{
    // An empty result means that no German was found. Each hit names the words and the text they
    // stood in, so that a failing test can print it.
    QStringList found;
    for (const QString &line : germanOnly()) {
        // A line with placeholders is looked for by its longest stretch of words.
        QString part;
        // Placeholders and the two characters \n never appear as such on screen, so the line is
        // cut there. Of "Datei %1 wurde geändert" the pieces have 5 and 14 characters, and "wurde
        // geändert" is searched for.
        for (const QString &piece : line.split(QRegularExpression(QStringLiteral("%\\d|\\\\n"))))
            if (piece.trimmed().size() > part.size())
                part = piece.trimmed();
        // Pieces under four characters are passed over, as they could easily turn up in English
        // text as well.
        if (part.size() < 4)
            continue;
        // The piece is escaped so that dots or brackets in it match only themselves, and the word
        // boundaries keep it from matching inside a longer word.
        const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(part) + QStringLiteral("\\b"));
        for (const QString &text : texts)
            if (text.contains(word))
                found.append(part + QStringLiteral(" in: ") + text);
    }
    return found;
}

} // namespace

// The first test searches everything the window shows for German lines that the English file words
// differently. The others cover what this search leaves out: the welcome at the start, Qt's own
// button texts and a language file that ends early.
class tst_Form1English : public QObject
{
    Q_OBJECT

private slots:
    void noGermanTextIsLeftAfterSwitching()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QVERIFY(germanIn(visibleTexts(w)).size() > 40); // the check sees German where there is German
        // In the language box entry 0 is German, 1 English and 2 the user-defined language.
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        // The language box names the languages in their own words.
        QStringList texts = visibleTexts(w);
        texts.removeAll(QStringLiteral("Deutsch (German)"));
        texts.removeAll(QStringLiteral("Nutzerdef. (Userdefined)"));
        QVERIFY2(germanIn(texts).isEmpty(), qPrintable(germanIn(texts).join(u'\n')));
        QCOMPARE(w.windowTitle(), QStringLiteral("Zoom4 vehicle and landscape editor for Tramvik - version 0.4.0"));

        // Messages, questions and dialogs speak English too.
        ui(w).infoToolStripMenuItem->trigger();
        // Neither this file nor the picture below exists, so loading and importing each report a
        // file that cannot be opened, which gives the count of two further down. The save fails
        // because its folder is missing.
        editor.dialogs.files = {place.work(QStringLiteral("fehlt.fz4"))};
        ui(w).ladenToolStripMenuItem->trigger();
        editor.dialogs.files = {place.work(QStringLiteral("kein Bild.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        ui(w).exportierenToolStripMenuItem->trigger();
        editor.dialogs.files = {place.work(QStringLiteral("fehlt/Tram.fz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        QStringList shown;
        for (const ScriptedInteraction::Shown &s : editor.dialogs.shown)
            if (s.kind != QStringLiteral("okcancel")) // the welcome notice came before the switch
                shown << s.caption << s.text;
        QCOMPARE(editor.dialogs.count(QStringLiteral("About Q3V")), 1);
        QCOMPARE(editor.dialogs.count(QStringLiteral("File cannot be opened")), 2);
        QCOMPARE(editor.dialogs.count(QStringLiteral("Error while saving")), 1);
        QVERIFY2(germanIn(shown).isEmpty(), qPrintable(germanIn(shown).join(u'\n')));
    }

    // The language is stored before the start, because the welcome is already shown while the
    // window starts and a later switch would come too late for it.
    void theWelcomeSpeaksTheStoredLanguage()
    {
        Workplace place;
        place.store()->setValue(QStringLiteral("Language"), QStringLiteral("English"));
        Editor editor;
        editor.start();
        const ScriptedInteraction::Shown &welcome = editor.dialogs.shown.front();
        QCOMPARE(welcome.caption, QStringLiteral("Notes on use"));
        QVERIFY(welcome.text.startsWith(QStringLiteral("Welcome to Q3V")));
        QVERIFY(welcome.text.contains(QStringLiteral("\n\n"))); // its two paragraphs
    }

    void qtsOwnButtonsFollowTheLanguageApplied_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("German") << 0 << QStringLiteral("Abbrechen");
        QTest::newRow("English") << 1 << QStringLiteral("Cancel");
        QTest::newRow("user-defined keeps German") << 2 << QStringLiteral("Abbrechen");
    }
    void qtsOwnButtonsFollowTheLanguageApplied()
    {
        QFETCH(int, entry);
        QFETCH(QString, cancel);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Setting a combo box to the entry it already has sends no change signal. Going to another
        // entry first makes sure that the language under test is really applied.
        ui(w).toolStripComboBox1->setCurrentIndex(entry == 0 ? 1 : 0); // a change, whatever the start
        ui(w).toolStripComboBox1->setCurrentIndex(entry);
        // Qt looks up the texts of its standard buttons in the context QPlatformTheme, so this
        // asks for the same translation a dialog's Cancel button would get.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    }

    void aFileEndingAtLine49ShowsTheGermanTextsBeyond()
    {
        Workplace place;
        const QStringList english = linesOf("English.Q3V_Lang");
        // mid(0, 49) keeps the lines with index 0 to 48. Texts with a higher index have no English
        // line and must fall back to the built-in German ones instead of staying empty.
        place.writeFile(QStringLiteral("English.Q3V_Lang"), english.mid(0, 49).join(u'\n').toUtf8());
        Editor editor;
        Form1 &w = editor.start();
        ui(w).toolStripComboBox1->setCurrentIndex(1);
        QCOMPARE(shown(ui(w).toolStripMenuItem28->title()), QStringLiteral("File")); // its own lines
        QCOMPARE(shown(ui(w).bearbeitenToolStripMenuItem->title()), QStringLiteral("Bearbeiten")); // the built-in ones
        // The fallback must hold for messages as well as for the menus.
        ui(w).infoToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Programminfo"));
    }
};

QTEST_MAIN(tst_Form1English)
#include "tst_form1_english.moc"
