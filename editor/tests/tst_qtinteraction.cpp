// Qt's own message boxes as the program shows them: outside texts as written.
#include "editor/QtInteraction.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Once the next message box is up: notes how it reads its text and answers
// with its first button.
void answerTheNextBox(Qt::TextFormat &seen)
{
    seen = Qt::AutoText;
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box && !box->buttons().isEmpty());
        seen = box->textFormat();
        box->buttons().constFirst()->click();
    });
}

} // namespace

class tst_QtInteraction : public QObject
{
    Q_OBJECT

private slots:
    void messageTextsAreShownAsWritten()
    {
        Q3V::QtInteraction dialogs;
        const QString markup = QStringLiteral("Die Version der Sprachdatei (<i>0.4.0</i>) stimmt nicht …");
        Qt::TextFormat seen;
        answerTheNextBox(seen);
        dialogs.tell(nullptr, QStringLiteral("Hinweis"), markup);
        QCOMPARE(seen, Qt::PlainText);
        answerTheNextBox(seen);
        dialogs.askOkCancel(nullptr, QStringLiteral("Frage"), markup);
        QCOMPARE(seen, Qt::PlainText);
        answerTheNextBox(seen);
        dialogs.askChoice(nullptr, QStringLiteral("Wiederherstellen"), markup,
                          {QStringLiteral("<b>Ja</b>"), QStringLiteral("Nein")});
        QCOMPARE(seen, Qt::PlainText);
    }

    void aShortTextsBoxIsWideEnoughForItsCaption()
    {
        Q3V::QtInteraction dialogs;
        const QString caption = QStringLiteral("Sprachdateiversion stimmt nicht mit Programmversion überein");
        int width = 0;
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
        QVERIFY2(width > QFontMetrics(bold).horizontalAdvance(caption) + 120, qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(tst_QtInteraction)
#include "tst_qtinteraction.moc"
