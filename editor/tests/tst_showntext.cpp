// Shortening outside texts for showing: never longer than asked, an ellipsis
// where something was left out, and no surrogate pair cut in two.
#include "editor/core/LanguageFile.h"
#include "editor/core/ShownText.h"

#include <QTest>

using namespace Q3V::core;

// Checks the helpers that prepare names, texts, menu captions and dates for display by comparing
// their results with exact expected strings. Qt Test runs the private slots. A slot ending in
// _data fills a table, and the slot of the same name without that ending then runs once per row
// and fetches the columns by name. So a column's name and type must agree in both slots of a pair.
// The last two slots have no table and build their long inputs themselves. No state is kept
// between slots, so their order does not matter.
class tst_ShownText : public QObject
{
    Q_OBJECT

private slots:
    void namesShowTheirControlCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // Backslashes already in the name are not doubled, so the result is for reading and cannot
        // be turned back into the name with certainty.
        QTest::newRow("plain") << QStringLiteral("C:\\Bahn\\Straßenbahn.fz4")
                               << QStringLiteral("C:\\Bahn\\Straßenbahn.fz4");
        // U+202E makes what follows it display from right to left, so unescaped this name would
        // look like "Trampng.fz4".
        QTest::newRow("right-to-left override") << (QStringLiteral("Tram") + QChar(0x202E) + QStringLiteral("4zf.gnp"))
                                                << QStringLiteral("Tram\\u202e4zf.gnp");
        QTest::newRow("line breaks and a tab") << QStringLiteral("a\nb\rc\td") << QStringLiteral("a\\nb\\rc\\td");
        QTest::newRow("escape and zero-width joiner")
            << (QStringLiteral("\x1b[2J") + QChar(0x200D)) << QStringLiteral("\\u001b[2J\\u200d");
        QTest::newRow("isolates") << (QChar(0x2067) + QStringLiteral("x") + QChar(0x2069))
                                  << QStringLiteral("\\u2067x\\u2069");
    }

    void namesShowTheirControlCharacters()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(Q3V::core::withControlsShown(name), shown);
    }

    void shortening_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("atEnd");
        QTest::addColumn<QString>("inMiddle");
        // A text of exactly maxLength units comes back whole, without an ellipsis.
        QTest::newRow("fits") << "Datei" << 5 << "Datei"
                              << "Datei";
        // The ellipsis counts towards the length: of 6 units, 5 are left for text. In the middle
        // form the odd unit goes to the head, giving 3 + 2.
        QTest::newRow("one too long") << "Dateien" << 6 << "Datei…"
                                      << "Dat…en";
        QTest::newRow("path") << "/home/anna/Tram.fz4" << 11 << "/home/anna…"
                              << "/home…m.fz4";
        // U+1F68B, a tram: two UTF-16 units that stay together or go together.
        QTest::newRow("pair at the cut") << QString::fromUtf16(u"ab\U0001F68Bcd\U0001F68Bef") << 4
                                         << QString::fromUtf16(u"ab…") << QString::fromUtf16(u"ab…f");
        // The middle form has 3 units for text, 2 at the head and 1 at the tail. That last unit is
        // only the low half of the pair, so it is dropped and the result is 3 units long, not 4.
        QTest::newRow("pair at the tail's start")
            << QString::fromUtf16(u"abcd\U0001F68B") << 4 << QString::fromUtf16(u"abc…") << QString::fromUtf16(u"ab…");
    }
    void shortening()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, atEnd);
        QFETCH(QString, inMiddle);
        // A failed QCOMPARE leaves the slot, so the middle form is not checked for a row whose end
        // form is wrong.
        QCOMPARE(shortenedAtEnd(text, maxLength), atEnd);
        QCOMPARE(shortenedInMiddle(text, maxLength), inMiddle);
    }

    void menusGetAltKeysOfTheirOwn_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters") << QStringList{"Datei", "Bearbeiten", "Einstellungen", "Werkzeuge", "Info"}
                                       << QStringList{"&Datei", "&Bearbeiten", "&Einstellungen", "&Werkzeuge", "&Info"};
        // Each text reserves only the letter it marks: "File" takes F but not i, so "Fill" can
        // still use i.
        QTest::newRow("a letter taken") << QStringList{"File", "Format", "Fill"}
                                        << QStringList{"&File", "F&ormat", "F&ill"};
        QTest::newRow("case does not count") << QStringList{"edit", "Exit"} << QStringList{"&edit", "E&xit"};
        // Qt reads a single & in a menu text as the mark of the key, so a literal one is doubled.
        // The second text's only letter is taken, so it gets no mark.
        QTest::newRow("an ampersand shows") << QStringList{"A & B", "A"} << QStringList{"&A && B", "A"};
        QTest::newRow("the next free letter") << QStringList{"ab", "ba"} << QStringList{"&ab", "&ba"};
        // A text without a free letter stays unmarked rather than sharing a key.
        QTest::newRow("nothing left") << QStringList{"a", "a"} << QStringList{"&a", "a"};
        QTest::newRow("no letters") << QStringList{"123", ""} << QStringList{"123", ""};
    }
    void menusGetAltKeysOfTheirOwn()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, marked);
        QCOMPARE(withMnemonics(texts), marked);
    }

    // Dates follow the language applied, not the system's language.
    void aMomentIsShownInTheFormsOfTheLanguage_data()
    {
        QTest::addColumn<QString>("languageFile");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("shown");
        QTest::newRow("German on a British system") << "Deutsch.Q3V_Lang"
                                                    << "en_GB"
                                                    << "30.12.2026, 20:15";
        QTest::newRow("the user's own on a plain system") << "Nutzerdefiniert.Q3V_Lang"
                                                          << "C"
                                                          << "30.12.2026, 20:15";
        QTest::newRow("German on an Austrian system") << "Deutsch.Q3V_Lang"
                                                      << "de_AT"
                                                      << "30.12.2026, 20:15";
        // Day before month shows that the British forms are used, not the American ones, which put
        // the month first.
        QTest::newRow("English on a British system") << "English.Q3V_Lang"
                                                     << "en_GB"
                                                     << "30/12/2026, 20:15";
    }
    void aMomentIsShownInTheFormsOfTheLanguage()
    {
        QFETCH(QString, languageFile);
        QFETCH(QString, system);
        QFETCH(QString, shown);
        // Day 30 cannot pass for a month, and 20:15 tells a 24-hour clock from a 12-hour one.
        const QDateTime moment(QDate(2026, 12, 30), QTime(20, 15));
        QCOMPARE(shownDateTime(moment, localeFor(languageFile, QLocale(system))), shown);
    }

    // Lines left out end the last line kept with one ellipsis; a line too long
    // is shortened at its end; a text within the bounds stays as it is.
    void linesAreBounded_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("shown");
        QTest::newRow("within") << "ab\ncd" << 2 << 5 << "ab\ncd";
        QTest::newRow("one line too many") << "ab\ncd\nef" << 2 << 5 << "ab\ncd…";
        QTest::newRow("a line too long") << "abcdefg\nh" << 2 << 5 << "abcd…\nh";
        // The second line is both too long and the last one kept, yet it gets one ellipsis: 4
        // units of text and the mark.
        QTest::newRow("both") << "a\nbcdefg\nh" << 2 << 5 << "a\nbcde…";
        // The line fits by itself, but the mark for the line left out needs a unit, so "e" gives
        // way.
        QTest::newRow("the last kept line full") << "abcde\nf" << 1 << 5 << "abcd…";
        // Empty lines count as lines: the second one is kept and holds nothing but the ellipsis.
        QTest::newRow("empty lines left out") << "a\n\n\n\n" << 2 << 5 << "a\n…";
        QTest::newRow("a label of two lines") << "Palette\nmehr" << 1 << 120 << "Palette…";
        QTest::newRow("no text") << "" << 1 << 5 << "";
        // The first line is exactly 4 units long. Making room for the ellipsis would split the
        // pair, so both halves go.
        QTest::newRow("a surrogate pair at the cut") << u"ab\U0001F600\nc"_qs << 1 << 4 << "ab…";
    }
    void linesAreBounded()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(int, maxLength);
        QFETCH(QString, shown);
        QCOMPARE(withLinesBounded(text, maxLines, maxLength), shown);
    }

    // A welcome text of 240 line breaks, a megabyte on one line, a caption
    // of a paragraph: what a message box or a tab is given stays in bounds.
    void hostileTextsAreBoundedWhereShown()
    {
        const QString breaks = QStringLiteral("Willkommen") + QString(240, u'\n') + QStringLiteral("Ende");
        // 240 breaks make 241 lines. The lines kept have one break fewer than their number.
        QCOMPARE(shownMessage(breaks).count(u'\n'), MaxShownLines - 1);
        QVERIFY(shownMessage(breaks).endsWith(u'…'));
        const QString wide(1 << 20, u'x');
        // Equality, not just an upper bound: the cut text uses the whole length allowed, ellipsis
        // included.
        QCOMPARE(shownMessage(wide).size(), MaxShownLineLength);
        QCOMPARE(shownLabel(wide).size(), MaxShownTextLength);
        QCOMPARE(shownLabel(wide, MaxShownCaptionLength).size(), MaxShownCaptionLength);
        QCOMPARE(shownLabel(breaks), QStringLiteral("Willkommen…"));
        // An ordinary text, with its blank line and its placeholders, must pass through unchanged.
        const QString shipped = QStringLiteral("Q3V Version %1\nAutor: Q3V-Projekt\n\nWebsite: %2");
        QCOMPARE(shownMessage(shipped), shipped);
    }

    void aMegabyteIsShortenedToTheBound()
    {
        const QString huge(1 << 20, u'x');
        QCOMPARE(shortenedAtEnd(huge, MaxShownTextLength).size(), MaxShownTextLength);
        QCOMPARE(shortenedInMiddle(huge, MaxShownPathLength).size(), MaxShownPathLength);
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(tst_ShownText)
#include "tst_showntext.moc"
