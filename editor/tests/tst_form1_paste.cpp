// What a paste takes from the clipboard, through the window: the clipboard is
// asked only when the user pastes, an image's bytes are decoded under the
// sheet import's bounds, and an owner that never answers or offers too much
// is told, never waited for.
#include "editor/tests/EditorFixture.h"
#include "editor/tests/FieldMouse.h"
#include "editor/tests/PngFixture.h"
#include "editor/tests/SheetFixture.h"

#include "editor/core/PixelClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <sys/resource.h>

using namespace Q3VTest;
using namespace PngFixture;
using Q3V::ClipboardContent;
using Q3V::Form1;
using Revadov::revadov;
using SheetFixture::pngOf;

namespace {

// A clipboard that counts the questions and answers only when the test says so.
class ScriptedClipboard final : public Q3V::ClipboardReader
{
public:
    int asked = 0;
    std::function<void(ClipboardContent)> pending;

    void ask(std::function<void(ClipboardContent)> answer) override
    {
        ++asked;
        pending = std::move(answer);
    }
};

// An editor whose clipboard is that scripted clipboard.
struct ScriptedEditor
{
    Workplace place;
    std::shared_ptr<ScriptedClipboard> clipboard = std::make_shared<ScriptedClipboard>();
    Editor editor;

    Form1 &start()
    {
        Q3V::Places places = testPlaces();
        places.clipboard = clipboard;
        return editor.start(places);
    }
};

QByteArray opaqueSquare()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0xFF336699u);
    return pngOf(image);
}

// The most memory the process has taken so far, in KiB.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool floating(Form1 &w) { return ui(w).revadov6->selection().floating.has_value(); }

} // namespace

class tst_Form1Paste : public QObject
{
    Q_OBJECT

private slots:
    void aPastedPngIsDecodedUnderTheImportsBounds_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QString>("says"); // empty: pasted
        const QString unreadable =
            QStringLiteral("Die Zwischenablage enthält nichts, das sich als Bildpunkte einfügen lässt.");
        QTest::newRow("a text chunk claiming 2 GB")
            << withChunkBeforeTheEnd(opaqueSquare(), textChunkClaiming(0x7ffffff0u)) << unreadable;
        // A text chunk is skipped, not kept; what is more than a pasted image can need is not taken at all.
        QTest::newRow("a text chunk of 30 MiB")
            << withChunkBeforeTheEnd(opaqueSquare(), chunk("tEXt", "Comment" + QByteArray(30 << 20, 'x'))) << QString();
        QTest::newRow("a text chunk of 100 MiB")
            << withChunkBeforeTheEnd(opaqueSquare(), chunk("tEXt", "Comment" + QByteArray(100 << 20, 'x')))
            << QStringLiteral("Die Zwischenablage bietet 100.0 MiB an");
        QTest::newRow("8000 × 8000") << withClaimedSize(opaqueSquare(), 8000, 8000)
                                     << QStringLiteral("Das Bild in der Zwischenablage ist 8000 × 8000 Pixel groß");
        QTest::newRow("an index beyond the palette") << palettePng(QSize(2, 1), {0, 5}, 8) << unreadable;
    }
    void aPastedPngIsDecodedUnderTheImportsBounds()
    {
        QFETCH(QByteArray, png);
        QFETCH(QString, says);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), png);
        QApplication::clipboard()->setMimeData(data);
        const long before = peakKiB();
        const std::size_t shown = editor.dialogs.shown.size();
        ui(w).einfügenToolStripMenuItem->trigger();
        // What the image claims is never set aside: no more than the bytes themselves and a few MB.
        QVERIFY2(peakKiB() - before < png.size() / 1024 + 64 * 1024, qPrintable(QString::number(peakKiB() - before)));
        if (says.isEmpty()) {
            QCOMPARE(editor.dialogs.shown.size(), shown);
            QVERIFY(floating(w));
            QCOMPARE((*ui(w).revadov6->selection().floating->pixels)[3][3], 0x00336699);
            return;
        }
        QCOMPARE(editor.dialogs.shown.size(), shown + 1);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Einfügen nicht möglich"));
        QVERIFY2(editor.dialogs.shown.back().text.startsWith(says), qPrintable(editor.dialogs.shown.back().text));
        QVERIFY(!floating(w));
    }

    // A change of the clipboard asks it nothing: an owner that never answers
    // could hold the window at every copy elsewhere.
    void theClipboardIsAskedOnlyOnPaste()
    {
        ScriptedEditor scripted;
        Form1 &w = scripted.start();
        const std::shared_ptr<ScriptedClipboard> &clipboard = scripted.clipboard;
        QApplication::clipboard()->setText(QStringLiteral("anderswo kopiert"));
        QApplication::processEvents();
        QCOMPARE(clipboard->asked, 0);
        QVERIFY(ui(w).einfügenToolStripMenuItem->isEnabled());
        QTest::keyClick(ui(w).revadov6, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(clipboard->asked, 1);
    }

    // An owner that does not answer in time is told, and its late answer is passed over.
    void anOwnerThatDoesNotAnswerIsTold()
    {
        ScriptedEditor scripted;
        Form1 &w = scripted.start();
        const std::shared_ptr<ScriptedClipboard> &clipboard = scripted.clipboard;
        Editor &editor = scripted.editor;
        const std::size_t shown = editor.dialogs.shown.size();
        ui(w).einfügenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.size(), shown); // the window goes on meanwhile
        QTRY_COMPARE_WITH_TIMEOUT(editor.dialogs.shown.size(), shown + 1, 30000);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Einfügen nicht möglich"));
        QVERIFY(editor.dialogs.shown.back().text.startsWith(QStringLiteral("Die Zwischenablage antwortet nicht")));
        clipboard->pending(
            {ClipboardContent::Kind::Pixels, Q3V::core::encodePixels(Revadov::core::PixelGrid(2, 2)), {}, 0, {}});
        QCOMPARE(editor.dialogs.shown.size(), shown + 1);
        QVERIFY(!floating(w));
    }

    // Ctrl+V over a field: the pixels float where the pointer was when the key
    // was pressed, on that field, however far it has gone when the answer comes.
    void aPasteAtThePointerGoesWhereItWasAskedFor()
    {
        ScriptedEditor scripted;
        Form1 &w = scripted.start();
        const std::shared_ptr<ScriptedClipboard> &clipboard = scripted.clipboard;
        revadov *field = ui(w).revadov1;
        moveTo(field, 12, 7);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(clipboard->asked, 1);
        moveTo(ui(w).revadov6, 3, 3);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(ui(w).revadov6, &leave);
        clipboard->pending(
            {ClipboardContent::Kind::Pixels, Q3V::core::encodePixels(Revadov::core::PixelGrid(2, 2)), {}, 0, {}});
        QVERIFY(field->selection().floating.has_value());
        QCOMPARE(field->selection().floating->at, QPoint(12, 7));
        QVERIFY(!floating(w));
    }

    void whatTheClipboardCannotGiveIsTold_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("says");
        QTest::newRow("1.5 GB of pixels") << int(ClipboardContent::Kind::TooLarge) << qint64(1500) * 1000 * 1000
                                          << QStringLiteral("Die Zwischenablage bietet 1430.5 MiB an; eingefügt werden "
                                                            "höchstens 40 MiB.");
        QTest::newRow("nothing") << int(ClipboardContent::Kind::Nothing) << qint64(0)
                                 << QStringLiteral(
                                        "Die Zwischenablage enthält nichts, das sich als Bildpunkte einfügen lässt.");
    }
    void whatTheClipboardCannotGiveIsTold()
    {
        QFETCH(int, kind);
        QFETCH(qint64, size);
        QFETCH(QString, says);
        ScriptedEditor scripted;
        Form1 &w = scripted.start();
        const std::shared_ptr<ScriptedClipboard> &clipboard = scripted.clipboard;
        Editor &editor = scripted.editor;
        ui(w).einfügenToolStripMenuItem->trigger();
        clipboard->pending({ClipboardContent::Kind(kind), {}, {}, size, {}});
        QCOMPARE(editor.dialogs.shown.back().text, says);
        QVERIFY(!floating(w));
    }
};

QTEST_MAIN(tst_Form1Paste)
#include "tst_form1_paste.moc"
