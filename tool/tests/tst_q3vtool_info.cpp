// q3vtool info through a real process: what it tells of a document as JSON
// and as text, the pixel types by name, headers and texts that carry control
// characters, and files that are no documents.
#include "editor/core/Version.h"
#include "editor/tests/SheetFixture.h"
#include "tool/tests/ToolProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;
using namespace ToolProcess;

namespace {

// Pixels of each kind as --json names them: the two special values, else the type byte.
QMap<QString, int> countsOf(const Document &document)
{
    // A key comes into being only with its first pixel, so a type the document lacks has no entry.
    // The tests rely on this when they compare the number of keys with the JSON object, which
    // leaves out zero counts too.
    QMap<QString, int> counts;
    for (const PixelGrid &grid : document.fields)
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y) {
                const qint32 v = grid[x][y];
                // The two special values carry the type byte 0x80 themselves, so they must be
                // tested before the type byte is used. The unsigned cast keeps the shift from
                // filling in sign bits for types from 0x80 up. Raising the digits to capitals also
                // raises the x, which the last step lowers again: "0xa0" becomes "0XA0", then
                // "0xA0", the spelling info writes.
                ++counts[v == Transparent           ? QStringLiteral("transparent")
                             : v == HalfTransparent ? QStringLiteral("half-transparent")
                                                    : QStringLiteral("0x%1")
                                                          .arg(quint32(v) >> 24, 2, 16, QLatin1Char('0'))
                                                          .toUpper()
                                                          .replace(u'X', u'x')];
            }
    return counts;
}

} // namespace

// Expected counts are worked out here from the document in memory, not from the tool's output, so
// that a miscount in info shows. The tests share one sample folder, filled before the first of
// them; those that need other files add them under names of their own.
class tst_Q3vtoolInfo : public QObject
{
    Q_OBJECT

    SampleFolder m_samples;

    QString path(const QString &name) const { return m_samples.path(name); }

private slots:
    // Qt Test runs this slot first and skips the tests if it fails, so they can take the sample
    // files for granted.
    void initTestCase()
    {
        QVERIFY(m_samples.dir.isValid());
        m_samples.write();
    }

    void infoAsJson()
    {
        // The order of the files matters: results come in the order of the arguments, so entries 0
        // and 1 are the same vehicle and entry 2 is the damaged one. That one alone turns the
        // status to 1.
        const Result result = q3vtool({"info", "--json", path("wagen.fz4"), path("ohne-endung"), path("kaputt.fz4")});
        QCOMPARE(result.status, 1);
        QVERIFY(result.err.contains(path("kaputt.fz4")));
        QJsonParseError error;
        // The whole of standard output is parsed, so a complaint that strayed into it from the
        // error stream would break the JSON.
        const QJsonDocument json = QJsonDocument::fromJson(result.out.toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray all = json.array();
        QCOMPARE(all.size(), 3);

        const QMap<QString, int> counts = countsOf(m_samples.vehicle);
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
            // Equal sizes together with a match for every expected key rule out surplus keys in
            // the output.
            QCOMPARE(pixels.size(), counts.size());
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                QCOMPARE(pixels[it.key()].toInt(), it.value());
        }
        // Guards the sample itself: 0x70 has no name in the editor's list, and plain 0x80 pixels
        // show that info takes only the two special values out of that type's count.
        QVERIFY(counts.contains(QStringLiteral("0x70")) && counts.contains(QStringLiteral("0x80")));
        const QJsonObject damaged = all[2].toObject();
        QCOMPARE(damaged["decoded"].toBool(), false);
        QVERIFY(damaged["error"].toString().contains(QStringLiteral("It ends before all of its images are complete.")));
        // A damaged file's object ends after its error, so sizes that were never fully read cannot
        // pass for real ones.
        QVERIFY(!damaged.contains("sizes"));
    }

    void infoAsText()
    {
        const Result result = q3vtool({"info", path("feld.gz4")}, German);
        QCOMPARE(result.status, 0);
        QVERIFY2(result.out.contains(QStringLiteral("  Art: Landschaft\n")), qPrintable(result.out));
        QVERIFY(result.out.contains(QStringLiteral("  Größen: 1 = 0, 2 = 0, 3 = 16, 4 = 48\n")));
        QVERIFY(result.out.contains(QStringLiteral("  Bildfelder: alle gelesen\n")));
    }

    // As the editor's pixel-type list names them, in its order; a type it does not list by its code.
    void infoNamesThePixelTypes_data()
    {
        QTest::addColumn<Environment>("environment");
        QTest::addColumn<QStringList>("names"); // transparent, half, 0x00, 0x51, 0x66, 0x70
        // With no locale variable set, the tool falls back to English.
        QTest::newRow("English") << Environment{}
                                 << QStringList{"Transparent",         "Semi-transparent",           "Normal",
                                                "Lamp (red at night)", "Window (neon, dusk 2 only)", "type 0x70"};
        QTest::newRow("German") << German << QStringList{"Transparent",
                                                         "Halbtransparent",
                                                         "Normal",
                                                         "Lampe (nachts rot)",
                                                         "Fenster (neon, nur Dämmerung 2)",
                                                         "Typ 0x70"};
    }
    // Looks up each type's complete line and requires the positions found to rise, which checks
    // names, counts and order at once.
    void infoNamesThePixelTypes()
    {
        QFETCH(Environment, environment);
        QFETCH(QStringList, names);
        const Result result = q3vtool({"info", path("wagen.fz4")}, environment);
        QCOMPARE(result.status, 0);
        const QMap<QString, int> counts = countsOf(m_samples.vehicle);
        const QStringList codes{"transparent", "half-transparent", "0x00", "0x51", "0x66", "0x70"};
        // Starting at -1 makes a missing line fail even in the first round, since indexOf then
        // returns -1, which is not greater.
        qsizetype previous = -1;
        for (qsizetype i = 0; i < codes.size(); ++i) {
            // info prints no line for a count of zero, so the sample must hold each of these
            // types.
            QVERIFY(counts.value(codes[i]) > 0);
            // The line breaks at both ends tie the match to a whole line, so that a count of 12 is
            // not found within 123.
            const QString line = QStringLiteral("\n    %1: %2\n").arg(names[i], QString::number(counts[codes[i]]));
            const qsizetype at = result.out.indexOf(line);
            QVERIFY2(at > previous, qPrintable(line + result.out));
            previous = at;
        }
        QVERIFY(!result.out.contains(QStringLiteral("0x51")));
    }

    // A header or a text with terminal escapes and line breaks must not make
    // lines of its own nor reach the terminal raw.
    void infoEscapesControlCharacters()
    {
        Document document = m_samples.vehicle;
        document.text = QStringLiteral("Zeile\r\n  kind: landscape\x1b[2J");
        QByteArray bytes = writeDocument(document, ProgramVersion);
        // The header is what stands before the first 0x1A. The literal is split after \x9b because
        // the digits 31 would otherwise be read as part of the escape. The backslash before u0041
        // is real text and must come out doubled, unlike the escapes info makes itself.
        bytes.replace(0, bytes.indexOf('\x1a'),
                      "Kopf\x1b]0;Titel\x07\n  kind: landscape\x9b"
                      "31m\\u0041");
        writeFile(path("steuer.fz4"), bytes);
        const Result result = q3vtool({"info", path("steuer.fz4")});
        QCOMPARE(result.status, 0);
        // Both the header and the text try to forge a kind line; only the real one may start a
        // line.
        QCOMPARE(result.out.count(QStringLiteral("\n  kind:")), 1);
        // This category holds the control characters up to U+001F and from U+007F to U+009F, but
        // not format characters such as U+202E, which therefore get a check of their own below.
        for (const QChar c : result.out)
            QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control, qPrintable(result.out));
        QVERIFY2(result.out.contains(
                     QStringLiteral("  header: Kopf\\u001b]0;Titel\\u0007\\n  kind: landscape\\u009b31m\\\\u0041\n")),
                 qPrintable(result.out));
        // The text's CR LF is shown as a single \n here, while the JSON below still has both
        // characters.
        QVERIFY(result.out.contains(QStringLiteral("  text: Zeile\\n  kind: landscape\\u001b[2J\n")));
        // A direction override would show the rest of its line reversed.
        writeFile(path(QStringLiteral("Tram") + QChar(0x202E) + QStringLiteral("gnp.fz4")), bytes);
        const Result turned =
            q3vtool({"info", path(QStringLiteral("Tram") + QChar(0x202E) + QStringLiteral("gnp.fz4"))});
        QVERIFY2(turned.out.contains(QStringLiteral("Tram\\u202egnp.fz4")), qPrintable(turned.out));

        // JSON keeps the texts as they are: it escapes them itself.
        const Result json = q3vtool({"info", "--json", path("steuer.fz4")});
        const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).array().first().toObject();
        QCOMPARE(object["header"].toString(),
                 QStringLiteral("Kopf\x1b]0;Titel\x07\n  kind: landscape") + QChar(0x9b)
                     + QStringLiteral("31m\\u0041"));
        QCOMPARE(object["text"].toString(), document.text);
    }

    // A PNG has a 0x1A at byte 7: its first bytes are no header.
    void infoRefusesAFileThatIsNoDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The suffix .fz4 settles the kind, so the content is read as a vehicle and fails on its
        // sizes; with .png neither name nor content gives a kind.
        QTest::newRow("by name a vehicle")
            << "bild.fz4"
            << "bild.fz4: the file is not a readable graphic. Its sizes lie outside the ranges allowed.";
        QTest::newRow("of no kind") << "bild.png"
                                    << "bild.png: neither its name (.fz4, .gz4) nor its content shows a Zoom4 graphic.";
    }
    void infoRefusesAFileThatIsNoDocument()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        writeFile(path(name), pngOf(QImage(4, 4, QImage::Format_ARGB32)));
        for (const bool json : {false, true}) {
            // The sample folder is the working directory, so the bare file name is enough.
            const Result result = q3vtool(json ? QStringList{"info", "--json", name} : QStringList{"info", name}, {},
                                          m_samples.dir.path());
            QCOMPARE(result.status, 1);
            QVERIFY2(result.err.contains(reason), qPrintable(result.err));
            // The signature holds the letters PNG before its 0x1A, so they would appear if those
            // bytes were taken for a header. The search heeds case, so the name bild.png does not
            // match.
            QVERIFY2(!result.out.contains(QStringLiteral("PNG")), qPrintable(result.out));
            QVERIFY(!result.out.contains(QStringLiteral("header")));
        }
    }
};

QTEST_GUILESS_MAIN(tst_Q3vtoolInfo)
#include "tst_q3vtool_info.moc"
