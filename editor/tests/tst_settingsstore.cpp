// Where the settings are kept on each platform, that earlier files keep
// being read, and that a store file which is no file is never opened.
#include "editor/core/SettingsStore.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/HangGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace Q3VTest;

// Checks the steps that lead to an open settings store: settingsPlace says where it lies and in
// which format, settingsProblem says what speaks against opening it, and settingsStore opens it.
// The platform is an argument, so the answers for Windows and for the others can be compared on
// one machine. The tests that write do so in temporary folders. The one shared by the class takes
// the place of the user's configuration folder and has to be set before the first QSettings.
Q_DECLARE_METATYPE(FileReadError)

class tst_SettingsStore : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        // Before any QSettings is made: Qt takes its folders once per process.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    }

    void onWindowsTheKeyItself()
    {
        const SettingsPlace place = settingsPlace(Platform::Windows, QStringLiteral("C:/Users/u/AppData"));
        QCOMPARE(place.name, QStringLiteral("HKEY_CURRENT_USER\\Software\\Q3V"));
        QCOMPARE(place.format, QSettings::NativeFormat);
        QVERIFY(place.inRegistry);
        // Where QSettings(NativeFormat, UserScope, "Q3V") wrote before.
        QCOMPARE(place.earlierGroup, QStringLiteral("OrganizationDefaults"));
        // There is no file to examine behind a registry key, so the check has to pass it on any
        // system the test runs on.
        QCOMPARE(settingsProblem(place), FileReadError::None);
    }

    void elsewhereQ3vConfInTheConfigurationFolder()
    {
        const SettingsPlace place = settingsPlace(Platform::Other, QStringLiteral("/home/u/.config"));
        QCOMPARE(place.name, QStringLiteral("/home/u/.config/Q3V.conf"));
        QCOMPARE(place.format, QSettings::IniFormat);
        QVERIFY(!place.inRegistry);
        QVERIFY(place.earlierGroup.isEmpty());
    }

    void theFileEarlierVersionsWroteIsReadOn()
    {
        if (ThisPlatform == Platform::Windows)
            QSKIP("Windows keeps the settings in the registry: onWindowsTheKeyItself");
        // Shows that the environment variable has taken effect. A failing QCOMPARE leaves the
        // function here, before anything is written to a folder outside the test.
        QCOMPARE(settingsPlace(), settingsPlace(Platform::Other, m_config.path()));
        {
            // The inner scope matters: the destructor of QSettings writes the pending values out,
            // so the file is complete before settingsStore opens it.
            QSettings earlier(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Q3V"));
            QCOMPARE(earlier.fileName(), settingsPlace().name);
            earlier.setValue(QStringLiteral("Language"), QStringLiteral("English"));
            earlier.setValue(QStringLiteral("File1"), QStringLiteral("/daten/Tram.fz4"));
        }
        const std::unique_ptr<QSettings> store = settingsStore();
        QCOMPARE(store->value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        QCOMPARE(store->value(QStringLiteral("File1")).toString(), QStringLiteral("/daten/Tram.fz4"));
        QFile::remove(settingsPlace().name);
    }

    // As the Windows key is read: a group left by an earlier build.
    void earlierValuesAreTakenOverOnceByAnEmptyStore()
    {
        QTemporaryDir dir;
        // Built by hand, because neither platform's place above pairs a file with an earlier
        // group. This way the takeover is tested without a registry.
        const SettingsPlace place{dir.filePath(QStringLiteral("store.ini")), QSettings::IniFormat, false,
                                  QStringLiteral("OrganizationDefaults")};
        {
            QSettings earlier(place.name, place.format);
            earlier.setValue(QStringLiteral("OrganizationDefaults/Language"), QStringLiteral("English"));
            earlier.setValue(QStringLiteral("OrganizationDefaults/File3"), QStringLiteral("C:/Tram.fz4"));
        }
        QCOMPARE(settingsStore(place)->value(QStringLiteral("Language")).toString(), QStringLiteral("English"));
        // Opens the store a second time, when it is no longer empty: File3 has to have come over
        // together with Language.
        QCOMPARE(settingsStore(place)->value(QStringLiteral("File3")).toString(), QStringLiteral("C:/Tram.fz4"));

        // The temporary store is destroyed at the end of the statement, which writes the value. A
        // takeover repeated at the next opening would bring "English" back from the group, which
        // the comparison below would show.
        settingsStore(place)->setValue(QStringLiteral("Language"), QStringLiteral("Deutsch (German)"));
        QCOMPARE(settingsStore(place)->value(QStringLiteral("Language")).toString(),
                 QStringLiteral("Deutsch (German)"));
    }

    void aStoreFileThatIsNoFileIsNotOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<FileReadError>("problem");
        QTest::newRow("not there yet") << "missing" << FileReadError::None;
        QTest::newRow("regular") << "regular" << FileReadError::None;
        // Opening a named pipe for reading normally waits until someone writes to it, so the kind
        // of file has to be found out without such an open.
        QTest::newRow("named pipe") << "pipe" << FileReadError::NotARegularFile;
        QTest::newRow("folder") << "folder" << FileReadError::IsFolder;
        QTest::newRow("huge") << "huge" << FileReadError::TooLarge;
    }
    void aStoreFileThatIsNoFileIsNotOpened()
    {
        QFETCH(QString, kind);
        QFETCH(FileReadError, problem);
        QTemporaryDir dir;
        const SettingsPlace place = settingsPlace(Platform::Other, dir.path());
        // Declared outside the branches so that the Fifo object still exists when settingsProblem
        // looks at the path.
        std::unique_ptr<Fifo> pipe;
        // "missing" matches no branch, so nothing is created for it.
        if (kind == QStringLiteral("regular"))
            QVERIFY(makeSparseFile(place.name, 0, "[General]\nLanguage=English\n"));
        else if (kind == QStringLiteral("pipe")) {
            Q3V_NEEDS_POSIX("a named pipe");
            pipe = std::make_unique<Fifo>(place.name);
        } else if (kind == QStringLiteral("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Q3V.conf")));
        else if (kind == QStringLiteral("huge"))
            QVERIFY(makeSparseFile(place.name, MaxSettingsFileBytes + 1));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(settingsProblem(place), problem);
        QVERIFY(clock.elapsed() < Q3VTest::HangGuardMs);
    }
};

QTEST_GUILESS_MAIN(tst_SettingsStore)
#include "tst_settingsstore.moc"
