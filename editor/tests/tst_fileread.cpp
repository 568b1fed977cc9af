// The bounded reader of outside files: only regular files, never more than
// the bound, and a reason of its own for everything in the way.
#include "editor/core/FileRead.h"
#include "editor/tests/FileSystemFixture.h"
#include "editor/tests/HangGuard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace Q3VTest;

// The macro registers the enum with Qt's meta-type system, so that a table column can hold it and
// QFETCH can take it out again by type.
Q_DECLARE_METATYPE(FileReadError)

namespace {

// One value for each way a path can fail. The table only names the obstacle; the test builds it
// afresh in a temporary folder of its own for each row.
enum class Setup { Missing, FolderMissing, DanglingLink, LinkLoop, LongName, Folder, Pipe, Device, Unreadable };

} // namespace

// This stands outside the unnamed namespace because the macro specialises a Qt template, which has
// to happen at global scope.
Q_DECLARE_METATYPE(Setup)

class tst_FileRead : public QObject
{
    Q_OBJECT

private slots:
    // The bound is inclusive: 8 bytes pass under a bound of 8, and the same file under a bound of
    // 7 is TooLarge rather than cut to fit.
    void aRegularFileIsReadWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.fz4"));
        // The length is given because the text holds a zero byte: five characters, 0x1A, 0 and 1
        // make 8. Without it the array would end at the zero, after 6 bytes.
        const QByteArray bytes("Zoom4\x1a\0\x01", 8);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closing flushes the buffer. Before that, readFile could find a file shorter than 8
        // bytes.
        file.close();
        const FileRead read = readFile(path, 8);
        QCOMPARE(read.error, FileReadError::None);
        QCOMPARE(read.bytes, bytes);
        QCOMPARE(readFile(path, 7).error, FileReadError::TooLarge);
    }

    void aLinkIsFollowedToItsFile()
    {
        Q3V_NEEDS_POSIX("a symbolic link");
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("ziel")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("abc");
        file.close();
        QVERIFY(QFile::link(file.fileName(), dir.filePath(QStringLiteral("link.fz4"))));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("link.fz4")), 100).bytes, QByteArray("abc"));
    }

    void aHugeFileIsRefusedBeforeItIsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("gross.fz4"));
        // 2 << 30 is 2147483648, one more than a 32-bit int can hold, hence the qint64. The bound
        // below is 1 << 20, or 1048576, so the file is 2048 times too large.
        QVERIFY(makeSparseFile(path, qint64(2) << 30));
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(readFile(path, 1 << 20).error, FileReadError::TooLarge);
        // The error alone would not show when the refusal came; the time limit catches a reader
        // that goes through the 2 GB first.
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
    }

    // The file system's own files say they are empty and are not.
    void aFileHoldingMoreThanItsSizeIsRefused()
    {
        // A reported size of 0 passes a check against 64, so the bound must also hold for the
        // bytes that really arrive.
        const QString path = QStringLiteral("/proc/self/maps");
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(readFile(path, 64).error, FileReadError::TooLarge);
    }

    void whatStandsInTheWayHasItsOwnReason_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<FileReadError>("error");
        QTest::newRow("missing") << Setup::Missing << FileReadError::Missing;
        QTest::newRow("folder missing") << Setup::FolderMissing << FileReadError::FolderMissing;
        QTest::newRow("link to nothing") << Setup::DanglingLink << FileReadError::DanglingLink;
        QTest::newRow("link loop") << Setup::LinkLoop << FileReadError::LinkLoop;
        QTest::newRow("name too long") << Setup::LongName << FileReadError::NameTooLong;
        QTest::newRow("folder") << Setup::Folder << FileReadError::IsFolder;
        QTest::newRow("pipe") << Setup::Pipe << FileReadError::NotARegularFile;
        QTest::newRow("device") << Setup::Device << FileReadError::NotARegularFile;
        QTest::newRow("unreadable") << Setup::Unreadable << FileReadError::NoPermission;
    }
    void whatStandsInTheWayHasItsOwnReason()
    {
        QFETCH(Setup, setup);
        QFETCH(FileReadError, error);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("x.fz4"));
        // Declared outside the switch, so that the Fifo object lives on through the read and the
        // checks after it.
        std::unique_ptr<Fifo> pipe;
        switch (setup) {
        // Nothing is created, but the folder exists. That is what sets this row apart from
        // FolderMissing, where the parent is absent too.
        case Setup::Missing: break;
        case Setup::FolderMissing: path = dir.filePath(QStringLiteral("fehlt/x.fz4")); break;
        case Setup::DanglingLink:
            Q3V_NEEDS_POSIX("a symbolic link");
            QFile::link(dir.filePath(QStringLiteral("weg")), path);
            break;
        case Setup::LinkLoop:
            Q3V_NEEDS_POSIX("a symbolic link");
            // A link may be made before its target exists, so x.fz4 can point to y.fz4 first and
            // y.fz4 back to x.fz4 after it.
            QFile::link(dir.filePath(QStringLiteral("y.fz4")), path);
            QFile::link(path, dir.filePath(QStringLiteral("y.fz4")));
            break;
        case Setup::LongName:
#ifdef Q_OS_WIN
            QSKIP("Windows tells a name too long as a missing file, and whyMissing asks POSIX's stat only");
#endif
            // 300 characters are more than the 255 bytes that common file systems allow for one
            // name.
            path = dir.filePath(QString(300, u'n'));
            break;
        case Setup::Folder: QDir(dir.path()).mkdir(QStringLiteral("x.fz4")); break;
        case Setup::Pipe:
            Q3V_NEEDS_POSIX("a named pipe");
            pipe = std::make_unique<Fifo>(path);
            QVERIFY(pipe->made());
            break;
        case Setup::Device:
            Q3V_NEEDS_POSIX("/dev/zero");
            // Reading /dev/zero never reaches an end, so this row needs a refusal by kind and not
            // by content.
            path = QStringLiteral("/dev/zero");
            break;
        case Setup::Unreadable: {
            Q3V_NEEDS_POSIX("a file's permission bits");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("abc");
            // Taking every permission away comes after the open and the write, which need them.
            // The folder is then opened up, so that the file's own bits are what stops the
            // ordinary user.
            file.setPermissions({});
            openToOthers(dir.path());
            break;
        }
        }
        QElapsedTimer clock;
        clock.start();
        FileRead read;
        // Root ignores permission bits, so this one row reads as an ordinary user. The object's
        // scope holds just the read, and the checks come after it.
        if (setup == Setup::Unreadable) {
            const AsOrdinaryUser user;
            if (!user.ok())
                QSKIP("root reads any file and could not become an ordinary user here");
            read = readFile(path, 1 << 20);
        } else {
            read = readFile(path, 1 << 20);
        }
        QCOMPARE(read.error, error);
        // A refusal hands over no bytes at all, not even a part.
        QVERIFY(read.bytes.isEmpty());
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
    }

    void everyReasonIsASentenceOfItsOwn()
    {
        QStringList seen;
        // The loop relies on the reasons standing without gaps from Missing to ReadFailed. A
        // reason declared outside that range would not be checked here.
        for (int e = int(FileReadError::Missing); e <= int(FileReadError::ReadFailed); ++e) {
            const QString text = describe(FileReadError(e));
            // The length is tested first, so front() is not called on an empty text.
            QVERIFY2(text.size() > 10 && text.front().isUpper() && text.endsWith(u'.'), qPrintable(text));
            QVERIFY2(!seen.contains(text), qPrintable(text));
            seen.append(text);
        }
        QVERIFY(describe(FileReadError::None).isEmpty());
    }
};

// The guiless main starts only a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_FileRead)
#include "tst_fileread.moc"
