// q3vtool as a user runs it: a real process, without a display, its exit
// status, what it writes to its streams and the files it makes.
#include "editor/core/DocumentSheet.h"
#include "editor/core/Version.h"
#include "editor/tests/SheetFixture.h"
#include "tool/tests/ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Q3V::core;
using namespace SheetFixture;
using namespace ToolProcess;

namespace {

const SizeValues vehicleSizes{8, 20, 12, 40};
const SizeValues landscapeSizes{0, 0, 16, 48};

} // namespace

class tst_Q3vtool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    Document m_vehicle;
    Document m_landscape;

    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_vehicle = randomDocument(DocumentKind::Vehicle, vehicleSizes, 1);
        m_landscape = randomDocument(DocumentKind::Landscape, landscapeSizes, 2);
        writeFile(path("wagen.fz4"), writeDocument(m_vehicle, ProgramVersion));
        writeFile(path("feld.gz4"), writeDocument(m_landscape, ProgramVersion));
        // Kind told by the mark alone.
        writeFile(path("ohne-endung"), writeDocument(m_vehicle, ProgramVersion));
        QByteArray damaged = writeDocument(m_vehicle, ProgramVersion);
        damaged.chop(100);
        writeFile(path("kaputt.fz4"), damaged);
        QCOMPARE(::mkfifo(path("fifo.fz4").toLocal8Bit().constData(), 0600), 0);
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("ordner.fz4")));
    }

    void helpFollowsTheLocale_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<bool>("german");
        QTest::newRow("nothing set") << Environment{} << false;
        QTest::newRow("LANG German") << Environment{{"LANG", "de_DE.UTF-8"}} << true;
        QTest::newRow("LANG English") << Environment{{"LANG", "en_GB.UTF-8"}} << false;
        QTest::newRow("LANG Austrian German") << Environment{{"LANG", "de_AT"}} << true;
        QTest::newRow("LC_MESSAGES before LANG")
            << Environment{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_US.UTF-8"}} << true;
        QTest::newRow("LC_ALL before LC_MESSAGES")
            << Environment{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}} << false;
        QTest::newRow("LC_ALL=C outweighs LANGUAGE") << Environment{{"LC_ALL", "C"}, {"LANGUAGE", "de"}} << false;
        QTest::newRow("LANGUAGE before LANG") << Environment{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:en"}} << true;
        QTest::newRow("LANGUAGE: first one q3vtool has")
            << Environment{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en:de"}} << false;
        QTest::newRow("LANGUAGE without a known one")
            << Environment{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:it"}} << false;
        QTest::newRow("POSIX") << Environment{{"LANG", "POSIX"}} << false;
    }
    void helpFollowsTheLocale()
    {
        QFETCH(Environment, environment);
        QFETCH(bool, german);
        const Result result = q3vtool({QStringLiteral("--help")}, environment);
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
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

    void wrongUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("nothing") << QStringList{} << "No command";
        QTest::newRow("unknown command") << QStringList{"paint", "wagen.fz4"} << "\"paint\"";
        QTest::newRow("unknown option") << QStringList{"render", "wagen.fz4", "--colour", "-o", "x.png"} << "colour";
        QTest::newRow("option of another command") << QStringList{"info", "wagen.fz4", "--scale", "2"} << "scale";
        QTest::newRow("render without output") << QStringList{"render", "wagen.fz4"} << "-o";
        QTest::newRow("render without files") << QStringList{"render", "-o", "x.png"} << "No file";
        QTest::newRow("unknown time of day")
            << QStringList{"render", "wagen.fz4", "--time", "noon", "-o", "x.png"} << "\"noon\"";
        QTest::newRow("scale too large") << QStringList{"render", "wagen.fz4", "--scale", "5", "-o", "x.png"}
                                         << "1 to 4";
        QTest::newRow("scale not a number")
            << QStringList{"render", "wagen.fz4", "-s", "zwei", "-o", "x.png"} << "\"zwei\"";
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
            << "S4 32–1024";
        QTest::newRow("import, output of the other kind")
            << QStringList{"import", "a.png", "--kind", "landscape", "--sizes", "0,0,8,32", "-o", "n.fz4"} << ".gz4";
        QTest::newRow("import, two sheets")
            << QStringList{"import", "a.png", "b.png", "--into", "wagen.fz4", "-o", "n.fz4"} << "one sheet";
        QTest::newRow("thumbnail, two arguments") << QStringList{"thumbnail", "wagen.fz4", "t.png"} << "SIZE";
        QTest::newRow("thumbnail, size 0") << QStringList{"thumbnail", "wagen.fz4", "t.png", "0"} << "\"0\"";
        QTest::newRow("info without files") << QStringList{"info", "--json"} << "No file";
    }
    void wrongUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        const Result result = q3vtool(arguments, {}, m_dir.path());
        QCOMPARE(result.status, 2);
        QVERIFY(result.out.isEmpty());
        QVERIFY2(result.err.contains(told), qPrintable(result.err));
        QVERIFY(result.err.contains(QStringLiteral("--help")));
        QVERIFY(!QFileInfo::exists(path("x.png")) && !QFileInfo::exists(path("n.fz4"))
                && !QFileInfo::exists(path("t.png")));
    }

    void usageErrorInGerman()
    {
        const Result result = q3vtool({QStringLiteral("render"), QStringLiteral("--zeit")}, {{"LANG", "de_DE.UTF-8"}});
        QCOMPARE(result.status, 2);
        QVERIFY2(result.err.contains(QStringLiteral("„q3vtool --help“")), qPrintable(result.err));
    }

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
        const QString out = path(QStringLiteral("render-%1.png").arg(time));
        const Result result = q3vtool({QStringLiteral("render"), path("wagen.fz4"), QStringLiteral("--time"), time,
                                       QStringLiteral("--scale"), QString::number(scale), QStringLiteral("-o"), out});
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
        QImage image(out, "png");
        QCOMPARE(image.convertToFormat(QImage::Format_ARGB32), renderSheet(m_vehicle, qint8(timeOfDay), scale));
        QVERIFY(!QFileInfo::exists(typeMapPathFor(out)));
    }

    void renderAndImportGiveBackTheDocument()
    {
        const QString sheet = path("rund.png");
        QCOMPARE(q3vtool({"render", path("wagen.fz4"), "--types", "--scale", "3", "-o", sheet}).status, 0);
        QVERIFY(QFileInfo::exists(path("rund.types.png")));
        // The type map beside the sheet is found by its name.
        const Result result = q3vtool({"import", sheet, "--into", path("wagen.fz4"), "-o", path("rund.fz4")});
        QCOMPARE(result.status, 0);
        QVERIFY(result.err.isEmpty());
        QCOMPARE(readFile(path("rund.fz4")), readFile(path("wagen.fz4")));
    }

    void importByKindAndSizes()
    {
        const QString sheet = path("feld.png");
        QCOMPARE(q3vtool({"render", path("feld.gz4"), "--types", "-o", sheet}).status, 0);
        QCOMPARE(q3vtool({"import", sheet, "--kind", "landscape", "--sizes", "0,0,16,48", "--types",
                          path("feld.types.png"), "-o", path("feld-neu.gz4")})
                     .status,
                 0);
        Document expected = m_landscape;
        expected.text.clear();
        QCOMPARE(readBack(path("feld-neu.gz4"), DocumentKind::Landscape), expected);

        // Without the type map only transparency and colour are kept.
        QCOMPARE(q3vtool({"import", sheet, "--no-types", "--kind", "landscape", "--sizes", "0,0,16,48", "-o",
                          path("feld-ohne.gz4")})
                     .status,
                 0);
        const Document plain = readBack(path("feld-ohne.gz4"), DocumentKind::Landscape);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 48; ++y) {
                const qint32 v = m_landscape.fields[0][x][y];
                const bool special = v == Transparent || v == HalfTransparent;
                QCOMPARE(plain.fields[0][x][y], special ? v : qint32(quint32(v) & 0xFFFFFFu));
            }
    }

    void importRefusalChangesNothing()
    {
        const QString target = path("bleibt.fz4");
        writeFile(target, "alt");
        writeFile(path("klein.png"), pngOf(QImage(10, 10, QImage::Format_ARGB32)));
        const Result result = q3vtool({"import", path("klein.png"), "--into", path("wagen.fz4"), "-o", target});
        QCOMPARE(result.status, 1);
        QVERIFY2(result.err.contains(QStringLiteral("10 × 10")) && result.err.contains(QStringLiteral("84 × 30")),
                 qPrintable(result.err));
        QCOMPARE(readFile(target), QByteArray("alt"));

        const Result fromFifo = q3vtool({"import", path("fifo.fz4"), "--into", path("wagen.fz4"), "-o", target});
        QCOMPARE(fromFifo.status, 1);
        QVERIFY(fromFifo.err.contains(QStringLiteral("keine gewöhnliche Datei")));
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
            writeFile(
                name,
                writeDocument(randomDocument(DocumentKind::Vehicle, vehicleSizes, quint32(100 + i)), ProgramVersion));
            files << name;
        }
        const QStringList bad{path("kaputt.fz4"), path("fehlt.fz4"), path("fifo.fz4"), path("ordner.fz4")};
        const QString out = path("bogen");
        const Result result =
            q3vtool(QStringList{"render"} + files.mid(0, 15) + bad + files.mid(15) + QStringList{"-o", out});
        QCOMPARE(result.status, 1);
        for (const QString &file : bad)
            QVERIFY2(result.err.contains(file), qPrintable(result.err));
        QCOMPARE(result.err.count(u'\n'), bad.size());
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), files.size());
        for (const QString &file : files)
            QVERIFY(QFileInfo::exists(QDir(out).filePath(QFileInfo(file).fileName() + QStringLiteral(".png"))));
    }

    void twoInputsNeverWriteOneFile()
    {
        QDir().mkpath(path("a"));
        QFile::copy(path("wagen.fz4"), path("a/wagen.fz4"));
        const Result result = q3vtool({"render", path("wagen.fz4"), path("a/wagen.fz4"), "-o", path("gleich")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains(path("a/wagen.fz4")));
        QVERIFY(QFileInfo::exists(path("gleich/wagen.fz4.png")));
    }

    void infoAsJson()
    {
        const Result result = q3vtool({"info", "--json", path("wagen.fz4"), path("ohne-endung"), path("kaputt.fz4")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains(path("kaputt.fz4")));
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray all = json.array();
        QCOMPARE(all.size(), 3);

        QMap<QString, int> counts;
        for (const PixelGrid &grid : m_vehicle.fields)
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y) {
                    const qint32 v = grid[x][y];
                    ++counts[v == Transparent           ? QStringLiteral("transparent")
                                 : v == HalfTransparent ? QStringLiteral("half-transparent")
                                                        : QStringLiteral("0x%1")
                                                              .arg(quint32(v) >> 24, 2, 16, QLatin1Char('0'))
                                                              .toUpper()
                                                              .replace(u'X', u'x')];
                }
        for (int i = 0; i < 2; ++i) {
            const QJsonObject o = all[i].toObject();
            QCOMPARE(o["kind"].toString(), QStringLiteral("vehicle"));
            QCOMPARE(o["header"].toString(), headerText(ProgramVersion));
            QCOMPARE(o["decoded"].toBool(), true);
            QCOMPARE(o["text"].toString(), QStringLiteral("Prüfwagen"));
            const QJsonObject sizes = o["sizes"].toObject();
            QCOMPARE(sizes["size1"].toInt(), 8);
            QCOMPARE(sizes["size2"].toInt(), 20);
            QCOMPARE(sizes["size3"].toInt(), 12);
            QCOMPARE(sizes["size4"].toInt(), 40);
            const QJsonObject pixels = o["pixels"].toObject();
            QCOMPARE(pixels.size(), counts.size());
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                QCOMPARE(pixels[it.key()].toInt(), it.value());
        }
        QVERIFY(counts.contains(QStringLiteral("0x70")) && counts.contains(QStringLiteral("0x80")));
        const QJsonObject damaged = all[2].toObject();
        QCOMPARE(damaged["decoded"].toBool(), false);
        QVERIFY(
            damaged["error"].toString().contains(QStringLiteral("Sie endet, bevor alle Bildfelder vollständig sind.")));
        QVERIFY(!damaged.contains("sizes"));
    }

    void infoAsText()
    {
        const Result result = q3vtool({"info", path("feld.gz4")}, {{"LANG", "de_DE.UTF-8"}});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(QStringLiteral("  Art: Landschaft\n")), qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("  Größen: 1 = 0, 2 = 0, 3 = 16, 4 = 48\n")));
        QVERIFY(result.out.contains(QStringLiteral("  Bildfelder: alle gelesen\n")));
    }

    void thumbnailFitsTheSize_data()
    {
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

    void thumbnailOfADamagedFileFails()
    {
        const Result result = q3vtool({"thumbnail", path("kaputt.fz4"), path("nie.png"), "128"});
        QCOMPARE(result.status, 1);
        QVERIFY(!QFileInfo::exists(path("nie.png")));
    }
};

QTEST_GUILESS_MAIN(tst_Q3vtool)
#include "tst_q3vtool.moc"
