/*
 * Checks the way from a language file's bytes to the editor's texts: decodeUtf7 turns bytes into
 * characters, languageFileLines picks the encoding and splits the lines, readLanguageFile sorts
 * them into the version and the arrays, and withFallback fills later texts from a second file.
 * Most inputs are made lines whose words name their own line number, so a misplaced text shows
 * where it came from. The rest are the shipped files under LANG_DIR and the README two directories
 * above, which must be there at run time. The tests share no state, so their order does not
 * matter.
 */
#include "editor/core/LanguageFile.h"

#include "paintfield/core/PixelValue.h"

#include <QFile>
#include <QStringEncoder>
#include <QTest>

using namespace Q3V::core;
using namespace Q3V::core::LanguageTextPositions;

namespace {

// LANG_DIR must be defined by the build as a string literal, since it is joined to "/" at compile
// time. A file that cannot be opened ends the whole program through qFatal: QVERIFY returns
// without a value and so cannot stand in a function that returns bytes.
QByteArray shipped(const char *name)
{
    QFile file(QStringLiteral(LANG_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing language file %s", name);
    return file.readAll();
}

QByteArray numberedLines(int count, const char *ending = "\n")
{
    QByteArray out;
    for (int n = 1; n <= count; ++n)
        out += "line " + QByteArray::number(n) + ending;
    return out;
}

} // namespace

// Qt Test runs each private slot as a test, but a slot named X_data runs before X and fills its
// table. QFETCH finds a column by its name and type, so both must match the addColumn call.
class tst_LanguageFile : public QObject
{
    Q_OBJECT

private slots:
    void utf7_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("Farbe links") << QStringLiteral("Farbe links");
        // AOQ is 18 bits in base64: the first 16 are 0x00E4, "ä", and the two left over are
        // padding. The '-' only closes the run and is not part of the text.
        QTest::newRow("encoded umlaut, closed by '-'")
            << QByteArray("Farbe w+AOQ-hlen") << QStringLiteral("Farbe wählen");
        // The '.' is no base64 digit, so it ends the run, and unlike '-' it stays in the text.
        QTest::newRow("encoded run ended by a letter") << QByteArray("+AOQ.x") << QStringLiteral("ä.x");
        QTest::newRow("plus minus is a plus") << QByteArray("1 +- 1") << QStringLiteral("1 + 1");
        // Characters are not aligned to base64 digits: AOQA9g carries 36 bits, which give 0x00E4,
        // 0x00F6 and four bits of padding.
        QTest::newRow("two characters in one run") << QByteArray("+AOQA9g-") << QStringLiteral("äö");
        // The run holds UTF-16 units, here 0xD83D and 0xDE00, which together make one character
        // beyond the first 65536.
        QTest::newRow("surrogate pair") << QByteArray("+2D3eAA-") << QString::fromUtf16(u"\U0001F600");
        QTest::newRow("single Latin-1 bytes") << QByteArray("D\xe4mmerung \xd6") << QStringLiteral("Dämmerung Ö");
        QTest::newRow("Latin-1 byte ends a run") << QByteArray("+AOQ\xe4") << QStringLiteral("ää");
        // A run with no digits gives no character; the blank that ends it is kept.
        QTest::newRow("plus before a blank is dropped") << QByteArray("a+ b") << QStringLiteral("a b");
        QTest::newRow("lone plus at the end") << QByteArray("a+") << QStringLiteral("a");
        // Only the first '-' closes the run; the second is plain text.
        QTest::newRow("minus after a run is absorbed once") << QByteArray("+AOQ--") << QStringLiteral("ä-");
    }
    void utf7()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeUtf7(bytes), text);
    }

    void byteOrderMarksChooseTheEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The plus before a blank shows that marked files are not read as UTF-7 afterwards: there
        // it would be dropped, as in the "a+ b" row above.
        const QString text = QStringLiteral("0.4.0\nÄrger + Ölfarbe");
        auto encoded = [&](QStringConverter::Encoding e) {
            QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
            // encode() returns a proxy that refers to the local encoder, so the bytes must be made
            // before the lambda returns.
            return QByteArray(encoder.encode(text));
        };
        QTest::newRow("UTF-8") << encoded(QStringConverter::Utf8);
        QTest::newRow("UTF-16 LE") << encoded(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 BE") << encoded(QStringConverter::Utf16BE);
        // The UTF-32 LE mark FF FE 00 00 begins with the UTF-16 LE mark FF FE, so the longer one
        // has to be tried first.
        QTest::newRow("UTF-32 LE") << encoded(QStringConverter::Utf32LE);
        QTest::newRow("UTF-32 BE") << encoded(QStringConverter::Utf32BE);
    }
    void byteOrderMarksChooseTheEncoding()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(languageFileLines(bytes), (QStringList{"0.4.0", "Ärger + Ölfarbe"}));
    }

    // With no mark, the bytes C3 A4 become two characters, though they would be one "ä" in UTF-8,
    // while +AOQ- in the same line is still decoded.
    void withoutAMarkUtf8BytesReadAsLatin1()
    {
        QCOMPARE(languageFileLines("0.4.0\n\xc3\xa4+AOQ-"), (QStringList{"0.4.0", "Ã¤ä"}));
    }

    void linesEndAtCrLfOrCrLf()
    {
        QCOMPARE(languageFileLines("a\rb\nc\r\nd"), (QStringList{"a", "b", "c", "d"}));
        // CR LF counts as one end, but CR CR LF as two, hence the empty line after "b". An ending
        // at the very end opens no further line.
        QCOMPARE(languageFileLines("a\n\nb\r\r\n"), (QStringList{"a", "", "b", ""}));
        QCOMPARE(languageFileLines(" blank kept \n"), (QStringList{" blank kept "}));
        QCOMPARE(languageFileLines(""), QStringList());
    }

    void linesAfterTheLastTextAreIgnored()
    {
        const QStringList lines = languageFileLines(numberedLines(LastTextLine + 10, "\r\n"));
        QCOMPARE(lines.size(), LastTextLine);
        QCOMPARE(lines.last(), QStringLiteral("line %1").arg(LastTextLine));
    }

    void textsAfterLine49FallBackWhereTheFileEnds()
    {
        const LanguageTexts fallback = readLanguageFile(numberedLines(LastTextLine)).texts;
        const LanguageTexts classic = readLanguageFile("0.4.0\n" + numberedLines(48)).texts;
        QCOMPARE(classic.text(Text::EditMenu), QString());
        QCOMPARE(withFallback(classic, fallback).text(Text::EditMenu), QStringLiteral("line 50"));
        QCOMPARE(withFallback(classic, fallback).text(Text::Redo), QStringLiteral("line 52"));
        QByteArray longer = numberedLines(50);
        longer.replace("line 50", "Edit");
        const LanguageTexts own = readLanguageFile(longer).texts;
        QCOMPARE(withFallback(own, fallback).text(Text::EditMenu), QStringLiteral("Edit"));
        QCOMPARE(withFallback(own, fallback).text(Text::Undo), QStringLiteral("line 51"));
        QCOMPARE(own.sonstige.back(), QStringLiteral("line 49")); // the first 49 keep their meaning
    }

    void anEmptyLineAfter49IsNoText()
    {
        const LanguageTexts fallback = readLanguageFile(numberedLines(LastTextLine)).texts;
        // 49 lines and two empty ones, as a text editor may leave them; an empty line 12 stays empty.
        QByteArray file = numberedLines(49, "\r\n") + "\r\n\r\n";
        file.replace("line 12\r\n", "\r\n");
        const LanguageTexts read = readLanguageFile(file).texts;
        const LanguageTexts texts = withFallback(read, fallback);
        QCOMPARE(texts.text(Text::EditMenu), QStringLiteral("line 50"));
        QCOMPARE(texts.text(Text::Undo), QStringLiteral("line 51"));
        QCOMPARE(texts.farbtyp[10], QString()); // line 12: the first 49 keep their meaning
    }

    // The arrays follow each other without a gap: 1 version, 11 farbtyp, 10 statusbar, 18 menubar
    // and 9 sonstige lines make 49. A change of one array's size shifts every text behind it.
    void linesFillTheFourArraysInOrder()
    {
        const LanguageRead read = readLanguageFile(numberedLines(49));
        QCOMPARE(read.error, LanguageError::None);
        QCOMPARE(read.texts.version, QStringLiteral("line 1"));
        QCOMPARE(read.texts.farbtyp.front(), QStringLiteral("line 2"));
        QCOMPARE(read.texts.farbtyp.back(), QStringLiteral("line 12"));
        QCOMPARE(read.texts.statusbar.front(), QStringLiteral("line 13"));
        QCOMPARE(read.texts.statusbar.back(), QStringLiteral("line 22"));
        QCOMPARE(read.texts.menubar.front(), QStringLiteral("line 23"));
        QCOMPARE(read.texts.menubar.back(), QStringLiteral("line 40"));
        QCOMPARE(read.texts.sonstige.front(), QStringLiteral("line 41"));
        QCOMPARE(read.texts.sonstige.back(), QStringLiteral("line 49"));
    }

    void missingLinesFrom13OnAreEmpty()
    {
        const LanguageRead read = readLanguageFile(numberedLines(30));
        QCOMPARE(read.error, LanguageError::None);
        QCOMPARE(read.texts.menubar[7], QStringLiteral("line 30"));
        QCOMPARE(read.texts.menubar[8], QString());
        QCOMPARE(read.texts.sonstige[8], QString());
        // Twelve lines are the fewest that are accepted.
        QCOMPARE(readLanguageFile(numberedLines(12)).error, LanguageError::None);
    }

    // The Text values are themselves line numbers counted from 1, so they serve here both as a
    // count of lines and, less one, as an index. The limit includes the ellipsis: the text keeps
    // one character less than the maximum and "…" takes the last place.
    void aLongLineIsShortenedToWhatIsShown()
    {
        const QByteArray megabyte(1000000, 'x');
        QList<QByteArray> lines = numberedLines(int(Text::RecoveryQuestion)).split('\n');
        for (const int number : {1, 23, int(Text::RecoveryQuestion)})
            lines[number - 1] = megabyte;
        const LanguageRead read = readLanguageFile(lines.join('\n'));
        QCOMPARE(read.error, LanguageError::None);
        for (const QString &text : {read.texts.version, read.texts.menubar[0]}) {
            QCOMPARE(text.size(), MaxShownTextLength);
            QCOMPARE(text, QString(MaxShownTextLength - 1, u'x') + u'…');
        }
        QCOMPARE(read.texts.text(Text::RecoveryQuestion),
                 QString(MaxShownSentenceLength - 1, u'x') + u'…'); // a sentence may be longer
        QCOMPARE(read.texts.statusbar.back(), QStringLiteral("line 22")); // the lines between stay whole
    }

    // The error does not empty the result: the lines that were there, such as the version, are
    // still filled in.
    void aFileEndingBeforeLine13IsRefused()
    {
        const LanguageRead read = readLanguageFile(numberedLines(11));
        QCOMPARE(read.error, LanguageError::EndsBeforeLine13);
        QCOMPARE(read.texts.version, QStringLiteral("line 1"));
        QCOMPARE(readLanguageFile("").error, LanguageError::EndsBeforeLine13);
    }

    void shippedFilesHaveAllTheirLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Deutsch") << shipped("Deutsch.Q3V_Lang");
        QTest::newRow("English") << shipped("English.Q3V_Lang");
        QTest::newRow("Nutzerdefiniert") << shipped("Nutzerdefiniert.Q3V_Lang");
    }
    void shippedFilesHaveAllTheirLines()
    {
        QFETCH(QByteArray, bytes);
        // Files with more lines would pass too, as reading stops at LastTextLine, but a shorter
        // one fails.
        QCOMPARE(languageFileLines(bytes).size(), LastTextLine);
        const LanguageRead read = readLanguageFile(bytes);
        QCOMPARE(read.texts.version, QStringLiteral("0.4.0"));
        for (const QString &line : languageFileLines(bytes)) {
            QVERIFY2(!line.isEmpty(), "no empty line");
            QVERIFY2(line.trimmed() == line, qPrintable(line));
        }
    }

    // The numbers are lines of the file counted from 1. These texts are pinned by position, so a
    // line inserted or removed in the German file fails here.
    void germanFileKeepsTheFixedTexts()
    {
        const QStringList lines = languageFileLines(shipped("Deutsch.Q3V_Lang"));
        const std::pair<int, const char *> fixed[] = {
            {2, "Transparent"},   {3, "Halbtransparent"},
            {4, "Normal"},        {13, "Zoom-Faktor"},
            {16, "Farbe wählen"}, {20, "leichte Dämmerung"},
            {22, "Werkzeug"},     {28, "Öffnen"},
            {33, "Farbpipette"},  {37, "Frei zeichnen"},
            {38, "Füllen"},       {40, "Info"},
            {42, "Texte"},        {49, "(kopiert von M2:1-Daten)"},
        };
        for (auto [line, text] : fixed)
            QCOMPARE(lines[line - 1], QString::fromUtf8(text));
    }

    void namedPositionsLabelWhatTheyName()
    {
        const LanguageTexts german = readLanguageFile(shipped("Deutsch.Q3V_Lang")).texts;
        const std::pair<QString, const char *> named[] = {
            {german.statusbar[StatusbarText::ZoomFaktor], "Zoom-Faktor"},
            {german.statusbar[StatusbarText::FarbeWählen], "Farbe wählen"},
            {german.statusbar[StatusbarText::LeichteDämmerung], "leichte Dämmerung"},
            {german.statusbar[StatusbarText::Werkzeug], "Werkzeug"},
            {german.menubar[MenubarText::Datei], "Datei"},
            {german.menubar[MenubarText::Öffnen], "Öffnen"},
            {german.menubar[MenubarText::Farbpipette], "Farbpipette"},
            {german.menubar[MenubarText::Linie], "Linie"},
            {german.menubar[MenubarText::Rechteck], "Rechteck"},
            {german.menubar[MenubarText::FreiZeichnen], "Frei zeichnen"},
            {german.menubar[MenubarText::Info], "Info"},
            {german.sonstige[SonstigeText::TabTexte], "Texte"},
            {german.sonstige[SonstigeText::DocumentText], "(kopiert von M2:1-Daten)"},
        };
        for (const auto &[text, expected] : named)
            QCOMPARE(text, QString::fromUtf8(expected));
    }

    // An entry must match exactly, case included; what matches none gives no file, which the test
    // turns into an empty string to compare.
    void languageEntriesNameTheirFiles_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("file"); // empty: none
        QTest::newRow("German") << GermanEntry << QStringLiteral("Deutsch.Q3V_Lang");
        QTest::newRow("English") << EnglishEntry << QStringLiteral("English.Q3V_Lang");
        QTest::newRow("user-defined") << UserDefinedEntry << QStringLiteral("Nutzerdefiniert.Q3V_Lang");
        QTest::newRow("other case") << QStringLiteral("english") << QString();
        QTest::newRow("half typed") << QStringLiteral("Engl") << QString();
        QTest::newRow("file name itself") << QStringLiteral("English.Q3V_Lang") << QString();
    }
    void languageEntriesNameTheirFiles()
    {
        QFETCH(QString, entry);
        QFETCH(QString, file);
        QCOMPARE(languageFileFor(entry).value_or(QString()), file);
    }

    void everyPrefixAndFlippedByteDecodes()
    {
        const QByteArray bytes = shipped("Deutsch.Q3V_Lang");
        // Runs up to and including the full size, so both the empty file and the whole one are
        // read. Cuts fall inside encoded runs and between CR and LF as well.
        for (qsizetype n = 0; n <= bytes.size(); ++n) {
            const LanguageRead read = readLanguageFile(bytes.first(n));
            QVERIFY(languageFileLines(bytes.first(n)).size() <= LastTextLine);
            // Holds in both directions: no error exactly when at least 12 lines were found.
            QCOMPARE(read.error == LanguageError::None, languageFileLines(bytes.first(n)).size() >= 12);
        }
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            QByteArray damaged = bytes;
            // Flipping the top bit turns an ASCII byte into one above 0x7F; a changed line ending,
            // 0x0A to 0x8A, joins two lines. Hence only the upper bound on the count is checked.
            damaged[n] = char(damaged[n] ^ 0x80);
            QVERIFY(languageFileLines(damaged).size() <= LastTextLine);
        }
    }

    // The README's type-map table names each pixel type as the editor's lists
    // and q3vtool do: by the English file's lines, in their order.
    void theReadmeNamesThePixelTypesAsTheLanguageFileDoes()
    {
        QFile english(QStringLiteral(LANG_DIR "/English.Q3V_Lang"));
        QFile readme(QStringLiteral(LANG_DIR "/../../README.md"));
        QVERIFY(english.open(QIODevice::ReadOnly) && readme.open(QIODevice::ReadOnly));
        const LanguageRead read = readLanguageFile(english.readAll());
        QCOMPARE(read.error, LanguageError::None);
        const QString table = QString::fromUtf8(readme.readAll());
        for (int position = 0; position < Revadov::core::PixelTypePositions; ++position) {
            const QString name = read.texts.farbtyp[std::size_t(position)];
            // Positions before NormalTypePosition are numbered from 1, so position 0 looks for
            // "(0x80000001)" after its name. The others show their type code as two hex digits
            // before the name. There the name goes in last, since toUpper would otherwise change
            // it too, and the replace restores the small x: code 0x0a gives "0x0A".
            const QString row = position < Revadov::core::NormalTypePosition
                ? QStringLiteral("| %1 (0x8000000%2) |").arg(name).arg(position + 1)
                : QStringLiteral("| 0x%1 %2 |")
                      .arg(quint8(Revadov::core::TypeCodeAtPosition[std::size_t(position)]), 2, 16, QChar(u'0'))
                      .toUpper()
                      .replace(QStringLiteral("0X"), QStringLiteral("0x"))
                      .arg(name);
            QVERIFY2(table.contains(row), qPrintable(row));
        }
    }
};

// Starts without a GUI application, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_LanguageFile)
#include "tst_languagefile.moc"
