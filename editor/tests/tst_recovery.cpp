// The recovery copy without a window: written after a change, removed when
// the work is discarded, written at once by a flush, found by the next
// editor once its own has ended, and never taken from an editor that runs.
#include "editor/core/Recovery.h"

#include "editor/core/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using Q3V::Recovery;

namespace {

const QDateTime WrittenAt(QDate(2026, 12, 20), QTime(8, 15));

Document vehicle(qint32 marked)
{
    const SizeValues sizes{28, 36, 50, 144};
    Document document{DocumentKind::Vehicle, sizes, QStringLiteral("Tram"), {}};
    for (int field = 1; field <= 6; ++field) {
        const QSize size = fieldSize(field, DocumentKind::Vehicle, sizes);
        document.fields.emplace_back(size.width(), size.height(), Revadov::core::Transparent);
    }
    document.fields[5][3][4] = marked;
    return document;
}

// One editor's recovery: the work it would keep, at the clock's time.
struct Editor
{
    explicit Editor(const QString &folder, int delayMs = 0)
        : recovery(
            folder, [this] { return now; }, delayMs, [this] { return work; })
    {}
    QDateTime now = WrittenAt;
    std::optional<Recovery::Work> work;
    Recovery recovery;
};

} // namespace

class tst_Recovery : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString folder() const { return m_dir.filePath(QStringLiteral("recovery")); }
    QStringList files(const QString &pattern) const { return QDir(folder()).entryList({pattern}, QDir::Files); }
    QJsonObject description(const Editor &editor) const
    {
        QFile file(editor.recovery.descriptionPath());
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }
    Document copyOf(const Editor &editor) const
    {
        QFile file(editor.recovery.documentPath(DocumentKind::Vehicle));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return readDocument(file.readAll(), DocumentKind::Vehicle).document;
    }

private slots:
    void init() { QDir(folder()).removeRecursively(); }

    void aChangeIsCopiedWithItsFileAndTime()
    {
        Editor editor(folder());
        editor.work = Recovery::Work{vehicle(0x00FF0000), QStringLiteral("/home/t/Tram.fz4"), {}};
        editor.recovery.changed();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(editor.recovery.descriptionPath()), 10000);
        editor.recovery.flush();
        QCOMPARE(copyOf(editor), editor.work->document);
        const QJsonObject about = description(editor);
        QCOMPARE(about.value(QStringLiteral("kind")).toString(), QStringLiteral("vehicle"));
        QCOMPARE(about.value(QStringLiteral("file")).toString(), QStringLiteral("/home/t/Tram.fz4"));
        QCOMPARE(QDateTime::fromString(about.value(QStringLiteral("changed")).toString(), Qt::ISODateWithMs),
                 WrittenAt);
    }

    void workWithoutChangesIsNotCopied()
    {
        Editor editor(folder());
        editor.recovery.changed(); // nothing unsaved: the work says so
        editor.recovery.flush();
        QCOMPARE(files(QStringLiteral("*.?z4")), QStringList());
        QCOMPARE(files(QStringLiteral("*.json")), QStringList());
    }

    // A flush writes what is due at once, however long the delay.
    void aFlushWritesTheDueCopyAtOnce()
    {
        Editor editor(folder(), 3600 * 1000);
        editor.work = Recovery::Work{vehicle(0x00112233), {}, {}};
        editor.recovery.changed();
        QVERIFY(!QFileInfo::exists(editor.recovery.documentPath(DocumentKind::Vehicle)));
        editor.recovery.flush();
        QCOMPARE(copyOf(editor), editor.work->document);
    }

    void discardingRemovesTheCopy()
    {
        Editor editor(folder());
        editor.work = Recovery::Work{vehicle(0x00112233), {}, {}};
        editor.recovery.changed();
        editor.recovery.flush();
        QCOMPARE(files(QStringLiteral("*.fz4")).size(), 1);
        editor.work.reset();
        editor.recovery.discard();
        editor.recovery.flush();
        QCOMPARE(files(QStringLiteral("*.?z4")), QStringList());
        QCOMPARE(files(QStringLiteral("*.json")), QStringList());
    }

    void aLeftBehindCopyIsFoundByTheNextEditor()
    {
        const Document kept = vehicle(0x50112233);
        {
            Editor first(folder());
            first.work = Recovery::Work{kept, QStringLiteral("/home/t/Tram.fz4"), {}};
            first.recovery.changed();
        } // ended with unsaved work: the copy stays
        Editor second(folder());
        const std::optional<Recovery::LeftBehind> copy = second.recovery.takeLeftBehind();
        QVERIFY(copy);
        QCOMPARE(copy->kind, DocumentKind::Vehicle);
        QCOMPARE(copy->fileName, QStringLiteral("/home/t/Tram.fz4"));
        QCOMPARE(copy->changed, WrittenAt);
        const Recovery::Restored restored = second.recovery.restore(*copy, builtInTexts());
        QCOMPARE(restored.document, kept);
        QVERIFY(!second.recovery.takeLeftBehind());
    }

    void aRunningEditorsCopyIsLeftToIt()
    {
        auto first = std::make_unique<Editor>(folder());
        first->work = Recovery::Work{vehicle(1), {}, {}};
        first->recovery.changed();
        first->recovery.flush();
        Editor second(folder());
        QVERIFY(!second.recovery.takeLeftBehind());
        first.reset();
        QVERIFY(second.recovery.takeLeftBehind());
    }
};

QTEST_GUILESS_MAIN(tst_Recovery)
#include "tst_recovery.moc"
