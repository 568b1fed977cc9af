/*
 * Holds what the tool says in German and English, and the choice between the two. languageFrom
 * turns the values of the locale variables into a Language, and textsFor gives the matching set,
 * which is built once and then shared by reference. Most messages are patterns whose %1, %2 and so
 * on are filled in where they are used, so both sets must give each number the same meaning.
 * importNotes puts together the lines that follow a successful import.
 */
#include "tool/ToolTexts.h"

#include <QFile>
#include <QStringList>

namespace Q3V::tool {

namespace {

// Cuts at the dot, then at the @, then at the underscore: "de_DE.UTF-8@euro" becomes "de_DE" and
// then "de", and "C.UTF-8" becomes "C". An empty string stays empty.
QString languageOf(const QString &locale) { return locale.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0); }

// The texts shared with the editor come from its built-in set, which is also what the English set
// falls back on. A field filled here must be filled in english() too, or that language goes
// without it.
Texts german()
{
    Texts t;
    t.shared = core::builtInTexts();
    // Printed as it stands, without arg. The limits 1 to 4 and 1 to 2048 are therefore plain text
    // here, while the commands check against MaxSheetScale and MaxThumbnailSize; whoever changes
    // those constants has to change both help texts too.
    t.help = QStringLiteral("Aufruf: q3vtool BEFEHL [OPTIONEN] …\n"
                            "\n"
                            "Zeichnet Zoom4-Grafiken für Tramvik (Fahrzeuge .fz4, Landschaften .gz4) als\n"
                            "PNG-Bildbogen und macht aus einem Bildbogen wieder eine Grafik, ohne Fenster.\n"
                            "\n"
                            "Befehle:\n"
                            "  render DATEI … [--time day|dusk1|dusk2|night] [--scale N] [--types] -o AUSGABE\n"
                            "      Zeichnet jede Datei als Bildbogen zur gewählten Tageszeit (Vorgabe: day),\n"
                            "      jedes Grafikpixel als N × N Pixel (N = 1 bis 4, Vorgabe 1). Bei einer Datei\n"
                            "      ist AUSGABE die PNG-Datei, bei mehreren ein Ordner mit einer DATEI.png je\n"
                            "      Datei. --types schreibt die Typkarte daneben (NAME.types.png).\n"
                            "  import BOGEN.png [--types TYPKARTE.png | --no-types]\n"
                            "         (--into DATEI | --kind vehicle|landscape --sizes G1,G2,G3,G4) -o AUSGABE\n"
                            "      Macht aus einem Bildbogen eine Grafik (AUSGABE endet auf .fz4 oder .gz4).\n"
                            "      Art, Größen und Text kommen aus --into, sonst aus --kind und --sizes;\n"
                            "      die Größen auch mit ihren Nummern, etwa --sizes 4=144,3=50,2=36,1=28.\n"
                            "      Die Typen gibt die Typkarte: --types, sonst BOGEN.types.png, wenn es\n"
                            "      sie gibt. Ohne Typkarte behält jedes deckende Pixel den Typ, den es in\n"
                            "      --into an seiner Stelle hat; --no-types macht alle deckenden Pixel zum\n"
                            "      Typ Normal.\n"
                            "  info DATEI … [--json]\n"
                            "      Art, Kopftext, Größen, Text und die Zahl der Pixel jedes Typs.\n"
                            "  thumbnail DATEI AUSGABE.png GRÖSSE\n"
                            "      Der Bildbogen bei Tag, eingepasst in GRÖSSE × GRÖSSE Pixel (1 bis 2048),\n"
                            "      als Vorschaubild für Dateimanager.\n"
                            "\n"
                            "Optionen:\n"
                            "  -h, --help     Diese Hilfe.\n"
                            "  -v, --version  Die Version des Programms.\n"
                            "\n"
                            "Keine Ausgabe darf eine der Eingaben sein oder eine vorhandene Datei ersetzen,\n"
                            "die keine gewöhnliche Datei ist, und keine zwei Ausgaben desselben Aufrufs\n"
                            "dürfen denselben Namen haben; sonst wird nichts geschrieben.\n"
                            "\n"
                            "Rückgabewert: 0 Erfolg, 1 eine Datei war beschädigt oder wurde abgelehnt oder\n"
                            "ließ sich nicht schreiben, 2 falscher Aufruf oder eine verbotene Ausgabe.\n");
    // The command in the quotation marks stays the same in every language, as do the option names
    // and the words they take.
    t.tryHelp = QStringLiteral("„q3vtool --help“ zeigt, wie es geht.");
    t.noCommand = QStringLiteral("Kein Befehl angegeben.");
    t.unknownCommand = QStringLiteral("Unbekannter Befehl „%1“.");
    t.noFiles = QStringLiteral("Keine Datei angegeben.");
    t.noOutput = QStringLiteral("Die Ausgabe fehlt (-o).");
    t.badTime = QStringLiteral("Unbekannte Tageszeit „%1“: day, dusk1, dusk2 oder night.");
    // %1 is the text as typed and %2 the largest scale. Both are filled by one arg call, which
    // replaces them in a single pass, so a typed "%2" is shown as it is and does not swallow the
    // limit.
    t.badScale = QStringLiteral("Ungültiger Maßstab „%1“: eine ganze Zahl von 1 bis %2.");
    // Reached only with more than one input: a single file is sent to a folder only if that folder
    // exists, and then there is nothing to complain about.
    t.severalNeedFolder =
        QStringLiteral("Bei mehreren Dateien muss die Ausgabe „%1“ ein Ordner sein oder ein Name ohne Bildendung.");
    t.outputIsInput = QStringLiteral("Die Ausgabe „%1“ ist die Eingabe „%2“; nichts wurde geschrieben.");
    t.outputNotAFile = QStringLiteral("Die Ausgabe „%1“ ist keine gewöhnliche Datei (ein Ordner, eine Pipe, ein "
                                      "Gerät) und wird nicht ersetzt; nichts wurde geschrieben.");
    // The numbers follow the meaning, not the order in the sentence: %1 is the place where the
    // outputs meet, %2 and %3 are the inputs they come from.
    t.outputsMeet = QStringLiteral(
        "Zwei Ausgaben dieses Aufrufs, aus „%2“ und aus „%3“, kämen nach „%1“; nichts wurde geschrieben.");
    t.outputNotUtf8 = QStringLiteral("Der Name der Ausgabe „%1“ ist kein gültiges UTF-8; q3vtool schreibt nur "
                                     "Namen in UTF-8. Nichts wurde geschrieben.");
    t.oneSheet = QStringLiteral("Genau ein Bildbogen wird erwartet.");
    // One message for several slips: no source at all, --into together with --kind or --sizes, and
    // --kind or --sizes without the other.
    t.intoOrKind = QStringLiteral("Entweder --into DATEI oder --kind und --sizes angeben.");
    t.typesOrNoTypes = QStringLiteral("--types und --no-types schließen einander aus.");
    t.badKind = QStringLiteral("Unbekannte Art „%1“: vehicle oder landscape.");
    // The example shows that the numbered form may run in any order. It has to remain something
    // that sizesFrom accepts.
    t.badSizes = QStringLiteral("Ungültige Größen „%1“: vier ganze Zahlen G1,G2,G3,G4 oder jede mit ihrer "
                                "Nummer, etwa 4=144,3=50,2=36,1=28.");
    // %1 is a list made by outOfRange from the pattern below, its parts joined by commas.
    t.sizesOutOfRange = QStringLiteral("Die Größen liegen außerhalb ihrer Bereiche: %1.");
    // Filled with the size's number, its value and the two ends of its range: number 1, value 9
    // and a range of 10 to 20 give "Größe 1 = 9 (erlaubt: 10–20)".
    t.sizeOutOfRange = QStringLiteral("Größe %1 = %2 (erlaubt: %3–%4)");
    // %2 is the ending that belongs to the kind of the graphic, so the message tells which name
    // would do.
    t.outputKind = QStringLiteral("Die Ausgabe „%1“ muss auf %2 enden.");
    t.thumbnailArguments = QStringLiteral("thumbnail erwartet DATEI AUSGABE.png GRÖSSE.");
    t.badThumbnailSize = QStringLiteral("Ungültige Größe „%1“: eine ganze Zahl von 1 bis %2.");
    t.cannotRead = QStringLiteral("%1: Die Datei lässt sich nicht lesen. %2");
    t.unknownKind = QStringLiteral("%1: Weder Name (.fz4, .gz4) noch Inhalt zeigen eine Zoom4-Grafik.");
    t.notADocument = QStringLiteral("%1: Die Datei ist keine lesbare Grafik. %2");
    // %1 is the path, %2 the name of the image, sheet or type map, and %3 the reason. The last two
    // come from the shared texts, so they must be in the same language as this pattern.
    t.imageRefused = QStringLiteral("%1: %2 wurde abgelehnt. %3");
    // A note on standard output, not an error. It has no line break of its own; importNotes adds
    // it.
    t.typesFromDocument = QStringLiteral("%1: Ohne Typkarte: Typen aus „%2“ übernommen.");
    t.cannotWrite = QStringLiteral("%1: Die Datei lässt sich nicht schreiben. %2");
    t.cannotMakeFolder = QStringLiteral("%1: Der Ordner lässt sich nicht anlegen.");
    // From here on come the words of the info command's text form. The labels carry no colon or
    // indent, because infoText puts both around them. The JSON form does not use them: its keys
    // are the same in each language.
    t.kind = QStringLiteral("Art");
    t.vehicle = QStringLiteral("Fahrzeug");
    t.landscape = QStringLiteral("Landschaft");
    t.header = QStringLiteral("Kopftext");
    t.sizes = QStringLiteral("Größen");
    t.text = QStringLiteral("Text");
    t.pixels = QStringLiteral("Pixel");
    // The label of the closing line, which is followed by one of the next two texts depending on
    // whether the document could be read.
    t.blocks = QStringLiteral("Bildfelder");
    t.allDecoded = QStringLiteral("alle gelesen");
    t.notDecoded = QStringLiteral("nicht gelesen");
    return t;
}

// The editor's English file, compiled in; a line it lacks keeps the German one.
core::LanguageTexts englishShared()
{
    // The leading colon makes this a Qt resource path, so the text does not depend on where the
    // program is installed.
    QFile file(QStringLiteral(":/tool/English.Q3V_Lang"));
    file.open(QIODevice::ReadOnly);
    return core::withFallback(core::readLanguageFile(file.readAll()).texts, core::builtInTexts());
}

// Gives the placeholders the same numbers as german(), since the calling code fills them without
// knowing the language.
Texts english()
{
    Texts t;
    t.shared = englishShared();
    // Kept to plain ASCII, with "..." and "x" where the German text has "…" and "×". The commands,
    // options and their values are the same in both; only the names of the arguments are
    // translated, such as OUT for AUSGABE.
    t.help = QStringLiteral("Usage: q3vtool COMMAND [OPTIONS] ...\n"
                            "\n"
                            "Draws Zoom4 graphics of Tramvik (vehicles .fz4, landscapes .gz4) as PNG\n"
                            "sheets and makes a graphic from a sheet again, without a window.\n"
                            "\n"
                            "Commands:\n"
                            "  render FILE... [--time day|dusk1|dusk2|night] [--scale N] [--types] -o OUT\n"
                            "      Draws each file as a sheet at the time of day (default: day), each\n"
                            "      graphic pixel as N x N pixels (N = 1 to 4, default 1). For one file OUT\n"
                            "      is the PNG file, for several a folder with one FILE.png per file.\n"
                            "      --types also writes the type map beside each sheet (NAME.types.png).\n"
                            "  import SHEET.png [--types MAP.png | --no-types]\n"
                            "         (--into FILE | --kind vehicle|landscape --sizes S1,S2,S3,S4) -o OUT\n"
                            "      Makes a graphic from a sheet (OUT ends in .fz4 or .gz4). Kind, sizes\n"
                            "      and text come from --into, else from --kind and --sizes; the sizes\n"
                            "      also by their numbers, such as --sizes 4=144,3=50,2=36,1=28. The type\n"
                            "      map gives the types: --types, else SHEET.types.png if it exists.\n"
                            "      Without a type map each opaque pixel keeps the type it has at its\n"
                            "      place in --into; --no-types makes every opaque pixel Normal.\n"
                            "  info FILE... [--json]\n"
                            "      Kind, header text, sizes, text and the number of pixels of each type.\n"
                            "  thumbnail FILE OUT.png SIZE\n"
                            "      The day sheet fitted into SIZE x SIZE pixels (1 to 2048), as a\n"
                            "      preview for file managers.\n"
                            "\n"
                            "Options:\n"
                            "  -h, --help     This help.\n"
                            "  -v, --version  The program's version.\n"
                            "\n"
                            "No output may be one of the inputs or replace an existing file that is\n"
                            "not a regular file, and no two outputs of one call may have one name;\n"
                            "otherwise nothing is written.\n"
                            "\n"
                            "Exit status: 0 success, 1 a file was damaged or refused or could not be\n"
                            "written, 2 wrong usage or a forbidden output.\n");
    t.tryHelp = QStringLiteral("\"q3vtool --help\" shows how.");
    t.noCommand = QStringLiteral("No command given.");
    t.unknownCommand = QStringLiteral("Unknown command \"%1\".");
    t.noFiles = QStringLiteral("No file given.");
    t.noOutput = QStringLiteral("The output is missing (-o).");
    // The four names are written out here, in the German message and in both help texts; a name
    // added to timeOfDay has to be added in all of them.
    t.badTime = QStringLiteral("Unknown time of day \"%1\": day, dusk1, dusk2 or night.");
    t.badScale = QStringLiteral("Invalid scale \"%1\": a whole number from 1 to %2.");
    t.severalNeedFolder =
        QStringLiteral("With several files the output \"%1\" must be a folder or a name without an image suffix.");
    t.outputIsInput = QStringLiteral("The output \"%1\" is the input \"%2\"; nothing was written.");
    t.outputNotAFile = QStringLiteral(
        "The output \"%1\" is no regular file (a folder, a pipe, a device) and is not replaced; nothing was written.");
    // As in German, the meeting place is %1 although it stands last in the sentence.
    t.outputsMeet = QStringLiteral(
        "Two outputs of this call, from \"%2\" and from \"%3\", would go to \"%1\"; nothing was written.");
    t.outputNotUtf8 = QStringLiteral(
        "The output's name \"%1\" is not valid UTF-8; q3vtool writes only names in UTF-8. Nothing was written.");
    t.oneSheet = QStringLiteral("Exactly one sheet is expected.");
    t.intoOrKind = QStringLiteral("Give either --into FILE or --kind and --sizes.");
    t.typesOrNoTypes = QStringLiteral("--types and --no-types exclude each other.");
    t.badKind = QStringLiteral("Unknown kind \"%1\": vehicle or landscape.");
    // S1 to S4 are the names the help text uses for the same four numbers.
    t.badSizes = QStringLiteral("Invalid sizes \"%1\": four whole numbers S1,S2,S3,S4, or each with its number, "
                                "such as 4=144,3=50,2=36,1=28.");
    t.sizesOutOfRange = QStringLiteral("The sizes are out of their ranges: %1.");
    t.sizeOutOfRange = QStringLiteral("size %1 = %2 (allowed: %3–%4)");
    t.outputKind = QStringLiteral("The output \"%1\" must end in %2.");
    t.thumbnailArguments = QStringLiteral("thumbnail expects FILE OUT.png SIZE.");
    t.badThumbnailSize = QStringLiteral("Invalid size \"%1\": a whole number from 1 to %2.");
    t.cannotRead = QStringLiteral("%1: the file cannot be read. %2");
    t.unknownKind = QStringLiteral("%1: neither its name (.fz4, .gz4) nor its content shows a Zoom4 graphic.");
    t.notADocument = QStringLiteral("%1: the file is not a readable graphic. %2");
    // %2 begins with the image's name from the shared texts, which here come from the English
    // language file.
    t.imageRefused = QStringLiteral("%1: %2 was refused. %3");
    t.typesFromDocument = QStringLiteral("%1: without a type map: types taken from \"%2\".");
    t.cannotWrite = QStringLiteral("%1: the file cannot be written. %2");
    t.cannotMakeFolder = QStringLiteral("%1: the folder cannot be made.");
    // The labels are in lower case, as infoText sets them after an indent and before a colon: "
    // kind: vehicle".
    t.kind = QStringLiteral("kind");
    t.vehicle = QStringLiteral("vehicle");
    t.landscape = QStringLiteral("landscape");
    t.header = QStringLiteral("header");
    t.sizes = QStringLiteral("sizes");
    t.text = QStringLiteral("text");
    t.pixels = QStringLiteral("pixels");
    t.blocks = QStringLiteral("blocks");
    t.allDecoded = QStringLiteral("all decoded");
    t.notDecoded = QStringLiteral("not decoded");
    return t;
}

} // namespace

// An empty string counts as a variable that is not set. With only lang given as "de_DE.UTF-8" the
// answer is German. With language "fr:de" beside "fr_FR.UTF-8" the entry fr is passed over and de
// gives German; with language "fr" alone the answer is English, even if lang is German.
Language languageFrom(const QString &lcAll, const QString &lcMessages, const QString &lang, const QString &language)
{
    // The first of the three that is not empty decides alone: with lcAll "en_US" and lang "de_DE"
    // the German value is not looked at.
    const QString locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    const QString own = languageOf(locale);
    // This must come before the list is read: a locale of C or POSIX asks for untranslated texts,
    // and a language list of "de" does not change that.
    if (own.isEmpty() || own == u"C" || own == u"POSIX")
        return Language::English;
    // Empty parts are dropped, so ":de" is read as "de", and a list of nothing but colons counts
    // as no list.
    const QStringList priorities = language.split(u':', Qt::SkipEmptyParts);
    // Only without a list does the locale's own language decide; once there is one, its entries
    // alone count.
    if (priorities.isEmpty())
        return own == u"de" ? Language::German : Language::English;
    // A list none of whose languages q3vtool has gives the untranslated texts.
    for (const QString &entry : priorities) {
        // An entry may carry a region, such as "de_AT". The first language that is known wins:
        // "en:de" gives English and "de:en" German.
        const QString code = languageOf(entry);
        if (code == u"de")
            return Language::German;
        if (code == u"en")
            return Language::English;
    }
    return Language::English;
}

// Gives an empty string when there is nothing to tell, so the caller can print the result without
// a test. Otherwise each note is a line of its own, ending in a line break, and up to two can
// follow each other. The paths are used as passed, so the caller must already have brought them
// into the form that messages show.
QString importNotes(const Texts &t, const QString &sheet, const QString &into, const core::SheetRead &read)
{
    QString notes;
    // Only here is into used; when the types come from elsewhere it may be empty.
    if (read.types == core::SheetTypes::Document)
        notes += t.typesFromDocument.arg(sheet, into) + u'\n';
    // The count in the editor's words, after the sheet's name.
    if (read.newNormal == 1)
        notes += sheet + QStringLiteral(": ") + t.shared.text(core::Text::ImportNewNormalPixel) + u'\n';
    else if (read.newNormal > 1)
        notes +=
            sheet + QStringLiteral(": ") + t.shared.text(core::Text::ImportNewNormalPixels).arg(read.newNormal) + u'\n';
    // A count of 0 adds no line, 1 takes the singular text, which is used without arg, and 5 takes
    // the plural text with the number filled in.
    return notes;
}

// Both sets are built on the first call, whichever language is asked for, and live until the
// program ends. A Call keeps only a reference to its texts, so it relies on that.
const Texts &textsFor(Language language)
{
    static const Texts de = german();
    static const Texts en = english();
    return language == Language::German ? de : en;
}

} // namespace Q3V::tool
