// The one way a whole file is written, and its rules for the user's files and
// the program's own, in one table: what stands at the name, and what is there after.
#include "editor/core/FileWrite.h"
#include "editor/tests/FileSystemFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Q3V::core;
using namespace Q3VTest;

namespace {

// What stands at the name before the write.
enum class Before { Nothing, File, LinkToFile, DanglingLink, Pipe, Folder, FileInClosedFolder };
// What the write leaves: the new bytes where the name leads, the old ones, or no file.
enum class After { Written, WrittenThroughLink, LinkKept, Kept, NoFile };

// The two contents differ in length as well, 9 bytes against 26, so a write that stops halfway or
// leaves an old tail matches neither.
const QByteArray Old = "old bytes";
const QByteArray New = "the new bytes, all of them";

// A file that cannot be opened gives an empty array, which equals neither Old nor New, so a lost
// file fails the comparison. Opening follows links, so for a link this is the content of its
// target.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The enums travel through the table as QVariant values, which needs them registered, and at
// global scope.
Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(After)
Q_DECLARE_METATYPE(WriteFor)

class tst_FileWrite : public QObject
{
    Q_OBJECT

private slots:
    // Each state of the name appears once for the user and once for the program, because the two
    // differ: a link is written through for the user and left alone for the program.
    void theRulesOfAWholeFile_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<WriteFor>("whom");
        QTest::addColumn<After>("after");
        QTest::addColumn<bool>("notReplaced");
        // The flag defaults to false, so only rows that expect notReplaced have to say so.
        const auto row = [](const char *name, Before before, WriteFor whom, After after, bool notReplaced = false) {
            QTest::newRow(name) << before << whom << after << notReplaced;
        };
        row("a new file for the user", Before::Nothing, WriteFor::User, After::Written);
        row("a new file for the program", Before::Nothing, WriteFor::Program, After::Written);
        row("a file for the user", Before::File, WriteFor::User, After::Written);
        row("a file for the program", Before::File, WriteFor::Program, After::Written);
        row("a link to a file, for the user: its file", Before::LinkToFile, WriteFor::User, After::WrittenThroughLink);
        row("a link to a file, for the program", Before::LinkToFile, WriteFor::Program, After::LinkKept);
        // Both callers are refused here, but only the user's failure carries notReplaced. The pipe
        // rows below follow the same pattern, while a folder sets the flag for neither.
        row("a link to nowhere, for the user", Before::DanglingLink, WriteFor::User, After::NoFile, true);
        row("a link to nowhere, for the program", Before::DanglingLink, WriteFor::Program, After::NoFile);
        row("a pipe, for the user", Before::Pipe, WriteFor::User, After::NoFile, true);
        row("a pipe, for the program", Before::Pipe, WriteFor::Program, After::NoFile);
        row("a folder, for the user", Before::Folder, WriteFor::User, After::NoFile);
        row("a folder, for the program", Before::Folder, WriteFor::Program, After::NoFile);
        // No new file can be made beside the old one here. The user's write goes into the existing
        // file instead, while the program's write fails and keeps the old bytes.
        row("a folder that takes no new file, for the user: in place", Before::FileInClosedFolder, WriteFor::User,
            After::Written);
        row("a folder that takes no new file, for the program", Before::FileInClosedFolder, WriteFor::Program,
            After::Kept);
    }
    void theRulesOfAWholeFile()
    {
        QFETCH(Before, before);
        QFETCH(WriteFor, whom);
        QFETCH(After, after);
        QFETCH(bool, notReplaced);
        QTemporaryDir dir;
        // The name gets a folder to itself and the link target stays outside it, so anything else
        // found in this folder at the end was left by the write.
        const QString folder = dir.filePath(QStringLiteral("ordner"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Tram.fz4");
        const QString target = dir.filePath(QStringLiteral("Ziel.fz4"));
        // Opening alone is not enough: the helper succeeds only if all bytes were accepted.
        const auto write = [](const QString &name, const QByteArray &bytes) {
            QFile file(name);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        switch (before) {
        case Before::Nothing: break;
        case Before::File:
        // Both states start from the same old file; the folder is closed further down, once the
        // file is in it.
        case Before::FileInClosedFolder: QVERIFY(write(path, Old)); break;
        case Before::LinkToFile:
            Q3V_NEEDS_POSIX("a symbolic link");
            QVERIFY(write(target, Old) && QFile::link(target, path));
            break;
        case Before::DanglingLink:
            Q3V_NEEDS_POSIX("a symbolic link");
            // The target is deliberately not written, which makes the link lead nowhere.
            QVERIFY(QFile::link(target, path));
            break;
        case Before::Pipe:
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
            QSKIP("no pipes here");
#endif
            break;
        case Before::Folder: QVERIFY(QDir().mkdir(path)); break;
        }
        // An empty optional means the write succeeded.
        std::optional<WriteFailure> failure;
        if (before == Before::FileInClosedFolder) {
            openToOthers(dir.path());
            // All modes are set before the change of user, since only the owner or root may change
            // them. The file becomes 0606 and its folder 0505: others can write the file, but can
            // add or rename nothing beside it.
            QVERIFY(QFile::setPermissions(path,
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                              | QFileDevice::WriteOther));
            QVERIFY(QFile::setPermissions(folder,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                              | QFileDevice::ExeOther));
            const AsOrdinaryUser ordinary;
            if (!ordinary.ok())
                QSKIP("root writes into any folder");
            failure = writeWholeFile(path, New, whom);
        } else {
            failure = writeWholeFile(path, New, whom);
        }
        // Gives the folder its write permission back, without which an ordinary user's
        // QTemporaryDir could not delete the file inside. For the other rows it does no harm.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        // Success is expected for exactly two outcomes. LinkKept, Kept and NoFile all demand a
        // failure.
        QCOMPARE(!failure, after == After::Written || after == After::WrittenThroughLink);
        if (failure) {
            // The failure names the path that was asked for, also when that is a link. None of the
            // failing rows may report an in-place write.
            QCOMPARE(failure->path, path);
            QCOMPARE(failure->notReplaced, notReplaced);
            QVERIFY(!failure->inPlace);
        }
        const QFileInfo there(path);
        switch (after) {
        case After::Written: QCOMPARE(contentOf(path), New); break;
        case After::WrittenThroughLink:
            // Reading through the name would give New even if the link had been replaced by a
            // file. So the link itself is checked, and the content is read at the target.
            QVERIFY(there.isSymLink());
            QCOMPARE(contentOf(target), New);
            break;
        case After::LinkKept:
            QVERIFY(there.isSymLink());
            QCOMPARE(contentOf(target), Old); // never written through
            break;
        case After::Kept: QCOMPARE(contentOf(path), Old); break;
        case After::NoFile:
            QVERIFY(!QFileInfo::exists(target)); // no link followed to write a new file
            // Serves three states: a pipe and a folder are no regular files, and a dangling link
            // is still a link.
            QVERIFY(!there.isFile() || there.isSymLink());
            break;
        }
        // Nothing is left beside it.
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        // The name itself may stay. System makes the listing include pipes and broken links; a
        // folder of that name is not listed, and then nothing is removed here.
        left.removeAll(QStringLiteral("Tram.fz4"));
        QCOMPARE(left, QStringList());
    }

    void aPngFileHoldsTheImageOrTheOldFileStays()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Bogen.png"));
        QImage image(3, 2, QImage::Format_ARGB32);
        image.fill(qRgba(10, 20, 30, 255));
        // One half-transparent pixel in the last corner shows whether alpha and position survive:
        // 128 must come back at column 2, row 1.
        image.setPixel(2, 1, qRgba(0, 0, 0, 128));
        QCOMPARE(writeWholePng(path, image), std::nullopt);
        // The loader may choose another pixel format, and images of different formats do not
        // compare equal, so the loaded one is converted first.
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), image);

        // An image that cannot be encoded leaves the file that stands there.
        const std::optional<WriteFailure> failure = writeWholePng(path, QImage());
        QVERIFY(failure);
        QCOMPARE(failure->path, path);
        // The null image is reported as a short write, not as a path that could not be replaced,
        // and the first image can still be read back.
        QVERIFY(failure->shortWrite);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_ARGB32), image);
    }
};

// QImage works without a GUI application, so the guiless main is enough even for the PNG test.
QTEST_GUILESS_MAIN(tst_FileWrite)
#include "tst_filewrite.moc"
