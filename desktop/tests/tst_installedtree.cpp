// The tree `cmake --install` makes, as a desktop sees it: each file in its
// freedesktop place, the entries clean to the desktop's own validators, the
// MIME types recognising documents by name and by content, and the installed
// programs finding their library and running from there.
#include "editor/core/DocumentFile.h"
#include "editor/core/Version.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;

namespace {

// What became of a program that was run. The status stays -1 when it could not be started, crashed
// or ran out of time, so a check for 0 fails in those cases as well.
struct Ran
{
    int status = -1;
    QString output; // standard output and error together
};

Ran run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Ran ran;
    // Waits two minutes at most. The exit code is read after a normal exit only, as it means
    // nothing after a crash.
    if (process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit)
        ran.status = process.exitCode();
    ran.output = QString::fromUtf8(process.readAll());
    return ran;
}

// The file's lines without the empty ones. A file that cannot be opened gives an empty list, so
// the checks for a line in it fail rather than pass unnoticed.
QStringList lines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// initTestCase installs the build once into m_prefix, and the tests then look at that one tree
// without changing it. What they write themselves goes to m_work. Both folders are removed with
// the test object.
class tst_InstalledTree : public QObject
{
    Q_OBJECT

    QTemporaryDir m_prefix;
    QTemporaryDir m_work;

    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }
    // Relative to the prefix still: the result needs installed() around it to become a path on
    // disk.
    static QString data(const char *relative) { return QStringLiteral(INSTALL_DATADIR "/") + QLatin1String(relative); }

private slots:
    // Qt Test runs this before the tests and skips them all if it fails, so none of them meets a
    // half-made tree.
    void initTestCase()
    {
        QVERIFY(m_prefix.isValid() && m_work.isValid());
        const Ran install = run(QStringLiteral(CMAKE_COMMAND), {"--install", BUILD_DIR, "--prefix", m_prefix.path()});
        QVERIFY2(install.status == 0, qPrintable(install.output));
        // The install brings the XML package only; this builds from it the database files that
        // lookups use.
        const Ran update = run(QStringLiteral("update-mime-database"), {installed(data("mime"))});
        QVERIFY2(update.status == 0, qPrintable(update.output));
        // The MIME database reads these folders at its first use, which is below.
        qputenv("XDG_DATA_DIRS", (m_prefix.filePath(INSTALL_DATADIR) + QStringLiteral(":/usr/share")).toLocal8Bit());
        // A folder that is never made, so MIME types in the user's own data folder cannot change
        // the results.
        qputenv("XDG_DATA_HOME", m_work.filePath("nothing").toLocal8Bit());
    }

    void everyFileInItsPlace_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("editor") << QStringLiteral(INSTALL_BINDIR "/Q3V");
        QTest::newRow("q3vtool") << QStringLiteral(INSTALL_BINDIR "/q3vtool");
        QTest::newRow("library") << QStringLiteral(INSTALL_LIBDIR "/libRevadov.so.0");
        for (const char *name : {"Deutsch.Q3V_Lang", "English.Q3V_Lang", "Nutzerdefiniert.Q3V_Lang"})
            QTest::newRow(name) << data("q3v/") + QLatin1String(name);
        QTest::newRow("launcher") << data("applications/q3v.desktop");
        QTest::newRow("icon") << data("icons/hicolor/scalable/apps/q3v.svg");
        QTest::newRow("MIME types") << data("mime/packages/q3v.xml");
        QTest::newRow("thumbnailer") << data("thumbnailers/q3v.thumbnailer");
    }
    void everyFileInItsPlace()
    {
        QFETCH(QString, relative);
        QVERIFY2(QFileInfo(installed(relative)).isFile(), qPrintable(relative));
    }

    void launcherIsValidAndOpensBothKinds()
    {
        const QString entry = installed(data("applications/q3v.desktop"));
        const Ran validate = run(QStringLiteral("desktop-file-validate"), {entry});
        QCOMPARE(validate.status, 0);
        // The validator can print warnings and hints and still exit with 0, so the output has to
        // be empty too.
        QVERIFY2(validate.output.isEmpty(), qPrintable(validate.output));
        const QStringList keys = lines(entry);
        // These compare whole lines, so even another order of the two MIME types would fail.
        QVERIFY(keys.contains(QStringLiteral("Exec=Q3V %f")));
        QVERIFY(keys.contains(QStringLiteral("Icon=q3v")));
        QVERIFY(keys.contains(QStringLiteral("MimeType=application/x-q3v-vehicle;application/x-q3v-landscape;")));
    }

    void iconAndMimeTypesAreWellFormed()
    {
        // With --noout the parsed XML is not printed, which leaves complaints as the only output.
        const Ran lint = run(QStringLiteral("xmllint"),
                             {"--noout", installed(data("mime/packages/q3v.xml")),
                              installed(data("icons/hicolor/scalable/apps/q3v.svg"))});
        QVERIFY2(lint.status == 0 && lint.output.isEmpty(), qPrintable(lint.output));
    }

    void documentsAreRecognisedByNameAndByContent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind"); // 0 vehicle, 1 landscape, -1 not a document
        QTest::addColumn<QString>("byName");
        QTest::addColumn<QString>("byContent");
        QTest::newRow("vehicle") << "wagen.fz4" << 0 << "application/x-q3v-vehicle"
                                 << "application/x-q3v-vehicle";
        QTest::newRow("landscape") << "feld.gz4" << 1 << "application/x-q3v-landscape"
                                   << "application/x-q3v-landscape";
        QTest::newRow("vehicle without extension") << "wagen" << 0 << "application/octet-stream"
                                                   << "application/x-q3v-vehicle";
        QTest::newRow("landscape without extension") << "feld" << 1 << "application/octet-stream"
                                                     << "application/x-q3v-landscape";
        // The two ways of matching disagree here on purpose: the extension alone says vehicle,
        // while the bytes match no known type.
        QTest::newRow("other bytes, vehicle name") << "falsch.fz4" << -1 << "application/x-q3v-vehicle"
                                                   << "application/octet-stream";
    }
    void documentsAreRecognisedByNameAndByContent()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QFETCH(QString, byName);
        QFETCH(QString, byContent);
        const QString path = m_work.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind < 0) {
            // 0x1a is a control character, so the content does not pass for plain text either and
            // ends as application/octet-stream.
            file.write(QByteArray(200, '\x1a'));
        } else {
            const DocumentKind k = kind == 0 ? DocumentKind::Vehicle : DocumentKind::Landscape;
            const SizeValues sizes = kind == 0 ? SizeValues{8, 16, 8, 32} : SizeValues{0, 0, 8, 32};
            Document document{k, sizes, {}, {}};
            // Fields count from 1: six grids for a vehicle, one for a landscape, each as large as
            // fieldSize gives for these sizes.
            for (int field = 1; field <= (kind == 0 ? 6 : 1); ++field)
                document.fields.emplace_back(fieldSize(field, k, sizes).width(), fieldSize(field, k, sizes).height());
            file.write(writeDocument(document, ProgramVersion));
        }
        // Closed before the lookup, since bytes still in QFile's buffer would be missing when the
        // content is matched.
        file.close();
        QMimeDatabase mime;
        QCOMPARE(mime.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name(), byName);
        QCOMPARE(mime.mimeTypeForFile(path, QMimeDatabase::MatchContent).name(), byContent);
    }

    // The file manager's call, word for word from the installed entry, with
    // the installed q3vtool.
    void thumbnailerRunsTheInstalledTool()
    {
        const QStringList keys = lines(installed(data("thumbnailers/q3v.thumbnailer")));
        QCOMPARE(keys.value(0), QStringLiteral("[Thumbnailer Entry]"));
        QVERIFY(keys.contains(QStringLiteral("TryExec=q3vtool")));
        QVERIFY(keys.contains(QStringLiteral("MimeType=application/x-q3v-vehicle;application/x-q3v-landscape;")));
        const QString exec = QStringLiteral("Exec=q3vtool thumbnail %i %o %s");
        QVERIFY(keys.contains(exec));

        const QString out = m_work.filePath("vorschau.png");
        const QString golden = QStringLiteral(GOLDEN_DIR "/vehicle_abc.fz4");
        // mid(5) cuts off "Exec=", which leaves five words: q3vtool, thumbnail, %i, %o and %s.
        // Splitting comes before the paths are put in, so a path with a space in it stays one
        // argument.
        QStringList words = exec.mid(5).split(u' ');
        words.replaceInStrings(QStringLiteral("%i"), golden);
        words.replaceInStrings(QStringLiteral("%o"), out);
        words.replaceInStrings(QStringLiteral("%s"), QStringLiteral("128"));
        // run takes the list by reference, so it sees words after takeFirst has removed the
        // program's name: q3vtool from the installed folder gets thumbnail, the golden file, the
        // output path and 128.
        const Ran thumbnail = run(installed(QStringLiteral(INSTALL_BINDIR "/") + words.takeFirst()), words);
        QVERIFY2(thumbnail.status == 0, qPrintable(thumbnail.output));
        // A missing or unreadable picture gives a null QImage of width 0, so this also checks that
        // a PNG was written.
        QCOMPARE(QImage(out, "png").width(), 128);
    }

    // Without the build tree's RPATH: the installed editor links the installed library.
    void editorFindsItsInstalledLibrary()
    {
        const Ran ldd = run(QStringLiteral("ldd"), {installed(QStringLiteral(INSTALL_BINDIR "/Q3V"))});
        QCOMPARE(ldd.status, 0);
        // Both paths are made canonical before they are compared, because the one ldd prints may
        // go through bin/.. and the library's name may be a symbolic link.
        const QString library =
            QFileInfo(installed(QStringLiteral(INSTALL_LIBDIR "/libRevadov.so.0"))).canonicalFilePath();
        // "\tlibRevadov.so.0 => /prefix/bin/../lib/libRevadov.so.0 (0x…)"
        const QString line = ldd.output.split(u'\n').filter(QStringLiteral("libRevadov")).value(0);
        // From the line above, the first section keeps what follows "=> " and the second cuts at "
        // (", which leaves /prefix/bin/../lib/libRevadov.so.0.
        const QString found = line.section(QStringLiteral("=> "), 1).section(QStringLiteral(" ("), 0, 0);
        QVERIFY2(QFileInfo(found).canonicalFilePath() == library, qPrintable(ldd.output));
    }
};

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_InstalledTree)
#include "tst_installedtree.moc"
