// q3vtool's commands through a real process: the locale it speaks, wrong
// usage, render and import, the messages it gives, the thumbnail.
#include "editor/core/DocumentSheet.h"
#include "editor/core/Version.h"
#include "editor/tests/SheetFixture.h"
#include "tool/tests/ToolProcess.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Q3V::core;
using namespace SheetFixture;
using namespace ToolProcess;

// Starts q3vtool as a child process for each case and judges it by its exit status, its two output
// streams and the files it leaves. Where a test has a slot of the same name ending in _data, Qt
// Test calls that first to fill a table, then runs the test once per row, with QFETCH picking up
// the row's columns. The tests share the folder in m_samples, which initTestCase fills before the
// first of them. Beyond those samples a test makes its own inputs and outputs under names of its
// own, so a new test must not reuse a name another one expects to be absent.
class tst_Q3vtool : public QObject
{
    Q_OBJECT

    SampleFolder m_samples;

    // Gives a full path, for runs that set no working directory. Rows with bare names such as
    // "wagen.fz4" work because their tests pass the sample folder as the working directory.
    QString path(const QString &name) const { return m_samples.path(name); }

private slots:
    // Qt Test calls this slot by its name before the tests and skips them all if a check in it
    // fails, so no test has to ask whether the samples exist.
    void initTestCase()
    {
        QVERIFY(m_samples.dir.isValid());
        m_samples.write();
        // A pipe and, next, a folder, both with a graphic's suffix: their names look right, so a
        // command can refuse them only by what they are.
        QCOMPARE(::mkfifo(path("fifo.fz4").toLocal8Bit().constData(), 0600), 0);
        QVERIFY(QDir(m_samples.dir.path()).mkdir(QStringLiteral("ordner.fz4")));
    }

    // The rows follow the order of precedence: LC_ALL, LC_MESSAGES, LANG for the locale, then
    // LANGUAGE for the choice within it.
    void helpFollowsTheLocale_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<bool>("german");
        QTest::newRow("nothing set") << Environment{} << false;
        QTest::newRow("LANG German") << Environment{{"LANG", "de_DE.UTF-8"}} << true;
        QTest::newRow("LANG English") << Environment{{"LANG", "en_GB.UTF-8"}} << false;
        QTest::newRow("LANG Austrian German") << Environment{{"LANG", "de_AT"}} << true;
        // A Swiss locale also counts as German: what follows "de" does not matter.
        QTest::newRow("LC_MESSAGES before LANG")
            << Environment{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}} << true;
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << Environment{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}} << false;
        // LC_ALL=C means English at once, so the "de" in LANGUAGE is not looked at.
        QTest::newRow("LC_ALL=C outweighs LANGUAGE") << Environment{{"LC_ALL", "C"}, {"LANGUAGE", "de"}} << false;
        QTest::newRow("LANGUAGE before LANG") << Environment{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:en"}} << true;
        // "fr" is passed over, and "en" comes before "de", so the answer is English although LANG
        // asks for German.
        QTest::newRow("LANGUAGE: first one q3vtool has")
            << Environment{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en:de"}} << false;
        // A LANGUAGE list without a match ends in English; it does not fall back to the German of
        // LANG.
        QTest::newRow("LANGUAGE without a known one")
            << Environment{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:it"}} << false;
        QTest::newRow("POSIX") << Environment{{"LANG", "POSIX"}} << false;
    }
    void helpFollowsTheLocale()
    {
        QFETCH(Environment, environment);
        QFETCH(bool, german);
        // The helper removes the locale variables inherited from the tester's own session, so the
        // row's values are the only ones the child sees.
        const Result result = q3vtool({QStringLiteral("--help")}, environment);
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
        // Both openings are compared, one with german and one with its opposite, so a help text
        // that starts with neither fails in every row.
        QCOMPARE(result.out.startsWith(QStringLiteral("Aufruf: q3vtool BEFEHL")), german);
        QCOMPARE(result.out.startsWith(QStringLiteral("Usage: q3vtool COMMAND")), !german);
        for (const char *command : {"render", "import", "info", "thumbnail"})
            QVERIFY(result.out.contains(QLatin1String("  ") + QLatin1String(command) + u' '));
    }

    void versionIsTheProgramVersion()
    {
        const Result result = q3vtool({QStringLiteral("--version")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.out, QStringLiteral("q3vtool ") + ProgramVersion + u'\n');
    }

    // The second column is a piece of the English message, since these runs set no locale. The
    // import rows name a.png, which no test writes: they pass only if the arguments are judged
    // before the sheet is read, as an unreadable file would give status 1 instead of 2.
    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("nothing") << QStringList{} << "No command";
        QTest::newRow("unknown command") << QStringList{"paint", "wagen.fz4"} << "\"paint\"";
        QTest::newRow("unknown option") << QStringList{"render", "wagen.fz4", "--colour", "-o", "x.png"} << "colour";
        // --scale belongs to render; the row shows that an option known to one command is still
        // refused by another.
        QTest::newRow("option of another command") << QStringList{"info", "wagen.fz4", "--scale", "2"} << "scale";
        QTest::newRow("render without output") << QStringList{"render", "wagen.fz4"} << "-o";
        QTest::newRow("render without files") << QStringList{"render", "-o", "x.png"} << "No file";
        QTest::newRow("unknown time of day")
            << QStringList{"render", "wagen.fz4", "--time", "noon", "-o", "x.png"} << "\"noon\"";
        QTest::newRow("scale too large") << QStringList{"render", "wagen.fz4", "--scale", "5", "-o", "x.png"}
                                         << "1 to 4";
        QTest::newRow("scale not a number")
            << QStringList{"render", "wagen.fz4", "-s", "zwei", "-o", "x.png"} << "\"zwei\"";
        // The output exists here as an ordinary file, so it cannot serve as the folder that two
        // inputs need.
        QTest::newRow("several files into a file")
            << QStringList{"render", "wagen.fz4", "feld.gz4", "-o", "wagen.fz4"} << "folder";
        QTest::newRow("import with both ways") << QStringList{"import",  "a.png",   "--into",    "wagen.fz4", "--kind",
                                                              "vehicle", "--sizes", "8,16,8,32", "-o",        "n.fz4"}
                                               << "--into";
        QTest::newRow("import with kind alone")
            << QStringList{"import", "a.png", "--kind", "vehicle", "-o", "n.fz4"} << "--sizes";
        QTest::newRow("import, unknown kind")
            << QStringList{"import", "a.png", "--kind", "tram", "--sizes", "8,16,8,32", "-o", "n.fz4"} << "\"tram\"";
        QTest::newRow("import, three sizes")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "8,16,8", "-o", "n.fz4"} << "8,16,8";
        QTest::newRow("import, size out of range")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "8,16,8,1028", "-o", "n.fz4"}
            << "size 4 = 1028 (allowed: 32–1024)";
        // The sizes are in range for a landscape, so the suffix alone is at fault: a landscape has
        // to end in .gz4.
        QTest::newRow("import, output of the other kind")
            << QStringList{"import", "a.png", "--kind", "landscape", "--sizes", "0,0,8,32", "-o", "n.fz4"} << ".gz4";
        QTest::newRow("import, two sheets")
            << QStringList{"import", "a.png", "b.png", "--into", "wagen.fz4", "-o", "n.fz4"} << "one sheet";
        QTest::newRow("thumbnail, two arguments") << QStringList{"thumbnail", "wagen.fz4", "t.png"} << "SIZE";
        QTest::newRow("thumbnail, size 0") << QStringList{"thumbnail", "wagen.fz4", "t.png", "0"} << "\"0\"";
        QTest::newRow("info without files") << QStringList{"info", "--json"} << "No file";
        QTest::newRow("--types with --no-types")
            << QStringList{"import", "a.png", "--types", "m.png", "--no-types", "--into", "wagen.fz4", "-o", "n.fz4"}
            << "--types and --no-types exclude each other.";
        // x.png does not exist, so nothing on the disk speaks against a folder of that name; the
        // image suffix alone makes it a usage error. The next row shows that capitals make no
        // difference.
        QTest::newRow("several files into an image name")
            << QStringList{"render", "wagen.fz4", "feld.gz4", "-o", "x.png"} << "without an image suffix";
        QTest::newRow("several files into an image name in capitals")
            << QStringList{"render", "wagen.fz4", "feld.gz4", "-o", "x.JPG"} << "\"x.JPG\"";
        // Four entries, but 4 comes twice and 3 is absent, so counting the entries would not be
        // enough. The message quotes the whole value as typed.
        QTest::newRow("sizes: a number twice")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "4=40,4=12,2=20,1=8", "-o", "n.fz4"}
            << "\"4=40,4=12,2=20,1=8\"";
        QTest::newRow("sizes: both forms mixed")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "8,2=20,12,40", "-o", "n.fz4"}
            << "\"8,2=20,12,40\"";
        // Again four entries with different numbers, but 5 is no size and size 1 is left without a
        // value.
        QTest::newRow("sizes: no size 5")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "5=8,2=20,3=12,4=40", "-o", "n.fz4"}
            << "\"5=8,2=20,3=12,4=40\"";
        // Unnumbered values are taken as sizes 1, 2, 3, 4. So 144 falls on size 1, which ends at
        // 56, and 28 on size 4, which starts at 32, while 50 and 36 pass. The expected piece runs
        // from "ranges:" to the full stop, so it also proves that just these two are listed.
        QTest::newRow("sizes in the window's order without their numbers")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "144,50,36,28", "-o", "n.fz4"}
            << "ranges: size 1 = 144 (allowed: 8–56), size 4 = 28 (allowed: 32–1024).";
        // The value stands first but is reported as size 4: the message goes by the number given,
        // not by the position.
        QTest::newRow("numbered sizes out of range")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "4=1028,3=12,2=20,1=8", "-o", "n.fz4"}
            << "ranges: size 4 = 1028 (allowed: 32–1024).";
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        const Result result = q3vtool(arguments, {}, m_samples.dir.path());
        // Status 2 stands for wrong usage; a command that was understood but failed on a file ends
        // with 1.
        QCOMPARE(result.status, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(told), qPrintable(result.err));
        QVERIFY(result.err.contains(QStringLiteral("--help")));
        // This works only as long as no other test in the shared folder successfully writes x.png,
        // n.fz4 or t.png.
        QVERIFY(!QFileInfo::exists(path("x.png")) && !QFileInfo::exists(path("n.fz4"))
                && !QFileInfo::exists(path("t.png")));
    }

    // A value that holds "%1" stays as it was typed.
    void messagesAreFilledInOneStep_data()
    {
        // Chained calls of QString::arg would break these rows. If the scale's message first took
        // the value "%1" and then the limit 4, the second call would replace the lowest marker
        // left, which is the one just inserted, and give "4" as the value and "%2" as the limit.
        // All values must therefore go in with a single call.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("scale") << QStringList{"render", "wagen.fz4", "--scale", "%1", "-o", "x.png"} << 2
                               << "Invalid scale \"%1\": a whole number from 1 to 4.";
        QTest::newRow("thumbnail size") << QStringList{"thumbnail", "wagen.fz4", "t.png", "%1"} << 2
                                        << "Invalid size \"%1\": a whole number from 1 to 2048.";
        // A valid file name that does not exist, so the command line is accepted and the status is
        // 1, unlike the other rows.
        QTest::newRow("a file's name") << QStringList{"info", "%1%2.fz4"} << 1
                                       << "%1%2.fz4: the file cannot be read. The file does not exist.";
        QTest::newRow("an output's kind")
            << QStringList{"import", "a.png", "--kind", "vehicle", "--sizes", "8,20,12,40", "-o", "%1.gz4"} << 2
            << "The output \"%1.gz4\" must end in .fz4.";
    }
    void messagesAreFilledInOneStep()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, told);
        const Result result = q3vtool(arguments, {}, m_samples.dir.path());
        QCOMPARE(result.status, status);
        QVERIFY2(result.err.contains(told), qPrintable(result.err));
    }

    // The reasons are the editor's, in the locale's language.
    void reasonsInTheLocalesLanguage_data()
    {
        // Two reasons per language: fehlt.fz4 is never written, and kaputt.fz4 is the sample
        // vehicle without its last 100 bytes.
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("damaged");
        QTest::newRow("English") << Environment{} << "fehlt.fz4: the file cannot be read. The file does not exist."
                                 << "kaputt.fz4: the file is not a readable graphic. It ends before all of its "
                                    "images are complete.";
        QTest::newRow("German") << German << "fehlt.fz4: Die Datei lässt sich nicht lesen. Die Datei existiert nicht."
                                << "kaputt.fz4: Die Datei ist keine lesbare Grafik. Sie endet, bevor alle "
                                   "Bildfelder vollständig sind.";
    }
    void reasonsInTheLocalesLanguage()
    {
        QFETCH(Environment, environment);
        QFETCH(QString, missing);
        QFETCH(QString, damaged);
        // Both bad files go into one run, so the second message also shows that the first failure
        // did not end the work.
        const Result result =
            q3vtool({"render", "fehlt.fz4", "kaputt.fz4", "-o", "gründe"}, environment, m_samples.dir.path());
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(missing), qPrintable(result.err));
        QVERIFY2(result.err.contains(damaged), qPrintable(result.err));
    }

    // There is no option --zeit. The check looks for the tool's own hint in German quotation marks
    // and not for Qt's complaint, because main goes on without Qt's German texts when they cannot
    // be loaded.
    void usageErrorInGerman()
    {
        const Result result = q3vtool({QStringLiteral("render"), QStringLiteral("--zeit")}, {{"LANG", "de_DE.UTF-8"}});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(QStringLiteral("„q3vtool --help“")), qPrintable(result.err));
    }

    // Pairs each name accepted by --time with the number renderSheet takes for it, and covers both
    // ends of the scale's range, 1 and 4.
    void renderDrawsTheSheet_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("timeOfDay");
        QTest::addColumn<int>("scale");
        QTest::newRow("day") << "day" << 0 << 1;
        QTest::newRow("dusk 1, scale 2") << "dusk1" << 1 << 2;
        QTest::newRow("dusk 2") << "dusk2" << 2 << 1;
        QTest::newRow("night, scale 4") << "night" << 3 << 4;
    }
    void renderDrawsTheSheet()
    {
        QFETCH(QString, time);
        QFETCH(int, timeOfDay);
        QFETCH(int, scale);
        // The time is part of the name, so a row cannot pass on the picture of the row before.
        const QString out = path(QStringLiteral("render-%1.png").arg(time));
        const Result result = q3vtool({QStringLiteral("render"), path("wagen.fz4"), QStringLiteral("--time"), time,
                                       QStringLiteral("--scale"), QString::number(scale), QStringLiteral("-o"), out});
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
        QImage image(out, "png");
        // The expected picture is drawn in this process from the document in memory. The
        // conversion is needed because a PNG may load in another pixel format, and QImage treats
        // images of different formats as unequal.
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), renderSheet(m_samples.vehicle, qint8(timeOfDay), scale));
        // Without --types no type map may appear beside the sheet.
        QVERIFY(!QFileInfo::exists(typeMapPathFor(out)));
    }

    // The round trip is made at scale 3, and the import is not told so: it has to find the scale
    // from the sheet itself.
    void renderAndImportGiveBackTheDocument()
    {
        const QString sheet = path("rund.png");
        QCOMPARE(q3vtool({"render", path("wagen.fz4"), "--types", "--scale", "3", "-o", sheet}).status, 0);
        QVERIFY(QFileInfo::exists(path("rund.types.png")));
        // The type map beside the sheet is found by its name.
        const Result result = q3vtool({"import", sheet, "--into", path("wagen.fz4"), "-o", path("rund.fz4")});
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
        // Compared byte for byte, so what the sheet does not show must have come over from the
        // document given with --into.
        QCOMPARE(readFile(path("rund.fz4")), readFile(path("wagen.fz4")));
    }

    // Without --into there is no document to take anything from: kind and sizes come from the
    // arguments, and the pixels from the sheet and its type map.
    void importByKindAndSizes()
    {
        const QString sheet = path("feld.png");
        QCOMPARE(q3vtool({"render", path("feld.gz4"), "--types", "-o", sheet}).status, 0);
        QCOMPARE(q3vtool({"import", sheet, "--kind", "landscape", "--sizes", "0,0,16,48", "--types",
                          path("feld.types.png"), "-o", path("feld-neu.gz4")})
                     .status,
                 0);
        Document expected = m_samples.landscape;
        // A sheet carries no text, so the imported document has none, whatever the sample held.
        expected.text.clear();
        QCOMPARE(readBack(path("feld-neu.gz4"), DocumentKind::Landscape), expected);

        // Without the type map only transparency and colour are kept.
        QCOMPARE(q3vtool({"import", sheet, "--no-types", "--kind", "landscape", "--sizes", "0,0,16,48", "-o",
                          path("feld-ohne.gz4")})
                     .status,
                 0);
        // The type map still lies beside the sheet and would be found by its name; --no-types is
        // what keeps it out of this import.
        const Document plain = readBack(path("feld-ohne.gz4"), DocumentKind::Landscape);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 48; ++y) {
                const qint32 v = m_samples.landscape.fields[0][x][y];
                // The two transparency values must come back whole. Any other pixel keeps its low
                // 24 bits, the colour, and loses the type above them: 0x05102030 would come back
                // as 0x00102030.
                const bool special = v == Transparent || v == HalfTransparent;
                QCOMPARE(plain.fields[0][x][y], special ? v : qint32(quint32(v) & 0xFFFFFFu));
            }
    }

    // By number in any order (as the window lists them, size 4 first), or in the plain order 1, 2, 3, 4.
    void importTakesTheSizesByTheirNumbers_data()
    {
        // Three spellings of the same four sizes, 8, 20, 12 and 40, so one expected value serves
        // all rows.
        QTest::addColumn<QString>("sizes");
        QTest::newRow("plain order") << "8,20,12,40";
        QTest::newRow("the window's order") << "4=40,3=12,2=20,1=8";
        QTest::newRow("any order, with spaces") << "2 = 20, 4=40 ,1=8,3= 12";
    }
    void importTakesTheSizesByTheirNumbers()
    {
        QFETCH(QString, sizes);
        const QString sheet = path("nummern.png");
        QCOMPARE(q3vtool({"render", path("wagen.fz4"), "--types", "-o", sheet}).status, 0);
        const QString out = path("nummern.fz4");
        // The rows share the output's name; without this a run that wrote nothing could pass on
        // the file of the row before.
        QFile::remove(out);
        const Result result = q3vtool({"import", sheet, "--kind", "vehicle", "--sizes", sizes, "-o", out});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.err.isEmpty(), qPrintable(result.err));
        QCOMPARE(readBack(out, DocumentKind::Vehicle).sizes, VehicleSizes);
    }

    // The expected text starts with a colon because the test puts the type map's path directly
    // before it. This pins down which file the message names.
    void aRefusedTypeMapIsNamedAsTheTypeMap_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QString>("told");
        QTest::newRow("English") << Environment{} << ": The type map was refused. The type map is 10 × 10 pixels";
        QTest::newRow("German") << German << ": Die Typkarte wurde abgelehnt. Die Typkarte ist 10 × 10 Pixel";
    }
    void aRefusedTypeMapIsNamedAsTheTypeMap()
    {
        QFETCH(Environment, environment);
        QFETCH(QString, told);
        const QString sheet = path("mitkarte.png");
        // Rendered without --types and left unchanged, so the sheet itself fits and the map is the
        // only thing to refuse.
        QCOMPARE(q3vtool({"render", path("wagen.fz4"), "-o", sheet}).status, 0);
        writeFile(path("falsch.types.png"), pngOf(QImage(10, 10, QImage::Format_ARGB32)));
        const Result result = q3vtool(
            {"import", sheet, "--types", path("falsch.types.png"), "--into", path("wagen.fz4"), "-o", path("nie.fz4")},
            environment);
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(path("falsch.types.png") + told), qPrintable(result.err));
        // Blaming the sheet, or naming both files, would send the user to the wrong picture.
        QVERIFY(!result.err.contains(sheet));
        QVERIFY(!QFileInfo::exists(path("nie.fz4")));
    }

    // A refused import must leave an output that already exists as it was, so the target gets
    // known contents first and is read again after each refusal.
    void importRefusalChangesNothing()
    {
        const QString target = path("bleibt.fz4");
        writeFile(target, "alt");
        writeFile(path("klein.png"), pngOf(QImage(10, 10, QImage::Format_ARGB32)));
        const Result result = q3vtool({"import", path("klein.png"), "--into", path("wagen.fz4"), "-o", target});
        QCOMPARE(result.status, 1);
        // The message has to give both the size found and the size needed, 84 × 30 for the sample
        // vehicle at scale 1.
        QVERIFY2(result.err.contains(QStringLiteral("10 × 10")) && result.err.contains(QStringLiteral("84 × 30")),
                 qPrintable(result.err));
        QCOMPARE(readFile(target), QByteArray("alt"));

        // Opening a pipe for reading normally waits until someone writes to it. If the tool did
        // that, the helper would stop it after 60 seconds and return status -1, so the status 1
        // checked next also shows that it did not hang.
        const Result fromFifo = q3vtool({"import", path("fifo.fz4"), "--into", path("wagen.fz4"), "-o", target});
        QCOMPARE(fromFifo.status, 1);
        QVERIFY(fromFifo.err.contains(QStringLiteral("It is no ordinary file but, for example, a pipe or a device.")));
        QCOMPARE(readFile(target), QByteArray("alt"));
    }

    // Many files at once: each bad one is told, the good ones are all drawn,
    // and a FIFO among them is refused without waiting for a writer.
    void renderManyFilesReportsEachFailure()
    {
        QStringList files;
        for (int i = 0; i < 30; ++i) {
            const QString name = path(QStringLiteral("viele/wagen%1.fz4").arg(i));
            QDir().mkpath(path("viele"));
            // Each file gets a seed of its own, 100 to 129, so the pictures come from different
            // random documents.
            writeFile(
                name,
                writeDocument(randomDocument(DocumentKind::Vehicle, VehicleSizes, quint32(100 + i)), ProgramVersion));
            files << name;
        }
        const QStringList bad{path("kaputt.fz4"), path("fehlt.fz4"), path("fifo.fz4"), path("ordner.fz4")};
        const QString out = path("bogen");
        // The four bad files stand between two halves of 15 good ones, so the run must carry on
        // after failures and not just finish what came before them. The output folder does not
        // exist yet; render has to make it.
        const Result result =
            q3vtool(QStringList{"render"} + files.mid(0, 15) + bad + files.mid(15) + QStringList{"-o", out});
        QCOMPARE(result.status, 1);
        for (const QString &file : bad)
            QVERIFY2(result.err.contains(file), qPrintable(result.err));
        // One line for each bad file and nothing else: a message broken over two lines, or a
        // remark about a good file, would change the count.
        QCOMPARE(result.err.count(u'\n'), bad.size());
        // Exactly 30 files, so a refused input leaves no empty or partial picture behind.
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), files.size());
        // The suffix is added to the full name and does not replace the old one: wagen0.fz4
        // becomes wagen0.fz4.png.
        for (const QString &file : files)
            QVERIFY(QFileInfo::exists(QDir(out).filePath(QFileInfo(file).fileName() + QStringLiteral(".png"))));
    }

    void thumbnailFitsTheSize_data()
    {
        // The width decides, being the longer side. For 64 the height is 30 × 64 / 84 = 22.86, cut
        // to 22. Above that the factor is the whole part of size / 84: 1 for 128, 3 for 256 (3.05)
        // and 12 for 1024 (12.19).
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("expected");
        // The sheet is 84 × 30: reduced into 64, enlarged by whole factors beyond.
        QTest::newRow("64: reduced") << 64 << QSize(64, 22);
        QTest::newRow("128: as it is") << 128 << QSize(84, 30);
        QTest::newRow("256: three times") << 256 << QSize(252, 90);
        QTest::newRow("1024: twelve times") << 1024 << QSize(1008, 360);
    }
    void thumbnailFitsTheSize()
    {
        QFETCH(int, size);
        QFETCH(QSize, expected);
        const QString out = path(QStringLiteral("vorschau%1.png").arg(size));
        const Result result = q3vtool({"thumbnail", path("wagen.fz4"), out, QString::number(size)});
        QCOMPARE(result.status, 0);
        QCOMPARE(QImage(out, "png").size(), expected);
    }

    // A file cut short gives no thumbnail at all, not a picture of the part that could be read.
    void thumbnailOfADamagedFileFails()
    {
        const Result result = q3vtool({"thumbnail", path("kaputt.fz4"), path("nie.png"), "128"});
        QCOMPARE(result.status, 1);
        QVERIFY(!QFileInfo::exists(path("nie.png")));
    }
};

QTEST_GUILESS_MAIN(tst_Q3vtool)
#include "tst_q3vtool.moc"
