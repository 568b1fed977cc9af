// The window's one settings store: a change is kept at once and written once
// changes rest, a burst of them in one rewrite of the file.
#include "editor/core/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;

namespace {

// Changes that rest for an hour: written only when asked.
constexpr int Never = 3'600'000;

} // namespace

class tst_Settings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;
    SettingsPlace place() const { return settingsPlace(Platform::Other, m_config.path()); }
    QVariant stored(Setting key) const { return settingsStore(place())->value(nameOf(key)); }

private slots:
    void init() { QFile::remove(place().name); }

    void everyKeyHasItsName()
    {
        QCOMPARE(nameOf(Setting::Version), QStringLiteral("Version"));
        QCOMPARE(nameOf(recentSlot(0)), QStringLiteral("File1"));
        QCOMPARE(nameOf(recentSlot(4)), QStringLiteral("File5"));
        QCOMPARE(nameOf(Setting::Grid), QStringLiteral("Grid"));
        QCOMPARE(nameOf(Setting::Folder), QStringLiteral("Folder"));
        QStringList names;
        for (const char *name : SettingNames)
            names.append(QString::fromLatin1(name));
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
        QTRY_COMPARE_WITH_TIMEOUT(stored(Setting::Scene).toInt(), 3, 10000);
    }

    void aChangeChangesItsKeyAlone()
    {
        settingsStore(place())->setValue(QStringLiteral("Language"), QStringLiteral("English"));
        {
            Settings settings(place(), Never);
            QCOMPARE(settings.value(Setting::Language).toString(), QStringLiteral("English"));
            settings.set(Setting::Grid, true);
        } // what is kept is written at the end
        QCOMPARE(stored(Setting::Grid).toString(), QStringLiteral("true"));
        QCOMPARE(stored(Setting::Language).toString(), QStringLiteral("English"));
    }

    void nothingIsWrittenForAnInvalidValue()
    {
        Settings settings(place(), Never);
        settings.set(Setting::Folder, QVariant());
        settings.write();
        QVERIFY(!QFileInfo::exists(place().name));
    }

    void aStoreThatIsNoFileIsLeftAlone()
    {
        QVERIFY(QDir().mkdir(place().name));
        {
            Settings settings(place(), Never);
            QCOMPARE(settings.problem(), FileReadError::IsFolder);
            QCOMPARE(settings.value(Setting::Zoom, 5).toInt(), 5);
            settings.set(Setting::Zoom, 20);
            QCOMPARE(settings.value(Setting::Zoom, 5).toInt(), 5);
        }
        QVERIFY(QFileInfo(place().name).isDir());
        QDir().rmdir(place().name);
    }
};

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
