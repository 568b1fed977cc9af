// The window's one settings store: a change is kept at once and written once
// changes rest, a burst of them in one rewrite of the file.
#include "editor/core/Settings.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/PngFixture.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using Q3VTest::peakKiB;

namespace {

// Changes that rest for an hour: written only when asked.
constexpr int Never = 3'600'000;

// A value as QSettings writes a QImage, "@Variant(…)" around a data stream
// holding its PNG, here one of 46 bytes of pixels whose text chunk claims 2 GB:
// every byte escaped, as a hand-made file may write it.
QByteArray imageClaimingTwoGigabytes()
{
    QByteArray stream;
    // Writes straight into the byte array, which is complete as soon as the image is streamed.
    QDataStream out(&stream, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0); // the version QSettings writes with
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    out << QVariant(image);
    // The PNG ends the stream: its end marker takes the last 12 bytes.
    stream = PngFixture::withChunkBeforeTheEnd(stream, PngFixture::textChunkClaiming(0x7ffffff0u));
    // Byte 0 becomes \x0 and byte 217 becomes \xd9. A single digit is enough, because the next
    // character is a backslash or the closing bracket and so ends the number. The cast to uchar
    // keeps bytes above 127 from turning negative.
    QByteArray escaped;
    for (const char byte : stream)
        escaped += QByteArrayLiteral("\\x") + QByteArray::number(uchar(byte), 16);
    return "@Variant(" + escaped + ")";
}

} // namespace

// Shares one path for the store between the tests, emptied by init() before each. A test picks the
// delay of its Settings by what it proves: Never where nothing may be written unasked, 0 where the
// write has to come by itself.
class tst_Settings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    SettingsPlace place() const { return settingsPlace(Platform::Other, m_config.path()); }
    // Opens the store anew at each call, past the Settings under test, so it tells what was
    // written and not what is only kept in memory.
    QVariant stored(Setting key) const { return settingsStore(place())->value(nameOf(key)); }

private slots:
    // Removes a file but not a folder, so the test that puts a folder there has to take it away
    // itself.
    void init() { QFile::remove(place().name); }

    void everyKeyHasItsName()
    {
        QCOMPARE(nameOf(Setting::Version), QStringLiteral("Version"));
        QCOMPARE(nameOf(recentSlot(0)), QStringLiteral("File1"));
        // Slots count from 0 and their names from 1, so slot 4 is File5.
        QCOMPARE(nameOf(recentSlot(4)), QStringLiteral("File5"));
        QCOMPARE(nameOf(Setting::Grid), QStringLiteral("Grid"));
        QCOMPARE(nameOf(Setting::Folder), QStringLiteral("Folder"));
        QStringList names;
        for (const char *name : SettingNames)
            names.append(QString::fromLatin1(name));
        // removeDuplicates() returns how many it took out, and 0 means that all names differ. Two
        // settings of one name would overwrite each other in the file.
        QCOMPARE(names.removeDuplicates(), 0);
    }

    void aBurstOfChangesIsWrittenOnce()
    {
        Settings settings(place(), Never);
        for (int step = 1; step <= 10; ++step)
            settings.set(Setting::Zoom, step);
        QCOMPARE(settings.value(Setting::Zoom).toInt(), 10); // kept at once
        QVERIFY(!QFileInfo::exists(place().name)); // and not yet written
        settings.set(recentSlot(0), QStringLiteral("/a.fz4"));
        settings.write();
        QCOMPARE(stored(Setting::Zoom).toInt(), 10);
        QCOMPARE(stored(recentSlot(0)).toString(), QStringLiteral("/a.fz4"));
        // Nothing new: the file is not written again.
        QVERIFY(QFile::remove(place().name));
        settings.write();
        QVERIFY(!QFileInfo::exists(place().name));
    }

    void changesAreWrittenOnceTheyRest()
    {
        Settings settings(place(), 0);
        settings.set(Setting::Scene, 3);
        // The delayed write needs a running event loop. This macro keeps one going and looks again
        // until the value is there, for at most ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(stored(Setting::Scene).toInt(), 3, 10000);
    }

    void aChangeChangesItsKeyAlone()
    {
        // Put into the store before a Settings opens it, so the key is there as if from an earlier
        // run and has to survive the change of another.
        settingsStore(place())->setValue(QStringLiteral("Language"), QStringLiteral("English"));
        {
            Settings settings(place(), Never);
            QCOMPARE(settings.value(Setting::Language).toString(), QStringLiteral("English"));
            settings.set(Setting::Grid, true);
        } // what is kept is written at the end
        // The file holds text only, so a bool comes back as the word true.
        QCOMPARE(stored(Setting::Grid).toString(), QStringLiteral("true"));
        QCOMPARE(stored(Setting::Language).toString(), QStringLiteral("English"));
    }

    void nothingIsWrittenForAnInvalidValue()
    {
        Settings settings(place(), Never);
        // An invalid value counts as no change at all, so write() has nothing to do and makes no
        // file.
        settings.set(Setting::Folder, QVariant());
        settings.write();
        QVERIFY(!QFileInfo::exists(place().name));
    }

    void aStoreThatIsNoFileIsLeftAlone()
    {
        QVERIFY(QDir().mkdir(place().name));
        {
            Settings settings(place(), Never);
            // A folder under the store's name is reported as the problem, and from then on reading
            // gives the caller's default and setting has no effect.
            QCOMPARE(settings.problem(), FileReadError::IsFolder);
            QCOMPARE(settings.value(Setting::Zoom, 5).toInt(), 5);
            settings.set(Setting::Zoom, 20);
            QCOMPARE(settings.value(Setting::Zoom, 5).toInt(), 5);
        }
        // Checked after the Settings has ended, since its end is when kept values are written.
        QVERIFY(QFileInfo(place().name).isDir());
        QDir().rmdir(place().name);
    }

    void onlyTheFormsTheEditorWritesAreKept_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a string") << QByteArray("Language=English") << true;
        QTest::newRow("a number") << QByteArray("Zoom=5") << true;
        QTest::newRow("the window's place") << QByteArray("Geometry=@ByteArray(\\x1\\xd9\\xd0\\xcb)") << true;
        // QSettings doubles an @ at the start of a string to tell it from its own forms, so this
        // one is plain text.
        QTest::newRow("a string written with its @") << QByteArray("File1=@@home/a.fz4") << true;
        QTest::newRow("an @ within a path") << QByteArray("File2=/home/a@b/c.fz4") << true;
        QTest::newRow("a section") << QByteArray("[General]") << true;
        QTest::newRow("an image") << QByteArray("File3=@Variant(\\0\\0\\0\\x45)") << false;
        QTest::newRow("a rectangle") << QByteArray("Geometry=@Rect(0 0 10 10)") << false;
        QTest::newRow("a date") << QByteArray("Version=@DateTime(\\0)") << false;
        QTest::newRow("quoted") << QByteArray("Folder=\"@Variant(\\0)\"") << false;
        // The second entry of a list is looked at as well as the first.
        QTest::newRow("in a list") << QByteArray("Scene=0, @Variant(\\0)") << false;
        // The hexadecimal 40 is the code of @, as is the octal 100 in the next row, so escapes
        // must be resolved before the first character is judged.
        QTest::newRow("its @ escaped") << QByteArray("Scene=\\x40Variant(\\0)") << false;
        QTest::newRow("its @ escaped in octal") << QByteArray("Scene=\\0100Variant(\\0)") << false;
        // The comma inside the quotes starts no new entry, so this is one string with an @ in the
        // middle.
        QTest::newRow("a comma within quotes") << QByteArray("File4=\"a, @Variant(x)\"") << true;
    }
    void onlyTheFormsTheEditorWritesAreKept()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, kept);
        // The line that follows shows that dropping stops at the end of the tested one and takes
        // its line break with it.
        const QByteArray ini = "[General]\n" + line + "\nZoom=10\n";
        const PlainSettings plain = withoutForeignValues(ini);
        QCOMPARE(plain.dropped, kept ? 0 : 1);
        QCOMPARE(plain.text, kept ? ini : QByteArray("[General]\nZoom=10\n"));
    }

    void aLineThatRunsOnIsDroppedWhole()
    {
        // The backslash at the end of the second line carries the value over to the third. Both go
        // and count as one, and the remaining lines keep their Windows line ends.
        const PlainSettings plain = withoutForeignValues("[General]\r\nFolder=@Variant(\\0\\\r\n\\0)\r\nZoom=10\r\n");
        QCOMPARE(plain.dropped, 1);
        QCOMPARE(plain.text, QByteArray("[General]\r\nZoom=10\r\n"));
    }

    // Ten keys holding an image that claims 2 GB: dropped before QSettings
    // sees the file, the other values read, a warning to tell.
    void foreignValuesAreDroppedUnread()
    {
        QByteArray ini = "[General]\nZoom=10\nLanguage=English\n";
        for (int k = 0; k < 10; ++k)
            ini += "Bild" + QByteArray::number(k) + '=' + imageClaimingTwoGigabytes() + '\n';
        QFile file(place().name);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size());
        file.close();
        const long before = peakKiB();
        {
            Settings settings(place(), Never);
            QCOMPARE(settings.problem(), FileReadError::None);
            QCOMPARE(settings.foreignValues(), 10);
            QVERIFY(!settings.foreignValuesKept());
            QCOMPARE(settings.value(Setting::Zoom).toInt(), 10);
            QCOMPARE(settings.value(Setting::Language).toString(), QStringLiteral("English"));
        }
        // The limit is 64 MiB, while even one of the ten images would ask for 2 GB if its claim
        // were believed.
        QVERIFY2(peakKiB() - before < 64 * 1024, qPrintable(QString::number(peakKiB() - before)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file itself was rewritten without the ten keys, and the other lines stand as they
        // were, in the same order.
        QCOMPARE(file.readAll(), QByteArray("[General]\nZoom=10\nLanguage=English\n"));
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
