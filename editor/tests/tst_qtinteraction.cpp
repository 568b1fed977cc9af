// Qt's own message boxes as the program shows them: outside texts as written.
#include "editor/QtInteraction.h"

#include "editor/core/ShownText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Once the next message box is up: notes how it reads its text and answers
// with its first button.
void answerTheNextBox(Qt::TextFormat &seen)
{
    // Differs from the PlainText the tests expect, so a box that did not come up, or a value left
    // from the box before, cannot pass for a good one.
    seen = Qt::AutoText;
    // Call this before the dialog: the dialog's call blocks, and the timer fires inside the event
    // loop it runs. The format is written through a reference, so the caller's variable has to
    // live until then.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box && !box->buttons().isEmpty());
        seen = box->textFormat();
        box->buttons().constFirst()->click();
    });
}

// Once the next file dialog lists sheet.png in its folder: notes the names
// it lists there into names, and closes it; after the hang guard, closes it
// with what it lists then.
void noteTheNamesOfTheNextFileDialog(QStringList &names)
{
    // Qt's file system model fills its list in the background, so a single look could come too
    // early. The timer looks again every 20 ms while the caller is blocked in the dialog.
    auto *poll = new QTimer;
    const QDeadlineTimer guard(30'000);
    // The timer pointer and the guard are captured by value because this function returns before
    // the first tick; names belongs to the caller and must outlive the dialog.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, guard, &names] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // The list is found by the object name it has inside Qt's own file dialog. A dialog drawn
        // by the platform has no such child, and the poll would run until the guard expires.
        auto *list = dialog ? dialog->findChild<QListView *>(QStringLiteral("listView")) : nullptr;
        QStringList shown;
        // Only the rows under the root index belong to the folder shown; the model holds other
        // parts of the file system too.
        if (list)
            for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
                shown << list->model()->index(row, 0, list->rootIndex()).data().toString();
        if (!shown.contains(QStringLiteral("sheet.png")) && !guard.hasExpired())
            return;
        names = shown;
        // The timer is still inside its own signal here, so it must not be deleted at once.
        poll->deleteLater();
        if (dialog)
            dialog->reject();
    });
    poll->start(20);
}

} // namespace

class tst_QtInteraction : public QObject
{
    Q_OBJECT

private slots:
    void messageTextsAreShownAsWritten()
    {
        Q3V::QtInteraction dialogs;
        // Has a tag in it on purpose: under Qt::AutoText a message box would take this for rich
        // text and show 0.4.0 in italics without the tags.
        const QString markup = QStringLiteral("Die Version der Sprachdatei (<i>0.4.0</i>) stimmt nicht …");
        Qt::TextFormat seen;
        answerTheNextBox(seen);
        dialogs.tell(nullptr, QStringLiteral("Hinweis"), markup);
        QCOMPARE(seen, Qt::PlainText);
        answerTheNextBox(seen);
        dialogs.askOkCancel(nullptr, QStringLiteral("Frage"), markup);
        QCOMPARE(seen, Qt::PlainText);
        answerTheNextBox(seen);
        // The third kind of box, with labels of the caller's choosing. The check below covers the
        // format of the message, not the look of the buttons.
        dialogs.askChoice(nullptr, QStringLiteral("Wiederherstellen"), markup,
                          {QStringLiteral("<b>Ja</b>"), QStringLiteral("Nein")});
        QCOMPARE(seen, Qt::PlainText);
    }

    void theExportDialogShowsItsPresetAndGivesTheChoice()
    {
        Q3V::QtInteraction dialogs;
        // These start with values other than the presets passed below, 2, false and 3, so a dialog
        // that was not read cannot pass.
        int presetScale = 0;
        bool presetTypes = true;
        QStringList times;
        int presetTime = -1;
        QString title;
        // Queued before chooseExport because that call blocks until the dialog closes; the lambda
        // runs in the meantime and fills the variables above. What it reads must be read before it
        // changes the fields.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            title = dialog->windowTitle();
            // The fields are found by type alone, which works while the dialog has one of each;
            // with a second spin box, findChild could give the wrong one.
            auto *scale = dialog->findChild<QSpinBox *>();
            auto *types = dialog->findChild<QCheckBox *>();
            auto *time = dialog->findChild<QComboBox *>();
            QVERIFY(scale && types && time);
            presetScale = scale->value();
            presetTypes = types->isChecked();
            presetTime = time->currentIndex();
            for (int i = 0; i < time->count(); ++i)
                times.append(time->itemText(i));
            QCOMPARE(scale->maximum(), 4);
            // Each field is set to something other than its preset, so the result checked below
            // can only come from the fields and not from the preset handed back.
            scale->setValue(3);
            types->setChecked(true);
            time->setCurrentIndex(1);
            dialog->accept();
        });
        const QStringList scenes{QStringLiteral("Tag"), QStringLiteral("leichte Dämmerung"),
                                 QStringLiteral("starke Dämmerung"), QStringLiteral("Nacht")};
        const std::optional<Q3V::ExportChoice> choice =
            dialogs.chooseExport(nullptr,
                                 {QStringLiteral("Export"), QStringLiteral("Scale:"), QStringLiteral("Types"),
                                  QStringLiteral("Zeit:"), scenes},
                                 Q3V::ExportChoice{2, false, 3});
        QCOMPARE(title, QStringLiteral("Export"));
        QCOMPARE(presetScale, 2);
        QVERIFY(!presetTypes);
        QCOMPARE(presetTime, 3);
        QCOMPARE(times, scenes);
        QVERIFY(choice);
        QCOMPARE(choice->scale, 3);
        QVERIFY(choice->typeMap);
        QCOMPARE(choice->timeOfDay, 1);

        // Closing the dialog by reject gives no choice at all, not the preset.
        QTimer::singleShot(0, [] { qobject_cast<QDialog *>(QApplication::activeModalWidget())->reject(); });
        QVERIFY(!dialogs.chooseExport(nullptr, {}, Q3V::ExportChoice{}));
    }

    void theImportDialogOffersNoTypeMapAsASheet()
    {
        QTemporaryDir folder;
        // The files stay empty: only their names decide what is listed. The upper-case one shows
        // that the ending is matched in any case.
        for (const char *name : {"sheet.png", "sheet.types.png", "other.TYPES.png"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("maps.types.png")));
        Q3V::QtInteraction dialogs;
        // The last value is hideTypeMaps, switched off further down for the second run.
        Q3V::FileDialogSetup sheets{QStringLiteral("Importieren"), QStringLiteral("PNG (*.png)"), QString(),
                                    folder.path() + u'/', true};
        QStringList names;
        noteTheNamesOfTheNextFileDialog(names);
        // The helper closes the dialog by reject, so no file is chosen.
        QVERIFY(!dialogs.chooseFileToOpen(nullptr, sheets));
        // Comes first because the list may be empty if the guard expired, and an empty list would
        // pass both checks for missing names.
        QVERIFY2(names.contains(QStringLiteral("sheet.png")), qPrintable(names.join(u',')));
        QVERIFY(names.contains(QStringLiteral("maps.types.png"))); // a folder is no type map
        QVERIFY(!names.contains(QStringLiteral("sheet.types.png")));
        QVERIFY(!names.contains(QStringLiteral("other.TYPES.png")));

        // The same dialog opening documents lists every name again.
        sheets.hideTypeMaps = false;
        noteTheNamesOfTheNextFileDialog(names);
        QVERIFY(!dialogs.chooseFileToOpen(nullptr, sheets));
        QVERIFY2(names.contains(QStringLiteral("sheet.types.png")), qPrintable(names.join(u',')));
    }

    // However many lines a text from outside has, and however long they are:
    // the box lies within the screen with every button, and takes at most
    // MaxShownLines lines.
    void aBoxStaysWithinTheScreen_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        const QString welcome = QStringLiteral("Willkommen") + QString(240, u'\n') + QStringLiteral("Ende");
        QTest::newRow("240 line breaks") << "Willkommen" << welcome;
        // Without a space there is nowhere to wrap between words, so this row tests the width
        // where the one before tests the height.
        QTest::newRow("a megabyte on one line") << "Hinweis" << QString(1 << 20, u'x');
        QStringList words;
        for (int k = 0; k < 4000; ++k)
            words << QStringLiteral("Wort");
        // The number of lines is just within the limit, so cutting lines off does not help here:
        // each has 4000 words, 19,999 characters with the spaces, and would wrap into many more on
        // the screen.
        QStringList lines(Q3V::core::MaxShownLines, words.join(u' '));
        QTest::newRow("the most lines, each of the most words") << "Hinweis" << lines.join(u'\n');
        QTest::newRow("a caption of many lines") << welcome << "Text";
    }
    void aBoxStaysWithinTheScreen()
    {
        QFETCH(QString, caption);
        QFETCH(QString, text);
        Q3V::QtInteraction dialogs;
        // One round for each kind of box: tell, askOkCancel and askChoice. The rectangles are
        // declared inside the loop, so no round can pass on what an earlier one measured.
        for (int kind = 0; kind < 3; ++kind) {
            QRect room, box;
            QList<QRect> buttons;
            QString shown;
            QTimer::singleShot(0, [&] {
                auto *open = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                QVERIFY(open && !open->buttons().isEmpty());
                // All of this is in global screen coordinates: the free area without task bars,
                // the box with its window frame, and the buttons mapped from their own
                // coordinates. It has to be read before the click, which closes the box.
                room = open->screen()->availableGeometry();
                box = open->frameGeometry();
                for (QAbstractButton *button : open->buttons())
                    buttons << QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
                shown = open->text();
                open->buttons().constFirst()->click();
            });
            if (kind == 0)
                dialogs.tell(nullptr, caption, text);
            else if (kind == 1)
                dialogs.askOkCancel(nullptr, caption, text);
            else
                dialogs.askChoice(nullptr, caption, text, {QStringLiteral("Ja"), QStringLiteral("Nein")});
            // Still empty if the lambda found no box; without this check the failure would look
            // like one of placement.
            QVERIFY(!room.isEmpty());
            QVERIFY2(room.contains(box),
                     qPrintable(QStringLiteral("%1: %2,%3 %4×%5 in %6×%7")
                                    .arg(kind)
                                    .arg(box.x())
                                    .arg(box.y())
                                    .arg(box.width())
                                    .arg(box.height())
                                    .arg(room.width())
                                    .arg(room.height())));
            for (const QRect &button : buttons)
                QVERIFY(room.contains(button));
            // A text of n lines has n - 1 breaks, so fewer breaks than MaxShownLines means at most
            // that many lines.
            QVERIFY(shown.count(u'\n') < Q3V::core::MaxShownLines);
        }
    }

    void aShortTextsBoxIsWideEnoughForItsCaption()
    {
        Q3V::QtInteraction dialogs;
        const QString caption = QStringLiteral("Sprachdateiversion stimmt nicht mit Programmversion überein");
        int width = 0;
        // With a text as short as this one, the width has to come from the caption, which a
        // message box does not count when it lays out its contents.
        QTimer::singleShot(0, [&width] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            width = box->width();
            box->buttons().constFirst()->click();
        });
        dialogs.tell(nullptr, caption, QStringLiteral("Q3V"));
        // The window manager puts its buttons beside the title, in a bold font.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The caption is measured in the bold application font, with 120 pixels left over for the
        // title bar's buttons. On failure the width found is printed.
        QVERIFY2(width > QFontMetrics(bold).horizontalAdvance(caption) + 120, qPrintable(QString::number(width)));
    }
};

// Widgets need a full QApplication, which this macro creates before the tests run.
QTEST_MAIN(tst_QtInteraction)
#include "tst_qtinteraction.moc"
