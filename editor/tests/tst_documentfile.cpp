/*
 * Checks how vehicle and landscape documents become file bytes and come back, against two stored
 * files and against documents built in memory. Most tests send a document through writeDocument,
 * often damage or replace bytes at fixed offsets, and judge the error and document that
 * readDocument returns. Those offsets rest on the layout the writer gives the examples: a header
 * text of 43 bytes, marks, then sizes and text, then one 4-byte word for each pixel. A change to
 * the layout or to the example texts therefore moves the offsets in several tests. The last tests
 * cover file names alone: which kind a name stands for, and when an extension is added.
 */
#include "editor/core/DocumentFile.h"
#include "editor/core/Version.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace Q3V::core;
using Revadov::core::HalfTransparent;
using Revadov::core::Transparent;

// addColumn and QFETCH carry values through Qt's meta-type system, so the enums used as test
// columns are declared to it. The macro has to stand outside any namespace and before the first
// use.
Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(DocumentError)

namespace {

// Reads a stored file from the folder that the build passes in as GOLDEN_DIR, a string literal
// joined to the slash at compile time. A file that cannot be opened stops the whole program, so no
// test goes on with empty bytes.
QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(GOLDEN_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// Builds a document with all its fields Transparent, in the sizes fieldSize gives. Fields are
// numbered from 1 but stored from 0, so field 2 is document.fields[1]. The sizes are listed from
// size 1 to size 4.
Document newDocument(DocumentKind kind, SizeValues sizes, const QString &text)
{
    Document document{kind, sizes, text, {}};
    const int count = kind == DocumentKind::Vehicle ? 6 : 1;
    for (int field = 1; field <= count; ++field) {
        const QSize size = fieldSize(field, kind, sizes);
        document.fields.emplace_back(size.width(), size.height(), Transparent);
    }
    return document;
}

// These two must stay equal to what the stored files hold, text "abc" included, as they are
// compared in both directions. The text also fixes offsets: with its three characters the
// landscape's pixels begin at byte 78.
const Document landscapeExample = newDocument(DocumentKind::Landscape, {0, 0, 50, 50}, QStringLiteral("abc"));
const Document vehicleExample = newDocument(DocumentKind::Vehicle, {28, 36, 50, 144}, QStringLiteral("abc"));

// Every field painted with its own pattern, so that a block in the wrong place
// or the wrong order shows.
Document paintedVehicle(SizeValues sizes)
{
    Document document = newDocument(DocumentKind::Vehicle, sizes, QStringLiteral("Straßenbahn Typ 4"));
    // Seeded from size 4, so a given size gives the same pixels on every run and a failure can be
    // repeated.
    QRandomGenerator random(quint32(sizes.size4));
    for (std::size_t k = 0; k < document.fields.size(); ++k) {
        PixelGrid &grid = document.fields[k];
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y) {
                // Of the five outcomes one gives Transparent, one HalfTransparent and three an
                // ordinary colour. The top byte of a colour tells the field, from 0x50 for
                // fields[0] to 0x55 for fields[5].
                const quint32 roll = random.bounded(5u);
                grid[x][y] = roll == 0 ? Transparent
                    : roll == 1        ? HalfTransparent
                                       : qint32(quint32(0x50 + k) << 24 | (random.generate() & 0xFFFFFF));
            }
    }
    return document;
}

// The low byte comes first: 1028 is 0x0404 and gives 04 04, while 4 gives 04 00.
QByteArray le16(int value) { return QByteArray(1, char(value & 0xFF)) + char(value >> 8 & 0xFF); }

} // namespace

// Qt Test runs the private slots in their order here. A slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row.
class tst_DocumentFile : public QObject
{
    Q_OBJECT

private slots:
    void savesTheGoldenDocuments()
    {
        // The comparison is byte for byte, and the version is spelled out because it becomes part
        // of the header text. With ProgramVersion the stored files would stop matching as soon as
        // the program's version changed.
        QCOMPARE(writeDocument(landscapeExample, QStringLiteral("0.4.0")), golden("landscape_abc.gz4"));
        QCOMPARE(writeDocument(vehicleExample, QStringLiteral("0.4.0")), golden("vehicle_abc.fz4"));
    }

    void loadsTheGoldenDocuments()
    {
        const DocumentRead landscape = readDocument(golden("landscape_abc.gz4"), DocumentKind::Landscape);
        // The error is compared before the document, so that a refused file reports its reason and
        // not just a difference.
        QCOMPARE(landscape.error, DocumentError::None);
        QCOMPARE(landscape.document, landscapeExample);
        const DocumentRead vehicle = readDocument(golden("vehicle_abc.fz4"), DocumentKind::Vehicle);
        QCOMPARE(vehicle.error, DocumentError::None);
        QCOMPARE(vehicle.document, vehicleExample);
    }

    void vehicleRoundTripKeepsEveryField_data()
    {
        QTest::addColumn<int>("size4");
        QTest::newRow("even") << 144;
        // Half of 145 is 72.5, which goes to 72; half of 147 is 73.5, which goes to 74. The two
        // odd rows cover both directions.
        QTest::newRow("odd, half rounds down to even") << 145;
        QTest::newRow("odd, half rounds up to even") << 147;
        QTest::newRow("largest") << 1024;
    }
    void vehicleRoundTripKeepsEveryField()
    {
        QFETCH(int, size4);
        const Document document = paintedVehicle({28, 36, 50, size4});
        const QByteArray bytes = writeDocument(document, QStringLiteral("0.4.0"));
        const int half = halfOf(size4);
        // 68 bytes go to header, marks, sizes, and the text's own mark and end; each character
        // takes 2 and each pixel 4. For size 4 = 144 the pixels number 14,400 + 5,184 + 2,016 =
        // 21,600, so with the text of 17 characters the file has 68 + 34 + 86,400 = 86,502 bytes.
        // Runs of equal pixels are not shortened by the writer, though the reader accepts runs.
        QCOMPARE(bytes.size(), 68 + 2 * document.text.size() + 4 * (2 * size4 * 50 + 2 * 36 * half + 2 * 36 * 28));
        const DocumentRead read = readDocument(bytes, DocumentKind::Vehicle);
        QCOMPARE(read.error, DocumentError::None);
        QCOMPARE(read.document, document);
        QCOMPARE(read.document.fields[1].height(), half);
    }

    // The reader's bound leaves room above every document this program writes.
    void theLargestDocumentsStayWithinTheBound()
    {
        // 65,535 characters is the longest text the reader takes; one more gives TextTooLong, as a
        // row further down shows.
        const QString longestText(65535, u'x');
        QCOMPARE(readDocument(
                     writeDocument(newDocument(DocumentKind::Vehicle, {28, 36, 50, 144}, longestText), ProgramVersion),
                     DocumentKind::Vehicle)
                     .document.text,
                 longestText);
        const QByteArray vehicle =
            writeDocument(newDocument(DocumentKind::Vehicle, {56, 64, 56, 1024}, longestText), ProgramVersion);
        const QByteArray landscape =
            writeDocument(newDocument(DocumentKind::Landscape, {0, 0, 56, 1024}, longestText), ProgramVersion);
        // The 187,392 pixels alone take 749,568 bytes. With 131,070 for the text and the fixed 68
        // the file comes to 880,706, so the next check needs a bound above 980,706.
        QVERIFY(vehicle.size() > 750000);
        QVERIFY(vehicle.size() + 100000 < MaxDocumentFileBytes);
        QVERIFY(landscape.size() < vehicle.size());
    }

    void emptyTextIsJustItsMarks()
    {
        const QByteArray bytes =
            writeDocument(newDocument(DocumentKind::Vehicle, {28, 36, 50, 144}, {}), QStringLiteral("0.4.0"));
        // The text starts at byte 64 with the mark FE FF and ends with a zero unit. An empty text
        // leaves those four bytes and nothing between them.
        QCOMPARE(bytes.mid(64, 4), QByteArray::fromHex("feff0000"));
    }

    void lineBreaksAreSavedAsCrLf_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("one line") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("two lines") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("empty lines") << QStringLiteral("\n\n") << QStringLiteral("\r\n\r\n");
    }
    void lineBreaksAreSavedAsCrLf()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // Both directions are checked, as a text has to come back from a file exactly as it was
        // typed.
        QCOMPARE(textForFile(typed), saved);
        QCOMPARE(textFromFile(saved), typed);
    }

    void headerTextMayBeLongerOrShorter_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("short vehicle header") << QByteArray("Q3V") << DocumentKind::Vehicle;
        QTest::newRow("long vehicle header") << QByteArray(300, 'x') << DocumentKind::Vehicle;
        // A landscape's version is checked, and 0.3.0 has to pass as well as 0.4.0. The next row
        // has its version in the middle of another sentence, so the reader cannot rely on its
        // position.
        QTest::newRow("landscape of 0.3.0")
            << QByteArray("Zoom4-Fahrzeuggrafik erstellt mit Q3V 0.3.0") << DocumentKind::Landscape;
        QTest::newRow("landscape naming its version elsewhere")
            << QByteArray("made by 0.4.0, long ago") << DocumentKind::Landscape;
    }
    void headerTextMayBeLongerOrShorter()
    {
        QFETCH(QByteArray, header);
        QFETCH(DocumentKind, kind);
        const Document &example = kind == DocumentKind::Vehicle ? vehicleExample : landscapeExample;
        QByteArray bytes = writeDocument(example, QStringLiteral("0.4.0"));
        // The writer's header text is 43 bytes long. Replacing it with 3 or 300 bytes shifts all
        // that follows, so this passes only if the reader finds the header's end by what is there
        // and not by a fixed offset.
        bytes.replace(0, 43, header);
        const DocumentRead read = readDocument(bytes, kind);
        QCOMPARE(read.error, DocumentError::None);
        QCOMPARE(read.document, example);
    }

    void landscapeOfAnotherVersionIsRefused()
    {
        QByteArray bytes = golden("landscape_abc.gz4");
        // The version is the last five bytes of the 43-byte header text, from byte 38.
        bytes.replace(38, 5, "0.2.0");
        QCOMPARE(readDocument(bytes, DocumentKind::Landscape).error, DocumentError::VersionRefused);
        // A vehicle file is not checked for its version.
        QByteArray vehicle = golden("vehicle_abc.fz4");
        vehicle.replace(38, 5, "0.2.0");
        QCOMPARE(readDocument(vehicle, DocumentKind::Vehicle).error, DocumentError::None);
    }

    void damagedFilesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<DocumentError>("error");
        const QByteArray vehicle = golden("vehicle_abc.fz4");
        const QByteArray landscape = golden("landscape_abc.gz4");
        QTest::newRow("no header end") << QByteArray(500, 'a') << DocumentKind::Vehicle << DocumentError::NoHeaderEnd;
        // In the stored vehicle the marks run from byte 43 to 55, the sizes from 56 to 63, and the
        // text starts at 64. Cuts at 50 and 60 thus end inside the marks and the sizes.
        QTest::newRow("ends in the marks") << vehicle.left(50) << DocumentKind::Vehicle << DocumentError::Truncated;
        QTest::newRow("ends in the sizes") << vehicle.left(60) << DocumentKind::Vehicle << DocumentError::Truncated;
        // 70 bytes hold the text's mark and the characters a and b, but no zero unit to end the
        // text.
        QTest::newRow("text without end")
            << vehicle.left(70) << DocumentKind::Vehicle << DocumentError::TextUnterminated;
        // This row needs the writer to write a text that the reader refuses: the limit of 65,535
        // is enforced on reading.
        QTest::newRow("text one unit too long") << writeDocument(
            newDocument(DocumentKind::Vehicle, {28, 36, 50, 144}, QString(65536, u't')), ProgramVersion)
                                                << DocumentKind::Vehicle << DocumentError::TextTooLong;
        // The whole file has 86,474 bytes, with the pixels from byte 74. The cut at 80,000 falls
        // inside a pixel's word, not between two.
        QTest::newRow("ends in a block") << vehicle.left(80000) << DocumentKind::Vehicle << DocumentError::Truncated;
        QTest::newRow("ends in the last pixel")
            << vehicle.chopped(1) << DocumentKind::Vehicle << DocumentError::Truncated;
        // replace changes the array it is called on, so each row works on a copy and the const
        // original serves the next. Size 4 is at byte 56 and size 1 at 62.
        QTest::newRow("size 4 above 1024")
            << QByteArray(vehicle).replace(56, 2, le16(1028)) << DocumentKind::Vehicle << DocumentError::SizeOutOfRange;
        QTest::newRow("size 1 below 8 in a vehicle")
            << QByteArray(vehicle).replace(62, 2, le16(4)) << DocumentKind::Vehicle << DocumentError::SizeOutOfRange;
        // A landscape keeps its sizes after the text, with size 3 at byte 76, right before the
        // pixels. Sizes 1 and 2 may be 0 there, but size 3 may not.
        QTest::newRow("size 3 of 0 in a landscape") << QByteArray(landscape).replace(76, 2, le16(0))
                                                    << DocumentKind::Landscape << DocumentError::SizeOutOfRange;
        // The last pixel's word becomes a run of two.
        QTest::newRow("run past the last pixel")
            << QByteArray(landscape).replace(78 + 4 * 2499, 4, QByteArray::fromHex("000001c0"))
            << DocumentKind::Landscape << DocumentError::BadBlock;
        // A run of two whose value word has the run code's own top byte.
        QTest::newRow("run value no pixel can have")
            << QByteArray(landscape).replace(78, 8, QByteArray::fromHex("000000c0 563412c0")) << DocumentKind::Landscape
            << DocumentError::ImpossiblePixelValue;
        QTest::newRow("landscape ends in its sizes")
            << landscape.left(74) << DocumentKind::Landscape << DocumentError::Truncated;
    }
    void damagedFilesAreRefusedWithTheirReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(DocumentKind, kind);
        QFETCH(DocumentError, error);
        const DocumentRead read = readDocument(bytes, kind);
        QCOMPARE(read.error, error);
        // A refused file must not hand back part of a document, even when the damage comes as late
        // as the last pixel.
        QVERIFY(read.document.fields.empty());
        QVERIFY(!describe(error).isEmpty());
    }

    void landscapeSizes1And2MayBeZeroOrMore()
    {
        // Sizes 1 and 2 do not shape a landscape's field, which is 40 wide and 200 high from sizes
        // 3 and 4, but they have to survive the round trip.
        Document document = newDocument(DocumentKind::Landscape, {56, 64, 40, 200}, QStringLiteral("x"));
        // Marks the last pixel of the last column, so that a lost final word or swapped width and
        // height shows.
        document.fields[0][39][199] = 0x00123456;
        const DocumentRead read =
            readDocument(writeDocument(document, QStringLiteral("0.4.0")), DocumentKind::Landscape);
        QCOMPARE(read.error, DocumentError::None);
        QCOMPARE(read.document, document);
        QCOMPARE(read.document.fields[0].width(), 40);
        QCOMPARE(read.document.fields[0].height(), 200);
    }

    void aLandscapeSavedByThisVersionOpensAgain()
    {
        // The program must never refuse its own landscape files.
        const Document document = newDocument(DocumentKind::Landscape, {0, 0, 50, 50}, QStringLiteral("x"));
        // Uses ProgramVersion, unlike most tests here, so a new program version that the reader's
        // landscape check does not accept fails at this point.
        const DocumentRead read = readDocument(writeDocument(document, ProgramVersion), DocumentKind::Landscape);
        QCOMPARE(read.error, DocumentError::None);
        QCOMPARE(read.document, document);
    }

    void everyPrefixAndEveryFlippedByteGivesAnErrorOrADocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DocumentKind>("kind");
        QTest::newRow("landscape") << golden("landscape_abc.gz4") << DocumentKind::Landscape;
        // The loops below read the file again for each prefix and three times for each byte, so
        // the size matters: this vehicle has 1,280 pixels and 5,222 bytes.
        const Document small = paintedVehicle({8, 16, 8, 32});
        QTest::newRow("vehicle") << writeDocument(small, QStringLiteral("0.4.0")) << DocumentKind::Vehicle;
    }
    void everyPrefixAndEveryFlippedByteGivesAnErrorOrADocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(DocumentKind, kind);
        // Tells whether a result is one of the two allowed: an error without fields, or a document
        // with the right number of fields, sizes in range and each field as large as its sizes
        // say.
        auto consistent = [kind](const DocumentRead &read) {
            if (read.error != DocumentError::None)
                return read.document.fields.empty();
            const int count = kind == DocumentKind::Vehicle ? 6 : 1;
            if (int(read.document.fields.size()) != count || !inRange(read.document.sizes, kind))
                return false;
            for (int field = 1; field <= count; ++field)
                if (QSize(read.document.fields[std::size_t(field - 1)].width(),
                          read.document.fields[std::size_t(field - 1)].height())
                    != fieldSize(field, kind, read.document.sizes))
                    return false;
            return true;
        };
        // n runs from the empty file to one byte short of the whole. Every pixel has to be there,
        // so each of these must be an error.
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            const DocumentRead read = readDocument(bytes.first(n), kind);
            QVERIFY2(read.error != DocumentError::None, qPrintable(QString::number(n)));
            QVERIFY(consistent(read));
        }
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            // The masks flip the lowest bit, the highest bit and all bits of a byte. A flip may
            // merely change a colour or a letter, so a document without an error is allowed here
            // as long as it is consistent.
            for (const char flip : {char(0x01), char(0x80), char(0xFF)}) {
                // A fresh copy each time keeps the damage to a single byte.
                QByteArray damaged = bytes;
                damaged[n] = char(damaged[n] ^ flip);
                QVERIFY2(consistent(readDocument(damaged, kind)), qPrintable(QString::number(n)));
            }
        }
    }

    void kindComesFromTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind"); // -1: neither
        // The names are plain literals, which Qt Test turns into QString for a column of that
        // type.
        QTest::newRow("vehicle") << "/home/a/Tram.fz4" << int(DocumentKind::Vehicle);
        QTest::newRow("landscape") << "/home/a/Wiese.gz4" << int(DocumentKind::Landscape);
        QTest::newRow("name alone") << "Tram.fz4" << int(DocumentKind::Vehicle);
        QTest::newRow("upper case") << "/home/a/TRAM.FZ4" << int(DocumentKind::Vehicle);
        QTest::newRow("mixed case") << "C:/Spiel/Wiese.Gz4" << int(DocumentKind::Landscape);
        QTest::newRow("a folder's suffix does not count") << "a.fz4.d/x.gz4" << int(DocumentKind::Landscape);
        QTest::newRow("a folder's suffix alone") << "/home/a/alt.gz4/Tram" << -1;
        QTest::newRow("not the last suffix") << "/home/a/x.fz4.bak" << -1;
        QTest::newRow("suffix inside the name") << "/home/a/x.fz4x" << -1;
        QTest::newRow("a name that is only the suffix") << "/home/a/.fz4" << int(DocumentKind::Vehicle);
        QTest::newRow("no extension") << "/home/a/Tram" << -1;
        QTest::newRow("Windows path, folder's suffix") << "C:\\alt.fz4\\Tram" << -1;
        QTest::newRow("the suffix without its dot") << "fz4" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void kindComesFromTheName()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        const std::optional<DocumentKind> found = kindFromName(name);
        // An empty optional becomes -1, so rows with and without a kind share one integer column.
        QCOMPARE(found ? int(*found) : -1, kind);
    }

    void defaultExtensionOnlyForANameWithout()
    {
        QCOMPARE(withDefaultExtension(QStringLiteral("/tmp/Tram"), QStringLiteral("fz4")),
                 QStringLiteral("/tmp/Tram.fz4"));
        QCOMPARE(withDefaultExtension(QStringLiteral("/tmp/Tram.fz4"), QStringLiteral("fz4")),
                 QStringLiteral("/tmp/Tram.fz4"));
        // The dot in the folder v1.2 must not pass for an extension of the file's name.
        QCOMPARE(withDefaultExtension(QStringLiteral("/tmp/v1.2/Tram"), QStringLiteral("gz4")),
                 QStringLiteral("/tmp/v1.2/Tram.gz4"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DocumentFile)
#include "tst_documentfile.moc"
