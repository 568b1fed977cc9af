// What q3vtool writes, through a real process: never over one of its inputs,
// never in place of something that is not a regular file, never two outputs
// of one call to one file, and a write that fails tells why. Names that are
// not valid UTF-8 are opened as the system gave them.
#include "editor/core/Version.h"
#include "editor/tests/FileSystemFixture.h"
#include "tool/tests/ToolProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Q3V::core;
using namespace ToolProcess;

namespace {

// Every file under a folder with its bytes, and every other thing by its kind.
QMap<QString, QByteArray> contents(const QString &folder)
{
    // Tests take this map before and after a run and compare the two. Keys are paths relative to
    // the folder, as in "viele/zwei.fz4.png".
    QMap<QString, QByteArray> all;
    QDir dir(folder);
    // QDir::System is needed to list pipes and device nodes at all.
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        // Links are asked for first, since isDir and isFile follow them and would describe the
        // target. What is neither folder nor regular file is only noted and never opened: reading
        // a pipe that nobody writes to would wait for ever.
        if (entry.isSymLink())
            all[entry.fileName()] = "link to " + entry.symLinkTarget().toUtf8();
        else if (entry.isDir())
            for (auto [name, bytes] : contents(entry.filePath()).asKeyValueRange())
                all[entry.fileName() + u'/' + name] = bytes;
        else if (entry.isFile())
            all[entry.fileName()] = readFile(entry.filePath());
        else
            all[entry.fileName()] = "special";
    }
    return all;
}

// A shell runs q3vtool, so that an argument can hold bytes that are no UTF-8:
// $'…' would be bash, printf is POSIX.
Result q3vtoolWithBytes(const QString &script, const QString &folder)
{
    // After -c and the script, the shell takes the next argument as $0, so scripts call the tool
    // as "$0" and need not quote its path.
    return q3vtool(Run{{QStringLiteral("-c"), script, QStringLiteral(Q3VTOOL)}, {}, folder, {}, "/bin/sh"});
}

} // namespace

class tst_Q3vtoolOutputs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A copy of q3vtool where every user reaches it.
    const QString m_tool = path(QStringLiteral("q3vtool"));

    // A fresh folder of its own for each test, with one document in it.
    QString fresh(const QString &name)
    {
        // Callers put a prefix of their own before the row's tag, so no two rows work in the same
        // folder and a leftover of one cannot influence another.
        const QString folder = path(name);
        // QVERIFY returns without a value and so cannot stand in a function that returns a
        // QString; qFatal ends the whole run instead.
        if (!QDir().mkpath(folder))
            qFatal("cannot make %s", qPrintable(folder));
        writeFile(folder + QStringLiteral("/wagen.fz4"), m_document);
        return folder;
    }

    // The bytes of the one vehicle that is written wherever a test needs a valid document.
    // initTestCase fills it, so fresh must not be called before.
    QByteArray m_document;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The ordinary user that some rows run q3vtool as must reach the files.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::Permissions(0x7755)));
        // So must the program: a build under a folder of the user's own (/root) is out of its reach.
        QVERIFY(QFile::copy(QStringLiteral(Q3VTOOL), m_tool));
        QVERIFY(QFile::setPermissions(m_tool, QFile::Permissions(0x7755)));
        Document document{DocumentKind::Vehicle, VehicleSizes, QStringLiteral("Prüfwagen"), {}};
        for (int field = 1; field <= 6; ++field) {
            const QSize size = fieldSize(field, DocumentKind::Vehicle, VehicleSizes);
            document.fields.emplace_back(size.width(), size.height(), qint32(0x51123456));
        }
        m_document = writeDocument(document, ProgramVersion);
    }

    void noOutputIsAnInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Output and input are given as the message must quote them, in the spelling of the
        // command line and not as resolved paths.
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("input");
        QTest::newRow("render") << QStringList{"render", "wagen.fz4", "-o", "wagen.fz4"} << "wagen.fz4"
                                << "wagen.fz4";
        QTest::newRow("thumbnail") << QStringList{"thumbnail", "wagen.fz4", "wagen.fz4", "64"} << "wagen.fz4"
                                   << "wagen.fz4";
        // The link leads to wagen.fz4, so writing through it would destroy the document being
        // rendered.
        QTest::newRow("through a link") << QStringList{"render", "wagen.fz4", "-o", "link.png"} << "link.png"
                                        << "wagen.fz4";
        // Two directory entries of one file: resolving the paths gives two different names, so
        // only the identity of the file itself shows that they are the same.
        QTest::newRow("a hard link") << QStringList{"render", "wagen.fz4", "-o", "hart.png"} << "hart.png"
                                     << "wagen.fz4";
        QTest::newRow("another spelling")
            << QStringList{"render", "sub/../wagen.fz4", "-o", "./wagen.fz4"} << "./wagen.fz4"
            << "sub/../wagen.fz4";
        // The sheet b.png would harm nothing. It is the type map, whose name b.types.png is
        // derived from it, that would hit the input.
        QTest::newRow("the type map over an input")
            << QStringList{"render", "b.types.png", "--types", "-o", "b.png"} << "b.types.png"
            << "b.types.png";
        QTest::newRow("import over --into")
            << QStringList{"import", "bogen.png", "--into", "wagen.fz4", "-o", "wagen.fz4"} << "wagen.fz4"
            << "wagen.fz4";
        // bogen.fz4 is a PNG under a document's name, so that the sheet read and the document
        // written can be the same file. With no --into, kind and sizes have to be given.
        QTest::newRow("import over the sheet")
            << QStringList{"import", "bogen.fz4", "--kind", "vehicle", "--sizes", "8,20,12,40", "-o", "bogen.fz4"}
            << "bogen.fz4"
            << "bogen.fz4";
    }
    void noOutputIsAnInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, input);
        const QString folder = fresh(QStringLiteral("eingabe-") + QTest::currentDataTag());
        // The folder has to exist: the system resolves sub/../wagen.fz4 step by step and fails if
        // there is no sub.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
        // The target of the link is relative and is looked up from the link's own folder.
        QVERIFY(QFile::link(QStringLiteral("wagen.fz4"), folder + QStringLiteral("/link.png")));
        // The system call is used because QFile::link makes symbolic links on Unix.
        QCOMPARE(::link(QFile::encodeName(folder + QStringLiteral("/wagen.fz4")).constData(),
                        QFile::encodeName(folder + QStringLiteral("/hart.png")).constData()),
                 0);
        QVERIFY(QFile::copy(folder + QStringLiteral("/wagen.fz4"), folder + QStringLiteral("/b.types.png")));
        // The sheet for the import rows is made by the tool itself; its copy under the name
        // bogen.fz4 serves the last row.
        QCOMPARE(q3vtool({"render", "wagen.fz4", "-o", "bogen.png"}, {}, folder).status, 0);
        QVERIFY(QFile::copy(folder + QStringLiteral("/bogen.png"), folder + QStringLiteral("/bogen.fz4")));
        const QMap<QString, QByteArray> before = contents(folder);

        const Result result = q3vtool(arguments, {}, folder);
        // A refused call ends with 2, while reading or writing that fails ends with 1, as in
        // aFailedWriteTellsWhy.
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(QStringLiteral("The output \"%1\" is the input \"%2\"").arg(output, input)),
                 qPrintable(result.err));
        QCOMPARE(contents(folder), before);
    }

    // A pipe, a device, a folder or a link to one stays what it is.
    void anOutputThatIsNoRegularFileIsNotReplaced_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::newRow("render to a pipe") << QStringList{"render", "wagen.fz4", "-o", "pipe.png"} << "pipe.png";
        // karte.png itself is free; the pipe lies only where its type map would go, so both places
        // must be checked before the sheet is written.
        QTest::newRow("its type map to a pipe")
            << QStringList{"render", "wagen.fz4", "--types", "-o", "karte.png"} << "karte.types.png";
        QTest::newRow("thumbnail to a device") << QStringList{"thumbnail", "wagen.fz4", "null", "64"} << "null";
        // The message names the link as given and not the pipe it leads to.
        QTest::newRow("thumbnail through a link to a pipe")
            << QStringList{"thumbnail", "wagen.fz4", "zurpipe.png", "64"} << "zurpipe.png";
        QTest::newRow("thumbnail to a folder") << QStringList{"thumbnail", "wagen.fz4", "ordner", "64"} << "ordner";
        QTest::newRow("import to a pipe")
            << QStringList{"import", "bogen.png", "--into", "wagen.fz4", "-o", "pipe.fz4"} << "pipe.fz4";
        // The output for wagen.fz4 would be an ordinary new file, but one bad target stops the
        // whole call: viele/wagen.fz4.png must not appear either.
        QTest::newRow("one of several files to a pipe")
            << QStringList{"render", "wagen.fz4", "zwei.fz4", "-o", "viele"} << "viele/zwei.fz4.png";
    }
    void anOutputThatIsNoRegularFileIsNotReplaced()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        const QString folder = fresh(QStringLiteral("keine-datei-") + QTest::currentDataTag());
        QCOMPARE(q3vtool({"render", "wagen.fz4", "-o", "bogen.png"}, {}, folder).status, 0);
        QVERIFY(QFile::copy(folder + QStringLiteral("/wagen.fz4"), folder + QStringLiteral("/zwei.fz4")));
        QVERIFY(QDir(folder).mkpath(QStringLiteral("ordner")) && QDir(folder).mkpath(QStringLiteral("viele")));
        // Made for every row, whichever one it uses. Nothing reads from these pipes, so a tool
        // that opened one for writing would hang instead of refusing it.
        for (const char *pipe : {"pipe.png", "karte.types.png", "pipe.fz4", "viele/zwei.fz4.png"})
            QCOMPARE(::mkfifo(QFile::encodeName(folder + u'/' + QLatin1String(pipe)).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("pipe.png"), folder + QStringLiteral("/zurpipe.png")));
        // A device node of its own: the tool must not get to replace the system's.
        const bool device =
            ::mknod(QFile::encodeName(folder + QStringLiteral("/null")).constData(), S_IFCHR | 0666, makedev(1, 3))
            == 0;
        // Only the row that writes to the device depends on the node; the others run without root
        // as well.
        if (output == u"null" && !device)
            QSKIP("only root makes a device node");
        const QMap<QString, QByteArray> before = contents(folder);

        const Result result = q3vtool(arguments, {}, folder);
        QCOMPARE(result.status, 2);
        // The same wording for pipe, device, folder and link, so the rows need to give only the
        // name.
        QVERIFY2(result.err.contains(QStringLiteral("The output \"%1\" is no regular file").arg(output)),
                 qPrintable(result.err));
        QCOMPARE(contents(folder), before);
    }

    void twoOutputsOfOneCallNeverMeet_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        // With --types, c gives aus/c.png and aus/c.types.png, and c.types gives aus/c.types.png
        // as its sheet: two different inputs meet at one name.
        QTest::newRow("a sheet and another's type map")
            << QStringList{"render", "c", "c.types", "--types", "-o", "aus"}
            << "Two outputs of this call, from \"c\" and from \"c.types\", would go to \"aus/c.types.png\"";
        // Outputs keep only the file name of an input, so the folder a/ is lost and both become
        // wagen.fz4.png.
        QTest::newRow("two files of one name")
            << QStringList{"render", "wagen.fz4", "a/wagen.fz4", "-o", "aus"}
            << "from \"wagen.fz4\" and from \"a/wagen.fz4\", would go to \"aus/wagen.fz4.png\"";
    }
    void twoOutputsOfOneCallNeverMeet()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        const QString folder = fresh(QStringLiteral("zwei-") + QTest::currentDataTag());
        QVERIFY(QDir(folder).mkdir(QStringLiteral("a")));
        // Made for both rows. c and c.types carry no extension of a document, so their kind has to
        // be found from the content.
        for (const char *name : {"c", "c.types", "a/wagen.fz4"})
            writeFile(folder + u'/' + QLatin1String(name), m_document);
        const QMap<QString, QByteArray> before = contents(folder);

        const Result result = q3vtool(arguments, {}, folder);
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(told), qPrintable(result.err));
        // Not even the folder is made.
        QCOMPARE(contents(folder), before);
    }

    void aFailedWriteTellsWhy_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("limit"); // bytes a file may take, 0: as ever
        QTest::addColumn<bool>("asUser"); // as an ordinary user, root permits anything
        QTest::addColumn<bool>("noInodes"); // the folder voll/ on a file system whose inode table is full
        QTest::newRow("no folder") << QStringList{"render", "wagen.fz4", "-o", "fehlt/bogen.png"} << "fehlt/bogen.png"
                                   << "The folder does not exist." << 0 << false << false;
        QTest::newRow("no space for a PNG")
            << QStringList{"thumbnail", "wagen.fz4", "alt.png", "1024"} << "alt.png"
            << "There is not enough disk space or other system resources." << 256 << false << false;
        QTest::newRow("no space for a document")
            << QStringList{"import", "bogen.png", "--into", "wagen.fz4", "-o", "alt.fz4"} << "alt.fz4"
            << "There is not enough disk space or other system resources." << 256 << false << false;
        QTest::newRow("a write-protected folder")
            << QStringList{"render", "wagen.fz4", "-o", "geschützt/bogen.png"} << "geschützt/bogen.png"
            << "Its folder is write-protected." << 0 << true << false;
        QTest::newRow("a write-protected file")
            << QStringList{"render", "wagen.fz4", "-o", "nurlesen.png"} << "nurlesen.png"
            << "It is write-protected." << 0 << true << false;
        QTest::newRow("a full inode table")
            << QStringList{"render", "wagen.fz4", "-o", "voll/bogen.png"} << "voll/bogen.png"
            << "There is not enough disk space or other system resources." << 0 << false << true;
    }
    void aFailedWriteTellsWhy()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        QFETCH(int, limit);
        QFETCH(bool, asUser);
        QFETCH(bool, noInodes);
        if (noInodes && !Q3VTest::canMountFileSystems())
            QSKIP("no file system of its own can be mounted here: only root can, and not in a chroot");
        const QString folder = fresh(QStringLiteral("grund-") + QTest::currentDataTag());
        QCOMPARE(q3vtool({"render", "wagen.fz4", "-o", "bogen.png"}, {}, folder).status, 0);
        writeFile(folder + QStringLiteral("/alt.png"), "alt");
        writeFile(folder + QStringLiteral("/alt.fz4"), "alt");
        writeFile(folder + QStringLiteral("/nurlesen.png"), "alt");
        QVERIFY(QDir(folder).mkdir(QStringLiteral("geschützt")));
        QVERIFY(QDir(folder).mkdir(QStringLiteral("voll")));
        // Open to the ordinary user but for the two things that are not.
        const auto mode = [&](const char *name, QFile::Permissions permissions) {
            QVERIFY(QFile::setPermissions(folder + u'/' + QString::fromUtf8(name), permissions));
        };
        constexpr QFile::Permissions all{0x7777};
        mode("", all);
        mode("geschützt", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        mode("nurlesen.png", QFile::ReadOwner | QFile::ReadOther);
        const QMap<QString, QByteArray> before = contents(folder);

        Run run{arguments, {}, folder, {}, asUser ? m_tool : QStringLiteral(Q3VTOOL)};
        const QByteArray full = QFile::encodeName(folder + QStringLiteral("/voll"));
        run.inChild = [limit, asUser, noInodes, full] {
            if (noInodes && !Q3VTest::mountFullInodeTable(full.constData()))
                ::_exit(125);
            if (limit > 0) {
                const rlimit bytes{rlim_t(limit), rlim_t(limit)};
                ::setrlimit(RLIMIT_FSIZE, &bytes);
            }
            // Within the child alone, so the test itself stays root.
            if (asUser && ::geteuid() == 0
                && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(125);
        };
        const Result result = q3vtool(run);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("%1: the file cannot be written. %2").arg(output, reason)),
                 qPrintable(result.err));
        // The old file stays, and no half-written one is left beside it.
        QCOMPARE(contents(folder), before);
    }

    // A folder whose name reads like an image is a folder all the same.
    void severalFilesGoIntoAFolderOfAnyName()
    {
        const QString folder = fresh(QStringLiteral("ordnername"));
        writeFile(folder + QStringLiteral("/zwei.fz4"), m_document);
        // An existing folder here, whereas "bilder" in the second call does not exist and has to
        // be made by the tool.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("bilder.png")));
        QCOMPARE(q3vtool({"render", "wagen.fz4", "zwei.fz4", "-o", "bilder.png"}, {}, folder).status, 0);
        // entryList sorts by name, so the expected order is fixed.
        QCOMPARE(QDir(folder + QStringLiteral("/bilder.png")).entryList(QDir::Files),
                 QStringList({"wagen.fz4.png", "zwei.fz4.png"}));
        QCOMPARE(q3vtool({"render", "wagen.fz4", "zwei.fz4", "-o", "bilder"}, {}, folder).status, 0);
        QCOMPARE(QDir(folder + QStringLiteral("/bilder")).entryList(QDir::Files).size(), 2);
    }

    // Latin-1 names, as an old archive unpacked leaves them: 0xE4 is "ä".
    void namesThatAreNoUtf8AreOpenedAsGiven()
    {
        const QString folder = fresh(QStringLiteral("namen"));
        // Paths with the byte 0xE4 are put together as raw bytes and handed to system calls, as a
        // QString cannot carry that byte through to a file name.
        const QByteArray native = QFile::encodeName(folder);
        // Qt cannot name them, so the temporary folder could not remove them either.
        const auto removeAll = qScopeGuard([&] {
            for (const char *name : {"/w\xe4.fz4", "/d\xe4/zwei.fz4.png", "/d\xe4/w\xef\xbf\xbd.fz4.png"})
                ::unlink((native + name).constData());
            ::rmdir((native + "/d\xe4").constData());
        });
        writeFile(folder + QStringLiteral("/zwei.fz4"), m_document);
        // O_EXCL makes the call fail if the name exists already, so the file is sure to be the one
        // written here.
        const int file = ::open((native + "/w\xe4.fz4").constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(file >= 0);
        QCOMPARE(::write(file, m_document.constData(), std::size_t(m_document.size())), m_document.size());
        ::close(file);
        QCOMPARE(::mkdir((native + "/d\xe4").constData(), 0755), 0);
        // 0xE4 followed by a full stop is no valid UTF-8, so decoding puts U+FFFD in its place.
        // This is the name as shown, not one that opens the file.
        const QString shown = QStringLiteral("w\uFFFD.fz4");

        // Octal 344 is 3 * 64 + 4 * 8 + 4 = 228, or 0xE4. With exec the tool takes the shell's
        // place and its exit status arrives unchanged.
        const Result info = q3vtoolWithBytes(QStringLiteral("exec \"$0\" info \"$(printf 'w\\344.fz4')\""), folder);
        QCOMPARE(info.status, 0);
        QVERIFY2(info.out.startsWith(shown + QStringLiteral("\n  kind: vehicle\n")), qPrintable(info.out + info.err));

        // Into a folder of such a name: through its handle, under the names made from the inputs.
        const Result render = q3vtoolWithBytes(QStringLiteral("\"$0\" render \"$(printf 'w\\344.fz4')\" zwei.fz4 -o "
                                                              "\"$(printf 'd\\344')\" && ls \"$(printf 'd\\344')\""),
                                               folder);
        // ls runs only if render succeeded, so the status covers both.
        QCOMPARE(render.status, 0);
        // The sheet's name comes from the decoded input name and so holds a real U+FFFD, while the
        // folder keeps its raw byte.
        QCOMPARE(render.out, shown + QStringLiteral(".png\nzwei.fz4.png\n"));

        // An output cannot be written under such a name: Qt would write another.
        const QMap<QString, QByteArray> before = contents(folder);
        // A file, a file beyond a folder of such a name, a folder to be made.
        for (const char *rest : {"-o \"$(printf 'o\\344.png')\"", "-o \"$(printf 'd\\344/../o\\344.png')\"",
                                 "zwei.fz4 -o \"$(printf 'neu\\344')\""}) {
            // The input has the Latin-1 name too, which info and render have just accepted, so the
            // refusal can only be about the output. In the last case the second input makes the -o
            // name a folder.
            const QString script =
                QStringLiteral("exec \"$0\" render \"$(printf 'w\\344.fz4')\" ") + QLatin1String(rest);
            const Result refused = q3vtoolWithBytes(script, folder);
            QCOMPARE(refused.status, 2);
            QVERIFY2(refused.err.contains(QStringLiteral("is not valid UTF-8")), qPrintable(script + refused.err));
        }
        QCOMPARE(contents(folder), before);
    }
};

QTEST_GUILESS_MAIN(tst_Q3vtoolOutputs)
#include "tst_q3vtool_outputs.moc"
