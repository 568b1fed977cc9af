// The window as built and started: welcome notice, structure, About, the
// text box and where keys go.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"

#include "editor/ActionTable.h"
#include "editor/core/SizeRule.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QSemaphore>
#include <QWidgetAction>

#include <atomic>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The full wording is compared, so a change to the notice in the program has to be made here too.
const QString Welcome = QStringLiteral(
    "Willkommen zu Q3V. Dies ist ein Zoom4-Fahrzeugeditor für Tramvik. In dieser Version kann Q3V nur mit "
    "Zoom4-Dateien arbeiten. Die meisten Funktionen, wie z.B. Dampfanimationen sind ebenfalls noch nicht "
    "benutzbar, richten aber bei versehentlicher Benutzung auch keine Schäden an.\n\n"
    "Für evtl. Schäden, die die Benutzung des Programms mglw. anrichtet, übernimmt der Programmautor keine "
    "Haftung");
// Ends in a blank because the version number follows it. A window that is only built shows the
// title up to here; a started one shows it with the number added.
const QString Title = QStringLiteral("Zoom4-fähiger Fahrzeug/Landschaftseditor für Tramvik - Version ");

} // namespace

// Most tests start an Editor, whose scripted dialogs answer at once and keep a record of what was
// shown, and then read the window's controls directly. Two build Form1 themselves, since they look
// at the moments before loading: the declined notice and the untouched defaults. The last one
// makes its window with places of its own, to hold back a background step. The tool, the painting
// values and the time of day are static members of revadov, so they belong to the process and not
// to one window.
class tst_Form1Start : public QObject
{
    Q_OBJECT

private slots:
    void welcomeNoticeComesFirstAndOkStarts()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QVERIFY(!editor.dialogs.shown.empty());
        // The first dialog recorded, not the last: the notice has to come before anything else the
        // start might say.
        const ScriptedInteraction::Shown &first = editor.dialogs.shown.front();
        QCOMPARE(first.kind, QStringLiteral("okcancel"));
        QCOMPARE(first.caption, QStringLiteral("Benutzungshinweise"));
        QCOMPARE(first.text, Welcome);
        QCOMPARE(w.windowTitle(), Title + QStringLiteral("0.4.0"));
        QCOMPARE(WindowProbe::Version(w), QStringLiteral("0.4.0"));
        QCOMPARE(editor.dialogs.shown.size(), std::size_t(1)); // the German file matches the version
    }

    void cancelEndsBeforeAnyWindowAndTouchesNothing()
    {
        Workplace place;
        ScriptedInteraction dialogs;
        // The welcome notice is the first OK/Cancel question, so this one answer declines it.
        dialogs.okCancel = {false};
        // The constructor itself throws, so no Form1 object ever exists after a refusal and there
        // is nothing to close.
        QVERIFY_THROWS_EXCEPTION(Q3V::WelcomeDeclined, Form1 window(dialogs, {}));
        QCOMPARE(dialogs.shown.size(), std::size_t(1));
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                                [](QWidget *w) { return w->isVisible(); }));
        // Not even the settings file may be created, so a user who declines leaves no trace on the
        // disk.
        QVERIFY(!QFile::exists(place.settingsFile()));
    }

    void builtWindowShowsItsDefaults()
    {
        Workplace place;
        ScriptedInteraction dialogs;
        Form1 w(dialogs, {}); // built, not yet loaded
        QCOMPARE(w.windowTitle(), Title);
        // Before loading, the label is spelled with a capital "Zeichnen". The started window reads
        // "Frei zeichnen", as the status strip test expects, so the two texts must not be made the
        // same here.
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Frei Zeichnen"));
        for (QComboBox *list : {ui(w).toolStripComboBox2, ui(w).toolStripComboBox3}) {
            // One entry a pixel type, named as the German file and q3vtool name it.
            QCOMPARE(list->count(), 11);
            QCOMPARE(list->itemText(10), QStringLiteral("Fenster (neon, nur Dämmerung 2)"));
            // The lists can be edited, and an editable QComboBox gets a completer of its own
            // accord. It has to be taken away, or typed text would be completed to another entry.
            QVERIFY(list->isEditable());
            QVERIFY(!list->completer());
        }
        // Each list shows what its button paints: the left button paints transparent.
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QStringLiteral("Transparent"));
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), QStringLiteral("Normal"));
        QCOMPARE(ui(w).toolStripComboBox1->currentText(), QStringLiteral("Deutsch (German)"));
        // These are the measures the fields have at the start: 144 × 50 for the large ones and 16
        // × 36 for the small ones. The fields revadov2 and revadov4 are twice as high, 72.
        QCOMPARE(ui(w).numericUpDown4->value(), 144);
        QCOMPARE(ui(w).numericUpDown3->value(), 50);
        QCOMPARE(ui(w).numericUpDown2->value(), 16);
        QCOMPARE(ui(w).numericUpDown1->value(), 36);
        // The lengths are there before any language applies.
        QCOMPARE(
            ui(w).label5->text(),
            QStringLiteral("px = %1 mm Breite der großen Bilder").arg(Q3V::core::millimetres(144, QLocale::system())));
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("(kopiert von M2:1-Daten)"));
        QCOMPARE(ui(w).tabControl1->currentIndex(), 0);
        QCOMPARE(ui(w).tabControl1->tabText(0), QStringLiteral("Einstellungen"));
        QCOMPARE(ui(w).tabControl1->tabText(1), QStringLiteral("Texte"));
        // Index 0 belongs to the left button and index 1 to the right. The 0 is type Normal with
        // the colour black, matching the entry shown in the right list and the black of the colour
        // dialog.
        QCOMPARE(revadov::Select[0], Revadov::core::Transparent);
        QCOMPARE(revadov::Select[1], 0);
        // The tool is kept as a qint8, and QCOMPARE wants both sides of one type, hence the cast
        // of the enumerator.
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        // The factor 5 is the 500% that the zoom button names.
        QCOMPARE(revadov::zoom(), qint8(5));
        QVERIFY(revadov::Fahrzeug);
        QCOMPARE(WindowProbe::colorDialog1(w), QColor(Qt::black));
        QCOMPARE(WindowProbe::openFileDialog1(w).title, QStringLiteral("Datei öffnen"));
        QCOMPARE(WindowProbe::openFileDialog1(w).filter, QStringLiteral("Zoom4-Grafik (*.*z4)"));
        QCOMPARE(WindowProbe::openFileDialog1(w).fileName, QStringLiteral("Unbenannt"));
        QCOMPARE(WindowProbe::saveFileDialog1(w).title, QStringLiteral("Datei speichern"));
        QCOMPARE(WindowProbe::saveFileDialog1(w).fileName, QStringLiteral("Unbenannt"));
    }

    void menuBarHoldsEveryEntryInItsOrder()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Found by object name and compared with the member, so both ways lead to the same menu
        // bar.
        QCOMPARE(w.findChild<QMenuBar *>(QStringLiteral("menuStrip1")), ui(w).menuStrip1);
        QCOMPARE(w.menuBar(), ui(w).menuStrip1);
        QStringList top;
        for (QAction *a : ui(w).menuStrip1->actions())
            top.append(shown(a->text()));
        QCOMPARE(top, (QStringList{"Datei", "Bearbeiten", "Einstellungen", "Werkzeuge", "Info"}));
        // An empty string in these lists is an entry without a text, as a separator is. What
        // follows a tab is shown at the right edge of the menu as a key hint and binds no key by
        // itself.
        QCOMPARE(menuTexts(ui(w).bearbeitenToolStripMenuItem),
                 (QStringList{"Rückgängig", "Wiederholen", "", "Ausschneiden", "Kopieren", "Einfügen",
                              "An Ort und Stelle einfügen", "Löschen", "Alles auswählen", "Horizontal spiegeln",
                              "Vertikal spiegeln", "", "Farben tauschen\tX"}));
        QCOMPARE(ui(w).ausschneidenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(ui(w).kopierenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(ui(w).einfügenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));
        QCOMPARE(ui(w).löschenToolStripMenuItem->shortcut(), QKeySequence(Qt::Key_Delete));
        QCOMPARE(ui(w).allesAuswählenToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        // Nothing is selected yet: nothing to cut, copy or delete.
        for (QAction *entry :
             {ui(w).ausschneidenToolStripMenuItem, ui(w).kopierenToolStripMenuItem, ui(w).löschenToolStripMenuItem})
            QVERIFY(!entry->isEnabled());
        QCOMPARE(ui(w).rückgängigToolStripMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        // The order counts: the first key sequence is the primary one, which the menu shows, and
        // the second works beside it.
        QCOMPARE(
            ui(w).wiederholenToolStripMenuItem->shortcuts(),
            (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QVERIFY(!ui(w).rückgängigToolStripMenuItem->isEnabled()); // nothing to take back yet
        QVERIFY(!ui(w).wiederholenToolStripMenuItem->isEnabled());
        QCOMPARE(menuTexts(ui(w).toolStripMenuItem28),
                 (QStringList{"Neu", "Speichern", "Überschreiben", "Öffnen", "Importieren", "Exportieren…"}));
        QCOMPARE(menuTexts(ui(w).neuToolStripMenuItem), (QStringList{"Fahrzeug", "Landschaft"}));
        QCOMPARE(
            menuTexts(ui(w).einstellungenToolStripMenuItem),
            (QStringList{"Sprache", "Raster zwischen den Pixeln (1000 % und 2000 %)", "Vorschau 1:1 (Tag und Nacht)"}));
        // The language list sits in the menu as a widget. value(0) gives a null pointer for an
        // empty menu instead of stopping the program, and the check after it then reports the
        // failure.
        auto *language = qobject_cast<QWidgetAction *>(ui(w).spracheToolStripMenuItem->actions().value(0));
        QVERIFY(language);
        QCOMPARE(language->defaultWidget(), ui(w).toolStripComboBox1);
        QCOMPARE(ui(w).toolStripComboBox1->count(), 3);
        QCOMPARE(ui(w).toolStripComboBox1->itemText(2), QStringLiteral("Nutzerdef. (Userdefined)"));
        QCOMPARE(menuTexts(ui(w).werkzeugeToolStripMenuItem),
                 (QStringList{"Farbpipette\tP, Strg+Click", "Dampfanimation", "Linie\tL", "Rechteck\tR",
                              "Frei zeichnen\tF", "Füllen\tB", "Selektieren\tS"}));
        QVERIFY(ui(w).farbpipetteToolStripMenuItem1->shortcut().isEmpty()); // shown, not bound
        // Exactly one tool is checked after the start, freehand drawing. Entries that cannot be
        // checked count as not checked and pass.
        for (QAction *a : ui(w).werkzeugeToolStripMenuItem->actions())
            QCOMPARE(a->isChecked(), a == ui(w).freiZeichnenToolStripMenuItem);

        // Every named control carries its name.
        for (const char *name : {"toolStripComboBox1", "toolStripComboBox2", "toolStripComboBox3"})
            QVERIFY2(w.findChild<QComboBox *>(QString::fromUtf8(name)), name);
        // The search goes by type and name together, so a field with the right name but of another
        // class is not found.
        for (const char *name : {"revadov1", "revadov2", "revadov3", "revadov4", "revadov5", "revadov6"})
            QVERIFY2(w.findChild<revadov *>(QString::fromUtf8(name)), name);
    }

    // Walks the action table and compares each row with the widget or action built from it. A row
    // added to the table is thereby checked without a new test, as long as its object carries the
    // row's name.
    void everyRowOfTheActionTableIsItsEntry()
    {
        using Q3V::Menu;
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The shortcuts of all actions below the window, gathered once. A row's keys are looked up
        // here, whichever action they are bound to.
        QList<QKeySequence> bound;
        for (const QAction *entry : w.findChildren<QAction *>())
            bound += entry->shortcuts();
        // Turns the menu a row names into the widget that holds its entries. The bar and the
        // window are taken directly; any other menu is found through the row that opens it. If
        // there is none the result is null, and the check of the place is then skipped for that
        // row.
        auto menuOf = [&w](Menu which) -> QWidget * {
            if (which == Menu::Bar)
                return w.menuBar();
            if (which == Menu::Window)
                return &w;
            for (const Q3V::ActionRow &row : Q3V::actionTable())
                if (row.opens == which)
                    return w.findChild<QMenu *>(QString::fromUtf8(row.name));
            return nullptr;
        };
        for (const Q3V::ActionRow &row : Q3V::actionTable()) {
            // Found by its name, in the menu the row names, with its text, keys and check.
            const QString name = QString::fromUtf8(row.name);
            // A row that opens a submenu is built as a QMenu, and the entry seen in its parent is
            // that menu's menuAction(). Other rows are plain actions found by their own name.
            QMenu *opens = row.opens != Menu::None ? w.findChild<QMenu *>(name) : nullptr;
            QAction *entry =
                row.opens != Menu::None ? (opens ? opens->menuAction() : nullptr) : w.findChild<QAction *>(name);
            QVERIFY2(entry, row.name);
            if (QWidget *in = menuOf(row.in))
                QVERIFY2(in->actions().contains(entry), row.name);
            // The text is compared by its beginning only, because a key hint may follow it after a
            // tab. A row without a text line is compared with its fixed text, unless that is
            // empty.
            if (row.line.section != Q3V::TextLine::None)
                QVERIFY2(shown(entry->text()).startsWith(Q3V::textOf(row.line, Q3V::core::builtInTexts())), row.name);
            else if (*row.plain)
                QCOMPARE(entry->text(), QString::fromUtf8(row.plain));
            // These keys are real shortcuts and must be bound. The row's own keys, checked next,
            // are only shown as a hint, and just the first of them.
            for (const QKeySequence &key : row.keys)
                QVERIFY2(bound.contains(key), row.name);
            // An entry in a menu shows its own key beside its text; the window's key handlers take it.
            if (row.in != Menu::Window && !row.ownKeys.empty())
                QVERIFY2(entry->text().contains(u'\t' + QKeySequence(row.ownKeys.front()).toString()), row.name);
            // Membership of a group and being checkable go together, in both directions.
            QCOMPARE(entry->isCheckable(), row.group != Q3V::Group::None);
            QCOMPARE(entry->isChecked(), row.checked);
        }
    }

    void statusStripHoldsItsItemsLeftToRight()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(w.statusBar(), ui(w).statusStrip1);
        QVERIFY(!ui(w).statusStrip1->isSizeGripEnabled());
        const QList<QWidget *> items{ui(w).toolStripDropDownButton1, ui(w).toolStripSplitButton1,
                                     ui(w).toolStripSplitButton2,    ui(w).toolStripSplitButton3,
                                     ui(w).toolStripSeparator3,      ui(w).toolStripStatusLabel1};
        // Starts at the second item, since each is compared with the one to its left. The
        // positions must rise strictly, so two items may not lie on each other.
        for (qsizetype k = 1; k < items.size(); ++k)
            QVERIFY(items[k]->x() > items[k - 1]->x());
        for (QWidget *item : items)
            QVERIFY(ui(w).statusStrip1->rect().contains(item->geometry()));
        QCOMPARE(ui(w).toolStripDropDownButton1->text(), QStringLiteral("Zoom-Faktor 500%"));
        QCOMPARE(ui(w).toolStripDropDownButton1->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(ui(w).toolStripSplitButton1->text(), QStringLiteral("Farbe links"));
        // With MenuButtonPopup only the arrow opens the menu and the button keeps a click of its
        // own. InstantPopup, used for the zoom and the scene, has no separate click.
        QCOMPARE(ui(w).toolStripSplitButton1->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(ui(w).toolStripSplitButton2->text(), QStringLiteral("Farbe rechts"));
        QCOMPARE(ui(w).toolStripSplitButton3->text(), QStringLiteral("Szene"));
        QCOMPARE(ui(w).toolStripSplitButton3->popupMode(), QToolButton::InstantPopup); // the whole button opens it
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Frei zeichnen"));

        QCOMPARE(menuTexts(ui(w).toolStripDropDownButton1->menu()),
                 (QStringList{"2000%", "1000%", "500%", "300%", "200%", "100%", "", "Einpassen"}));
        // The zoom menu starts with the same factor as the button's text, 500%, and no other entry
        // is checked.
        for (QAction *a : ui(w).toolStripDropDownButton1->menu()->actions())
            QCOMPARE(a->isChecked(), a == ui(w).toolStripMenuItem5);
        QCOMPARE(menuTexts(ui(w).toolStripSplitButton1->menu()).first(), QStringLiteral("Farbe wählen"));
        // The list of pixel types is the second entry of the colour menu, a widget behind "Farbe
        // wählen". The right button's menu is built alike with its own list.
        QCOMPARE(
            qobject_cast<QWidgetAction *>(ui(w).toolStripSplitButton1->menu()->actions().value(1))->defaultWidget(),
            ui(w).toolStripComboBox2);
        QCOMPARE(
            qobject_cast<QWidgetAction *>(ui(w).toolStripSplitButton2->menu()->actions().value(1))->defaultWidget(),
            ui(w).toolStripComboBox3);
        QCOMPARE(menuTexts(ui(w).toolStripSplitButton3->menu()),
                 (QStringList{"Tag", "leichte Dämmerung", "starke Dämmerung", "Nacht", "", "Typen"}));
        // It is day from the start, and the menu says so.
        for (QAction *a : ui(w).toolStripSplitButton3->menu()->actions())
            QCOMPARE(a->isChecked(), a == ui(w).tagToolStripMenuItem);
        QCOMPARE(ui(w).toolStripComboBox2->height(), 21);
        QVERIFY(ui(w).toolStripComboBox2->sizeHint().width() >= 121);
    }

    // At the start size, whatever the zoom, the tool and the language.
    void theStatusStripShowsEveryTextWhole()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        for (const QString &language : {QStringLiteral("Deutsch (German)"), QStringLiteral("English")}) {
            // Setting the text of the editable list is enough to switch the language; no entry
            // needs to be picked. The texts then have other lengths, which is what the loop is
            // after.
            ui(w).toolStripComboBox1->setEditText(language);
            for (QAction *zoom : {ui(w).toolStripMenuItem6, ui(w).toolStripMenuItem7}) {
                zoom->trigger();
                for (QAction *tool : ui(w).werkzeugeToolStripMenuItem->actions()) {
                    // Entries that cannot be checked do not stand for a tool that stays chosen, so
                    // they are left out.
                    if (!tool->isCheckable())
                        continue;
                    tool->trigger();
                    // A changed text makes the strip lay itself out again only when its events are
                    // handled. Measured before that, the items would still have their old widths.
                    QCoreApplication::processEvents();
                    for (const QWidget *item : std::initializer_list<const QWidget *>{
                             ui(w).toolStripDropDownButton1, ui(w).toolStripSplitButton1, ui(w).toolStripSplitButton2,
                             ui(w).toolStripSplitButton3, ui(w).toolStripStatusLabel1}) {
                        // The item's place is put into the strip's coordinates, so it can be held
                        // against the strip's width whatever widget the item sits in.
                        const QRect place(item->mapTo(ui(w).statusStrip1, QPoint(0, 0)), item->size());
                        // Two ways of losing text are covered: an item squeezed below the width it
                        // asks for, and one pushed past the right edge. right() is the last pixel
                        // inside, so it has to be less than the width. The message adds the tool's
                        // text, because that is what varies between rounds.
                        QVERIFY2(item->width() >= item->sizeHint().width()
                                     && place.right() < ui(w).statusStrip1->width(),
                                 qPrintable(item->objectName() + QStringLiteral(": ")
                                            + ui(w).toolStripStatusLabel1->text()));
                    }
                }
            }
        }
    }

    void fieldsStandAtTheirPlacesWithTheirSizes()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QCOMPARE(w.size(), QSize(540, 494));
        // The start size is also the smallest, so the places below hold without any room to spare.
        QCOMPARE(w.minimumSize(), QSize(540, 494));
        QVERIFY(w.maximumSize().width() > 540 && w.maximumSize().height() > 494); // it may grow
        // The position is counted from the window's client area even for the two fields whose
        // parent is the panel. Moving a field to another parent must not shift it on the screen,
        // so place and parent are checked apart.
        struct Expected
        {
            revadov *field;
            QPoint client;
            QSize size;
            QSize grid;
            QWidget *parent;
        };
        const Expected fields[] = {
            {ui(w).revadov6, {4, 27}, {297, 149}, {144, 50}, w.centralWidget()},
            {ui(w).revadov1, {4, 183}, {297, 149}, {144, 50}, w.centralWidget()},
            {ui(w).revadov4, {307, 27}, {110, 193}, {16, 72}, w.centralWidget()},
            {ui(w).revadov2, {423, 27}, {110, 193}, {16, 72}, w.centralWidget()},
            {ui(w).revadov3, {307, 226}, {110, 105}, {16, 36}, ui(w).panel1},
            {ui(w).revadov5, {423, 226}, {110, 105}, {16, 36}, ui(w).panel1},
        };
        for (const Expected &e : fields) {
            QCOMPARE(clientPosition(e.field), e.client);
            QCOMPARE(e.field->size(), e.size);
            // A field is already at its largest here and does not stretch beyond its given size.
            QCOMPARE(e.field->maximumSize(), e.size);
            QCOMPARE(QSize(e.field->gridWidth(), e.field->gridHeight()), e.grid);
            QCOMPARE(e.field->parentWidget(), e.parent);
            QVERIFY(e.field->isVisible());
        }
        // The panel spans 4 to 535 across and 27 to 332 down, which takes in the two fields it
        // owns: the right one ends at 423 + 110 = 533 and at 226 + 105 = 331.
        QCOMPARE(clientPosition(ui(w).panel1), QPoint(4, 27));
        QCOMPARE(ui(w).panel1->size(), QSize(531, 305));
        // The parts follow each other without a gap: the tabs start at 335 and are 136 high, which
        // gives the 471 where the status strip begins, 23 above the window's lower edge at 494.
        QCOMPARE(clientPosition(ui(w).tabControl1), QPoint(0, 335));
        QCOMPARE(ui(w).tabControl1->size(), QSize(540, 136));
        QCOMPARE(clientPosition(ui(w).statusStrip1), QPoint(0, 471));
        QCOMPARE(ui(w).menuStrip1->height(), 24);
        // Subtracting the page's position gives the place within the tab page, independent of the
        // height of the tab bar.
        QCOMPARE(clientPosition(ui(w).numericUpDown4) - clientPosition(ui(w).tabPage1), QPoint(6, 6));
        // The descriptions start in one column, clear of their size fields.
        for (const auto &[label, y] :
             {std::pair{ui(w).label5, 8}, {ui(w).label6, 34}, {ui(w).label7, 60}, {ui(w).label8, 86}})
            QCOMPARE(clientPosition(label) - clientPosition(ui(w).tabPage1), QPoint(78, y));
    }

    void infoShowsTheProgramInformation()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).infoToolStripMenuItem->trigger();
        const ScriptedInteraction::Shown &info = editor.dialogs.shown.back();
        QCOMPARE(info.kind, QStringLiteral("tell"));
        QCOMPARE(info.caption, QStringLiteral("Programminfo"));
        const QStringList lines = info.text.split(u'\n');
        // QCOMPARE leaves the test when it fails, so the lines are only indexed once it is known
        // that there are five.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[0], QStringLiteral("Q3V Version 0.4.0"));
        // Only the label is checked here and in the last line; what follows it is left open.
        QVERIFY(lines[1].startsWith(QStringLiteral("Autor: ")));
        QCOMPARE(lines[2], QStringLiteral("Version vom: 15.2.2009"));
        QCOMPARE(lines[3], QString());
        QVERIFY(lines[4].startsWith(QStringLiteral("Website: ")));
    }

    void textBoxTakesAtMost80CharactersTypedOrPasted()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        ui(w).tabControl1->setCurrentIndex(1);
        ui(w).textBox1->setText(QString());
        // A hundred keys are typed and the last twenty must be dropped.
        QTest::keyClicks(ui(w).textBox1, QString(100, u'a'));
        QCOMPARE(ui(w).textBox1->toPlainText(), QString(80, u'a'));

        ui(w).textBox1->setText(QStringLiteral("Anfang Ende"));
        QTextCursor cursor = ui(w).textBox1->textCursor();
        // The cursor stands behind "Anfang " with "Ende" after it. The text has 11 characters,
        // which leaves room for 69 of the 100 pasted ones, and 7 + 69 + 4 is 80. The pasted text
        // is cut and the end of the old text stays.
        cursor.setPosition(7);
        ui(w).textBox1->setTextCursor(cursor);
        QApplication::clipboard()->setText(QString(100, u'x'));
        ui(w).textBox1->paste();
        QCOMPARE(ui(w).textBox1->toPlainText(), QStringLiteral("Anfang ") + QString(69, u'x') + QStringLiteral("Ende"));
    }

    void keysReachTheHandlersFromTheFieldsOnly()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Control held down lends the picker, and letting go gives back the tool used before. The
        // key is sent to a small field, so a field other than the main one takes it too.
        QTest::keyPress(ui(w).revadov3, Qt::Key_Control);
        QCOMPARE(revadov::Werkzeug, qint8(Picker));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), QStringLiteral("Werkzeug: Farbpipette"));
        QTest::keyRelease(ui(w).revadov3, Qt::Key_Control);
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));

        // A key the focused text box or size field passes on stops short of the handlers.
        w.activateWindow();
        // A widget gets the focus only in an active window, so this has to succeed before the loop
        // asks for it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ui(w).tabControl1->setCurrentIndex(1);
        for (QWidget *other : std::initializer_list<QWidget *>{ui(w).textBox1, ui(w).numericUpDown2}) {
            // The page that holds the control is brought to the front first, since a hidden widget
            // cannot take the focus.
            ui(w).tabControl1->setCurrentWidget(other->parentWidget());
            other->setFocus();
            QTRY_VERIFY(other->hasFocus());
            QTest::keyPress(other, Qt::Key_Control);
            QCOMPARE(revadov::Werkzeug, qint8(Freehand));
            // Released again so that the next round starts with no key held.
            QTest::keyRelease(other, Qt::Key_Control);
        }
        // Shift, even on a field, is no key for the picker.
        QTest::keyPress(ui(w).revadov6, Qt::Key_Shift);
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
    }

    void controlsWithoutAHandlerDoNothing()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The welcome notice is already in the record, so its length is noted rather than expected
        // to be zero.
        const std::size_t shown = editor.dialogs.shown.size();
        const QString status = ui(w).toolStripStatusLabel1->text();
        // Triggering the entry must not even check it, and the tool, the time of day, the status
        // text and the checked entry stay as they were.
        ui(w).dampfanimationToolStripMenuItem1->trigger();
        QVERIFY(!ui(w).dampfanimationToolStripMenuItem1->isChecked());
        QCOMPARE(editor.dialogs.shown.size(), shown);
        QCOMPARE(revadov::Werkzeug, qint8(Freehand));
        QCOMPARE(revadov::Tageszeit, qint8(Day));
        QCOMPARE(ui(w).toolStripStatusLabel1->text(), status);
        QVERIFY(ui(w).freiZeichnenToolStripMenuItem->isChecked());
    }
    // The recovery copies are listed off the window's thread: held there, the
    // window stands and paints and nothing is offered yet; let go, the copy
    // an ended editor left is offered.
    void theWindowStandsWhileTheRecoveryCopiesAreListed()
    {
        Workplace place;
        {
            // The first editor paints one cell, never saves it and ends. This leaves the recovery
            // copy that the second editor is to offer.
            Editor ended;
            put(ended.start(), 6, {{2, 3, 0x00FF0000}});
            ended.close();
        }
        // Starts with no permit, so the listing thread stops at acquire() until the test releases
        // it. The semaphore and the flag stand before the editor, so they are destroyed after it
        // and outlive the thread's use of them.
        QSemaphore held;
        // Written by the listing thread and read by the window's thread, hence atomic.
        std::atomic<bool> listing{false};
        Q3V::Places places = testPlaces();
        places.beforeRecoveryListing = [&] {
            listing = true;
            held.acquire();
        };
        const QString question = QStringLiteral("Arbeit wiederherstellen");
        Editor editor;
        // Let go before the editor ends, also when a check fails.
        const auto letGo = qScopeGuard([&held] { held.release(); });
        // The window is made by hand because it needs the places with the hook in them.
        editor.window = std::make_unique<Form1>(editor.dialogs, places);
        editor.window->show();
        // Waits until the listing has really begun. Without this the checks below could pass
        // merely because the thread had not started.
        QVERIFY(QTest::qWaitFor([&] { return listing.load(); }, 60000));
        // Gives an offer made too early the chance to appear, so that the count of zero means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(editor.window->isVisible());
        QCOMPARE(editor.dialogs.count(question), 0);
        revadov::Select[0] = 0x00123456;
        Q3VTest::click(ui(*editor.window).revadov6, 5, 6);
        QCOMPARE(ui(*editor.window).revadov6->pixel(5, 6), 0x00123456);
        QVERIFY(editor.window->document().isModified()); // the window paints meanwhile
        // Confirms that the listing was still held while the window took the click.
        QVERIFY(!editor.window->document().recovery()->leftBehindIsListed());

        // The answer is queued before the thread is let go, since the question may come as soon as
        // events are handled.
        editor.dialogs.choices = {1}; // discarded
        held.release();
        QVERIFY(QTest::qWaitFor([&] { return editor.dialogs.count(question) == 1; }, 60000));
    }
};

// The tests run in one process, in the order declared. The static members of revadov therefore
// keep their values from one test to the next until a window or a test sets them again.
QTEST_MAIN(tst_Form1Start)
#include "tst_form1_start.moc"
