// The edited document without a window: its flows, its undo across them,
// whether its file holds it, and what it tells the fields to show.
#include "editor/core/EditedDocument.h"

#include "editor/core/Recovery.h"
#include "editor/core/Version.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using Revadov::core::CellChanges;
using Revadov::core::Transparent;

namespace {

constexpr qint32 Red = 0x00FF0000;

// Reads a whole fixture from GOLDEN_DIR, a macro that has to be a string literal because the code
// joins it to "/" at compile time. A fixture that can't be opened ends the whole test program
// through qFatal, so no test goes on with empty bytes.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// A document file in a folder of its own.
struct DocumentFolder
{
    // QTemporaryDir deletes the folder with all it holds when it is destroyed. The tests declare
    // the folder before the document, so the document goes first and its files are still there
    // until then.
    QTemporaryDir dir;

    // Writes over a file of the same name, which the tests below use to play another program
    // changing an open file. The QFile closes as the function returns, so the bytes are written
    // out before the caller opens the path.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

// Builds the changes of a gesture without touching the document; gestureEnded() is what takes them
// over. Each entry is column, row, the value held now and the new value. The old value is read
// from the field at the time of the call, as undo needs it, so call this right before
// gestureEnded(). The points must lie inside the field, and fields are numbered from 1.
CellChanges paint(const EditedDocument &document, int field, std::initializer_list<QPoint> pixels, qint32 value)
{
    CellChanges changes;
    for (const QPoint &p : pixels)
        changes.push_back({p.x(), p.y(), document.field(field)[p.x()][p.y()], value});
    return changes;
}

} // namespace

// Each test makes its own EditedDocument, so no history or file name passes from one to the next.
// A function ending in _data fills the rows for the test of the same name, which Qt Test then runs
// once per row. open() and save() give back a failure or nothing, so QVERIFY(!document.open(path))
// means that it worked.
class tst_EditedDocument : public QObject
{
    Q_OBJECT

private slots:
    void aNewDocumentIsItsFilesAndHasNoHistory()
    {
        EditedDocument document;
        QCOMPARE(document.kind(), DocumentKind::Vehicle);
        // The widths checked below follow from these values: field 6 is as wide as size 4, 144,
        // and field 4 as wide as size 2, 16.
        QCOMPARE(document.sizes(), (SizeValues{36, 16, 50, 144}));
        QCOMPARE(document.document().fields.size(), std::size_t(6));
        QCOMPARE(document.field(6).width(), 144);
        QCOMPARE(document.field(4).width(), 16);
        QCOMPARE(document.text(), QStringLiteral("(kopiert von M2:1-Daten)"));
        QCOMPARE(document.field(6)[0][0], Transparent);
        QVERIFY(!document.isModified());
        QVERIFY(!document.history().canUndo());
        QVERIFY(document.fileName().isEmpty());
    }

    void aGestureIsAStepAndModifies()
    {
        EditedDocument document;
        // A spy counts only what is emitted after it is made, so both are set up before the
        // gesture.
        QSignalSpy state(&document, &EditedDocument::stateChanged);
        QSignalSpy cells(&document, &EditedDocument::cellsChanged);
        document.gestureEnded(6, paint(document, 6, {{1, 1}, {2, 1}}, Red), StepLabel::Stroke);
        QCOMPARE(document.field(6)[2][1], Red);
        QVERIFY(document.isModified());
        QCOMPARE(state.count(), 1);
        QCOMPARE(cells.count(), 0); // the field shows the gesture already
        QCOMPARE(document.history().undoLabel(), StepLabel::Stroke);

        document.undo();
        QCOMPARE(document.field(6)[2][1], Transparent);
        QVERIFY(!document.isModified());
        // Undo changes pixels the field did not paint itself, so here the document must tell it.
        // Two pixels go back, but the signal comes once, with the field's number as its first
        // argument.
        QCOMPARE(cells.count(), 1);
        QCOMPARE(cells.first().at(0).toInt(), 6);
    }

    void undoGoesBackAcrossNewOpenAndResize()
    {
        DocumentFolder folder;
        const QString tram = folder.write(QStringLiteral("tram.fz4"), golden("vehicle_abc.fz4"));
        EditedDocument document;
        document.gestureEnded(1, paint(document, 1, {{0, 0}}, Red), StepLabel::Stroke);
        // A copy by value, to compare with after the document has moved on.
        const Document painted = document.document();

        QVERIFY(!document.open(tram));
        QCOMPARE(document.fileName(), tram);
        QVERIFY(!document.isModified());
        const Document opened = document.document();
        // Guards the comparisons below: were the fixture equal to the painted document, undoing
        // the opening would prove nothing.
        QVERIFY(opened != painted);

        SizeValues narrower = opened.sizes;
        narrower.size4 -= 4;
        document.resize(narrower);
        QVERIFY(document.isModified());
        QCOMPARE(document.field(6).width(), opened.sizes.size4 - 4);

        document.startNew(DocumentKind::Landscape);
        QCOMPARE(document.kind(), DocumentKind::Landscape);
        QCOMPARE(document.document().fields.size(), std::size_t(1));
        QVERIFY(document.fileName().isEmpty());
        // A new document counts as unchanged although the history now holds four steps: the
        // stroke, the opening, the size and the new landscape.
        QVERIFY(!document.isModified());

        document.undo(); // the landscape
        QCOMPARE(document.kind(), DocumentKind::Vehicle);
        QCOMPARE(document.fileName(), tram);
        document.undo(); // the size
        QCOMPARE(document.document(), opened);
        document.undo(); // the opening
        QCOMPARE(document.document(), painted);
        QVERIFY(document.fileName().isEmpty());
        // Two of the three undone steps come back, the opening and the size. The landscape is left
        // as the next step to redo, which the label below confirms.
        document.redo();
        document.redo();
        QCOMPARE(document.field(6).width(), opened.sizes.size4 - 4);
        QCOMPARE(document.history().redoLabel(), StepLabel::New);
    }

    void aResizeTellsTheFieldsItChangesAndOnlyThem()
    {
        EditedDocument document;
        QSignalSpy resized(&document, &EditedDocument::fieldResized);
        QSignalSpy sizes(&document, &EditedDocument::sizesChanged);
        document.resize({36, 16, 50, 148}); // size 4: the long fields 6 and 1, and the halves 2 and 4
        QList<int> fields;
        for (const QList<QVariant> &call : resized)
            fields.append(call.at(0).toInt());
        // Sizes 1 to 3 keep their default values and size 4 goes from 144 to 148, so fields 3 and
        // 5 must not be named. The list also fixes the order in which the signals come.
        QCOMPARE(fields, (QList<int>{6, 2, 4, 1}));
        QCOMPARE(sizes.count(), 1);
        QCOMPARE(document.field(1).width(), 148);
        // Column 147 is the last of the 148, one that the old width of 144 did not have. New
        // columns start out transparent.
        QCOMPARE(document.field(1)[147][0], Transparent);
    }

    // Ten steps of one size box in a row, as a held arrow makes them, are one
    // "Größe" step; a step of another box is a step of its own.
    void stepsOfOneSizeBoxInARowAreOneStep()
    {
        EditedDocument document;
        qint64 now = 0;
        // The history reads its time from this variable, so the test decides how far apart the
        // steps are, without waiting.
        document.setHistoryClock([&now] { return now; });
        document.gestureEnded(1, paint(document, 1, {{143, 0}}, Red), StepLabel::Stroke);
        const Document start = document.document();
        SizeValues sizes = start.sizes;
        for (int step = 1; step <= 10; ++step) {
            now += 50;
            // Starting at 144 this gives 140, 148, 144, 152 and so on, 4 more after each pair and
            // 164 at the end. The first step already cuts off column 143, where the red pixel is,
            // so only what the history kept can bring it back.
            sizes.size4 += step % 2 == 0 ? 8 : -4; // down and up, past the painted pixel
            document.resize(sizes);
        }
        // The stroke and one joined size step, not eleven steps.
        QCOMPARE(document.history().size(), 2);
        QCOMPARE(document.history().undoLabel(), StepLabel::Size);
        // The clock has not moved since the last step, so it is the other box alone that keeps
        // this one from joining.
        sizes.size3 += 4;
        document.resize(sizes);
        QCOMPARE(document.history().size(), 3);
        document.undo();
        document.undo();
        QCOMPARE(document.document(), start);
        QCOMPARE(document.field(1)[143][0], Red);
        // Redo of the joined step goes straight to its last size, 144 + 20 = 164, not to the 140
        // of its first click.
        document.redo();
        QCOMPARE(document.sizes().size4, start.sizes.size4 + 20);
    }

    // Ten clicks on one size box are one step that keeps one before and one
    // after: about as much as one click's step, where the clicks go down and
    // up or drop nothing but transparent pixels, and never more than the ten apart.
    void tenClicksOnASizeBoxHoldAboutOneStep_data()
    {
        // The last column is the limit in units of one click's bytes. Only painted columns that
        // are cut off and not brought back may cost more: ten clicks down drop 40 columns where
        // one click drops 4, hence 10.
        QTest::addColumn<bool>("painted");
        QTest::addColumn<bool>("upAgain");
        QTest::addColumn<double>("clicksAtMost");
        QTest::newRow("down, transparent pixels") << false << false << 1.0;
        QTest::newRow("down and up, painted pixels") << true << true << 1.0;
        QTest::newRow("down, painted pixels") << true << false << 10.0;
    }
    void tenClicksOnASizeBoxHoldAboutOneStep()
    {
        QFETCH(bool, painted);
        QFETCH(bool, upAgain);
        QFETCH(double, clicksAtMost);
        // What the history holds after the clicks, each following the one before after a time.
        auto clicks = [&](int count, qint64 apart) {
            EditedDocument document;
            qint64 now = 0;
            document.setHistoryClock([&now] { return now; });
            for (int field : {1, 6}) {
                CellChanges all;
                for (int x = 0; painted && x < document.field(field).width(); ++x)
                    for (int y = 0; y < document.field(field).height(); ++y)
                        all.push_back({x, y, Transparent, Red});
                // Without paint the list is empty, as the loop above ends at once. Fields 1 and 6
                // are the ones as wide as size 4, so they are the ones that lose columns below.
                document.gestureEnded(field, all, StepLabel::Fill);
            }
            // Taken after the painting, so that the difference returned is what the clicks alone
            // added.
            const std::size_t before = document.history().bytes();
            SizeValues sizes = document.sizes();
            for (int click = 0; click < count; ++click) {
                now += apart;
                // Click 0 goes down in either case, so one click means the same in every row. With
                // upAgain the clicks alternate between 140 and 144; without it ten of them end at
                // 104.
                sizes.size4 += upAgain && click % 2 == 1 ? 4 : -4;
                document.resize(sizes);
            }
            return document.history().bytes() - before;
        };
        // Clicks 50 ms apart join into one step; a gap just over History::RunMs makes each a step
        // of its own.
        const std::size_t oneClick = clicks(1, 50), joined = clicks(10, 50), apart = clicks(10, History::RunMs + 1);
        qInfo("ten clicks: %zu bytes as one step, %zu as ten; one click %zu", joined, apart, oneClick);
        QVERIFY(joined <= std::size_t(clicksAtMost * double(oneClick)));
        QVERIFY(joined < apart);
    }

    void aRefusedFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("stage");
        // The bytes are a whole document, so only the name can be the reason for the refusal. In
        // the next row it is the other way round: the name is right and the content ends after 100
        // bytes.
        QTest::newRow("not a document's name")
            << QStringLiteral("tram.png") << golden("vehicle_abc.fz4") << int(OpenFailure::Stage::Name);
        QTest::newRow("cut short") << QStringLiteral("tram.fz4") << golden("vehicle_abc.fz4").left(100)
                                   << int(OpenFailure::Stage::Content);
    }
    void aRefusedFileChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, stage);
        DocumentFolder folder;
        EditedDocument document;
        document.gestureEnded(1, paint(document, 1, {{0, 0}}, Red), StepLabel::Stroke);
        const Document before = document.document();
        // Made after the stroke, so that the count of 0 below speaks of the refused opening alone.
        QSignalSpy state(&document, &EditedDocument::stateChanged);
        const std::optional<OpenFailure> failure = document.open(folder.write(name, bytes));
        QVERIFY(failure);
        QCOMPARE(int(failure->stage), stage);
        QCOMPARE(document.document(), before);
        // Only the stroke: a refused file leaves no step to undo.
        QCOMPARE(document.history().size(), 1);
        QCOMPARE(state.count(), 0);
    }

    void aMissingFileIsTheFilesFailure()
    {
        DocumentFolder folder;
        EditedDocument document;
        // The name is that of a document, so the opening gets past the name and fails at reading
        // the file, with the reason in the failure's file member.
        const std::optional<OpenFailure> failure = document.open(folder.dir.filePath(QStringLiteral("gone.fz4")));
        QVERIFY(failure);
        QCOMPARE(failure->stage, OpenFailure::Stage::File);
        QCOMPARE(failure->file, FileReadError::Missing);
    }

    void theTextCountsAsAChangeUntilSaved()
    {
        QTemporaryDir folder;
        const QString tram = folder.filePath(QStringLiteral("Tram.fz4"));
        EditedDocument document;
        document.setText(QStringLiteral("Tram\nzweite Zeile"));
        QVERIFY(document.isModified());
        // The document holds its line breaks as CR LF, while text() gives them back as the single
        // LF that setText() was given.
        QCOMPARE(document.document().text, QStringLiteral("Tram\r\nzweite Zeile"));
        QCOMPARE(document.text(), QStringLiteral("Tram\nzweite Zeile"));
        QVERIFY(!document.save(tram, ProgramVersion));
        QVERIFY(!document.isModified());
        QCOMPARE(document.fileName(), tram);
        document.setText(QStringLiteral("anders"));
        document.setText(QStringLiteral("Tram\nzweite Zeile")); // typed back
        // The state follows from comparing the text with the saved one; two calls of setText() do
        // not make it changed.
        QVERIFY(!document.isModified());
    }

    void aDefaultTextGivenByTheProgramIsNoChange()
    {
        EditedDocument document;
        // Swapping the default text, here for one in another language, leaves a new document
        // unchanged. Once setText() has made it changed, a further swap must not hide that.
        document.replaceDefaultText(QStringLiteral("(copied from M2:1 data)"));
        QVERIFY(!document.isModified());
        document.setText(QStringLiteral("mine"));
        document.replaceDefaultText(QStringLiteral("other"));
        QVERIFY(document.isModified());
    }

    void aCopyIsKeptWhileChangesAreUnsaved()
    {
        QTemporaryDir folder;
        const QDir copies(folder.filePath(QStringLiteral("recovery")));
        // Lists the folder anew at each call, as the QTRY macros below need: they repeat the call
        // until the count is right or the time is up.
        auto kept = [&] { return copies.entryList({QStringLiteral("*.fz4")}, QDir::Files); };
        EditedDocument document;
        document.keepCopiesIn(
            copies.path(), [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 0)); }, 0);
        document.gestureEnded(1, paint(document, 1, {{0, 0}}, Red), StepLabel::Stroke);
        QTRY_COMPARE_WITH_TIMEOUT(kept().size(), 1, 5000);
        QVERIFY(!document.save(folder.filePath(QStringLiteral("a.fz4")), ProgramVersion));
        QTRY_VERIFY_WITH_TIMEOUT(kept().isEmpty(), 5000);
        // Opening another document keeps the copy of work it replaces, and only then.
        document.gestureEnded(1, paint(document, 1, {{1, 0}}, Red), StepLabel::Stroke);
        QTRY_COMPARE_WITH_TIMEOUT(kept().size(), 1, 5000);
        document.startNew(DocumentKind::Vehicle);
        // The count is read once, after flush(). Waiting with QTRY would pass at once on the copy
        // that is already there and miss one removed a little later.
        document.recovery()->flush();
        QCOMPARE(kept().size(), 1);
    }

    void importAndRestoreAreUnsavedWork()
    {
        QTemporaryDir folder;
        EditedDocument document;
        QVERIFY(!document.save(folder.filePath(QStringLiteral("a.fz4")), ProgramVersion));
        Document other = EditedDocument::newDocument(DocumentKind::Vehicle);
        // Index 0 is field 1. This one pixel makes the document differ from the saved one, so that
        // the import counts as a change.
        other.fields[0][0][0] = Red;
        document.import(other);
        QVERIFY(document.isModified());
        // An import keeps the name of the file being edited, while a restore further down takes
        // the name it is given, here of a file that was never written.
        QCOMPARE(document.fileName(), folder.filePath(QStringLiteral("a.fz4")));
        QCOMPARE(document.history().undoLabel(), StepLabel::Import);
        document.restore(other, folder.filePath(QStringLiteral("b.fz4")));
        QVERIFY(document.isModified());
        QCOMPARE(document.fileName(), folder.filePath(QStringLiteral("b.fz4")));
        // Import and restore are one step each, so two undos lead back to the document as saved in
        // a.fz4.
        document.undo();
        document.undo();
        QVERIFY(!document.isModified());
        QCOMPARE(document.field(1)[0][0], Transparent);
    }

    // Whether a document is changed is whether it differs from what its file
    // holds, however it got there; and only then is a copy of it kept.
    void whatEqualsItsFileIsNoChangeAndKeepsNoCopy_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("a stroke undone") << 0;
        QTest::newRow("a pixel painted back") << 1;
        QTest::newRow("a later opening undone") << 2;
        QTest::newRow("the text typed back") << 3;
    }
    void whatEqualsItsFileIsNoChangeAndKeepsNoCopy()
    {
        QFETCH(int, way);
        DocumentFolder folder;
        const QString tram = folder.write(QStringLiteral("tram.fz4"), golden("vehicle_abc.fz4"));
        const QString other = folder.write(QStringLiteral("other.fz4"), golden("vehicle_abc.fz4"));
        const QDir copies(folder.dir.filePath(QStringLiteral("recovery")));
        auto kept = [&] { return copies.entryList({QStringLiteral("*.fz4")}, QDir::Files); };
        EditedDocument document;
        document.keepCopiesIn(
            copies.path(), [] { return QDateTime(QDate(2026, 12, 20), QTime(9, 0)); }, 0);
        QVERIFY(!document.open(tram));
        // The other pixel value is made from this one by flipping its lower 24 bits, so it differs
        // whatever the fixture holds here: 0x00FF0000 would become 0x0000FFFF.
        const qint32 before = document.field(1)[0][0];
        const QString text = document.text();
        if (way == 2) {
            QVERIFY(!document.save(tram, ProgramVersion));
            QVERIFY(!document.open(other));
            document.undo(); // the opening
            QCOMPARE(document.fileName(), tram);
        } else {
            if (way == 3)
                document.setText(QStringLiteral("anders"));
            else
                document.gestureEnded(1, paint(document, 1, {{0, 0}}, before ^ 0x00FFFFFF), StepLabel::Stroke);
            QVERIFY(document.isModified());
            // Waits until a copy really exists. Otherwise the empty folder at the end could just
            // mean that none had been written yet.
            QTRY_COMPARE_WITH_TIMEOUT(kept().size(), 1, 10000);
            if (way == 0)
                document.undo();
            else if (way == 1)
                document.gestureEnded(1, paint(document, 1, {{0, 0}}, before), StepLabel::Stroke);
            else
                document.setText(text);
        }
        QVERIFY(!document.isModified());
        document.recovery()->flush();
        QCOMPARE(kept(), QStringList());
    }

    void aFileChangedInOneByteWithItsSizeAndTimeKeptIsSeen()
    {
        DocumentFolder folder;
        const QByteArray bytes = golden("vehicle_abc.fz4");
        const QString tram = folder.write(QStringLiteral("tram.fz4"), bytes);
        EditedDocument document;
        QVERIFY(!document.open(tram));
        const QDateTime time = QFileInfo(tram).lastModified();
        QByteArray changed = bytes;
        // Flipping the lowest bit always gives another byte, 0x40 becoming 0x41 for example, and
        // leaves the length as it was.
        changed[changed.size() - 1] = char(changed.back() ^ 1);
        folder.write(QStringLiteral("tram.fz4"), changed);
        QFile file(tram);
        // Writing set a new time, so the old one is put back. ReadWrite opens the file without
        // emptying it, where WriteOnly alone would cut it to nothing.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        // Makes sure the file system took the old time back exactly; only then does the next check
        // show that the content is compared.
        QCOMPARE(QFileInfo(tram).lastModified(), time);
        QVERIFY(document.fileChangedOnDisk());
        // Written back as it was, it is the file this editor read.
        folder.write(QStringLiteral("tram.fz4"), bytes);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(!document.fileChangedOnDisk());
    }

    // A text box shows every line break as one; the file keeps the ones it had.
    void aTextReadAsItIsKeepsItsLineBreaks()
    {
        DocumentFolder folder;
        Document held = EditedDocument::newDocument(DocumentKind::Vehicle);
        // One break of each kind: LF, CR and CR LF. The box shows all three as LF, so the text
        // given back below differs from this one only in its breaks.
        held.text = QStringLiteral("a\nb\rc\r\nd");
        const QByteArray bytes = writeDocument(held, ProgramVersion);
        const QString tram = folder.write(QStringLiteral("tram.fz4"), bytes);
        EditedDocument document;
        QVERIFY(!document.open(tram));
        document.setText(QStringLiteral("a\nb\nc\nd")); // as the box gives it back
        QVERIFY(!document.isModified());
        QVERIFY(!document.save(tram, ProgramVersion));
        QFile file(tram);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compares the whole file, which works because both were written with the same
        // ProgramVersion.
        QCOMPARE(file.readAll(), bytes);
        // A text the user changes is written as the game's tools write it.
        document.setText(QStringLiteral("a\nb\nc\nd!"));
        // One added character is enough for all three breaks to become CR LF, those that were a
        // lone LF or CR too.
        QCOMPARE(document.document().text, QStringLiteral("a\r\nb\r\nc\r\nd!"));
    }

    void aFileChangedOnDiskIsSeenAcrossUndoAndRestore()
    {
        DocumentFolder folder;
        // Both files start with the same bytes, so it is the path, not the content, that tells a
        // from b below.
        const QByteArray empty = writeDocument(EditedDocument::newDocument(DocumentKind::Vehicle), ProgramVersion);
        const QString a = folder.write(QStringLiteral("a.fz4"), empty);
        const QString b = folder.write(QStringLiteral("b.fz4"), empty);
        EditedDocument document;
        QVERIFY(!document.open(a));
        QVERIFY(!document.fileChangedOnDisk());
        QVERIFY(!document.open(b));
        // Another program writes a while b is open; undo goes back to a.
        folder.write(QStringLiteral("a.fz4"), empty + "changed");
        document.undo();
        QCOMPARE(document.fileName(), a);
        // Undo brings back what was known of a's content along with its name, so the other
        // program's write shows. Redo does the same for b, which nobody touched.
        QVERIFY(document.fileChangedOnDisk());
        document.redo();
        QCOMPARE(document.fileName(), b);
        QVERIFY(!document.fileChangedOnDisk());
        // A restored copy's file was never read here: it may hold anything.
        document.restore(EditedDocument::newDocument(DocumentKind::Vehicle),
                         folder.write(QStringLiteral("c.fz4"), empty));
        // True even though c.fz4 holds just what was restored. Saving makes the file's content
        // known, and the check after it is false.
        QVERIFY(document.fileChangedOnDisk());
        QVERIFY(!document.save(document.fileName(), ProgramVersion));
        QVERIFY(!document.fileChangedOnDisk());
    }
};

// Makes a main() with a QCoreApplication, so the tests run without a display. The .moc file is
// included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(tst_EditedDocument)
#include "tst_editeddocument.moc"
