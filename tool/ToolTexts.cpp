#include "tool/ToolTexts.h"

#include <QStringList>

namespace Q3V::tool {

namespace {

QString languageOf(const QString &locale) { return locale.section(u'.', 0, 0).section(u'@', 0, 0).section(u'_', 0, 0); }

Texts german()
{
    Texts t;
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
                            "      Art, Größen und Text kommen aus --into, sonst aus --kind und --sizes.\n"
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
                            "Rückgabewert: 0 Erfolg, 1 eine Datei war beschädigt oder wurde abgelehnt,\n"
                            "2 falscher Aufruf.\n");
    t.tryHelp = QStringLiteral("„q3vtool --help“ zeigt, wie es geht.");
    t.noCommand = QStringLiteral("Kein Befehl angegeben.");
    t.unknownCommand = QStringLiteral("Unbekannter Befehl „%1“.");
    t.noFiles = QStringLiteral("Keine Datei angegeben.");
    t.noOutput = QStringLiteral("Die Ausgabe fehlt (-o).");
    t.badTime = QStringLiteral("Unbekannte Tageszeit „%1“: day, dusk1, dusk2 oder night.");
    t.badScale = QStringLiteral("Ungültiger Maßstab „%1“: eine ganze Zahl von 1 bis %2.");
    t.severalNeedFolder = QStringLiteral("Bei mehreren Dateien muss die Ausgabe „%1“ ein Ordner sein.");
    t.sameOutput = QStringLiteral("%1: Eine andere Datei dieses Aufrufs schreibt schon dorthin; übersprungen.");
    t.oneSheet = QStringLiteral("Genau ein Bildbogen wird erwartet.");
    t.intoOrKind = QStringLiteral("Entweder --into DATEI oder --kind und --sizes angeben.");
    t.badKind = QStringLiteral("Unbekannte Art „%1“: vehicle oder landscape.");
    t.badSizes = QStringLiteral("Ungültige Größen „%1“: vier ganze Zahlen G1,G2,G3,G4.");
    t.sizesOutOfRange = QStringLiteral("Die Größen liegen außerhalb der erlaubten Bereiche: %1.");
    t.outputKind = QStringLiteral("Die Ausgabe „%1“ muss auf %2 enden.");
    t.thumbnailArguments = QStringLiteral("thumbnail erwartet DATEI AUSGABE.png GRÖSSE.");
    t.badThumbnailSize = QStringLiteral("Ungültige Größe „%1“: eine ganze Zahl von 1 bis %2.");
    t.cannotRead = QStringLiteral("%1: Die Datei lässt sich nicht lesen. %2");
    t.unknownKind = QStringLiteral("%1: Weder Name (.fz4, .gz4) noch Inhalt zeigen eine Zoom4-Grafik.");
    t.notADocument = QStringLiteral("%1: Die Datei ist keine lesbare Grafik. %2");
    t.sheetRefused = QStringLiteral("%1: Der Bildbogen wurde abgelehnt. %2");
    t.typesFromDocument = QStringLiteral("%1: Ohne Typkarte: Typen aus „%2“ übernommen.");
    t.newNormalOne = QStringLiteral("%1: 1 neuer Bildpunkt hat den Typ Normal erhalten.");
    t.newNormal = QStringLiteral("%1: %2 neue Bildpunkte haben den Typ Normal erhalten.");
    t.cannotWrite = QStringLiteral("%1: Die Datei lässt sich nicht schreiben.");
    t.cannotMakeFolder = QStringLiteral("%1: Der Ordner lässt sich nicht anlegen.");
    t.kind = QStringLiteral("Art");
    t.vehicle = QStringLiteral("Fahrzeug");
    t.landscape = QStringLiteral("Landschaft");
    t.header = QStringLiteral("Kopftext");
    t.sizes = QStringLiteral("Größen");
    t.text = QStringLiteral("Text");
    t.pixels = QStringLiteral("Pixel");
    t.blocks = QStringLiteral("Bildfelder");
    t.allDecoded = QStringLiteral("alle gelesen");
    t.notDecoded = QStringLiteral("nicht gelesen");
    t.transparent = QStringLiteral("transparent");
    t.halfTransparent = QStringLiteral("halbtransparent");
    return t;
}

Texts english()
{
    Texts t;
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
                            "      and text come from --into, else from --kind and --sizes. The type map\n"
                            "      gives the types: --types, else SHEET.types.png if it exists. Without a\n"
                            "      type map each opaque pixel keeps the type it has at its place in\n"
                            "      --into; --no-types makes every opaque pixel Normal.\n"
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
                            "Exit status: 0 success, 1 a file was damaged or refused, 2 wrong usage.\n");
    t.tryHelp = QStringLiteral("\"q3vtool --help\" shows how.");
    t.noCommand = QStringLiteral("No command given.");
    t.unknownCommand = QStringLiteral("Unknown command \"%1\".");
    t.noFiles = QStringLiteral("No file given.");
    t.noOutput = QStringLiteral("The output is missing (-o).");
    t.badTime = QStringLiteral("Unknown time of day \"%1\": day, dusk1, dusk2 or night.");
    t.badScale = QStringLiteral("Invalid scale \"%1\": a whole number from 1 to %2.");
    t.severalNeedFolder = QStringLiteral("With several files the output \"%1\" must be a folder.");
    t.sameOutput = QStringLiteral("%1: another file of this call already writes there; skipped.");
    t.oneSheet = QStringLiteral("Exactly one sheet is expected.");
    t.intoOrKind = QStringLiteral("Give either --into FILE or --kind and --sizes.");
    t.badKind = QStringLiteral("Unknown kind \"%1\": vehicle or landscape.");
    t.badSizes = QStringLiteral("Invalid sizes \"%1\": four whole numbers S1,S2,S3,S4.");
    t.sizesOutOfRange = QStringLiteral("The sizes are out of their ranges: %1.");
    t.outputKind = QStringLiteral("The output \"%1\" must end in %2.");
    t.thumbnailArguments = QStringLiteral("thumbnail expects FILE OUT.png SIZE.");
    t.badThumbnailSize = QStringLiteral("Invalid size \"%1\": a whole number from 1 to %2.");
    t.cannotRead = QStringLiteral("%1: the file cannot be read. %2");
    t.unknownKind = QStringLiteral("%1: neither its name (.fz4, .gz4) nor its content shows a Zoom4 graphic.");
    t.notADocument = QStringLiteral("%1: the file is not a readable graphic. %2");
    t.sheetRefused = QStringLiteral("%1: the sheet was refused. %2");
    t.typesFromDocument = QStringLiteral("%1: without a type map: types taken from \"%2\".");
    t.newNormalOne = QStringLiteral("%1: 1 new pixel has been given the type Normal.");
    t.newNormal = QStringLiteral("%1: %2 new pixels have been given the type Normal.");
    t.cannotWrite = QStringLiteral("%1: the file cannot be written.");
    t.cannotMakeFolder = QStringLiteral("%1: the folder cannot be made.");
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
    t.transparent = QStringLiteral("transparent");
    t.halfTransparent = QStringLiteral("half-transparent");
    return t;
}

} // namespace

Language languageFrom(const QString &lcAll, const QString &lcMessages, const QString &lang, const QString &language)
{
    const QString locale = !lcAll.isEmpty() ? lcAll : !lcMessages.isEmpty() ? lcMessages : lang;
    const QString own = languageOf(locale);
    if (own.isEmpty() || own == u"C" || own == u"POSIX")
        return Language::English;
    const QStringList priorities = language.split(u':', Qt::SkipEmptyParts);
    if (priorities.isEmpty())
        return own == u"de" ? Language::German : Language::English;
    // A list none of whose languages q3vtool has gives the untranslated texts.
    for (const QString &entry : priorities) {
        const QString code = languageOf(entry);
        if (code == u"de")
            return Language::German;
        if (code == u"en")
            return Language::English;
    }
    return Language::English;
}

QString importNotes(const Texts &t, const QString &sheet, const QString &into, const core::SheetRead &read)
{
    QString notes;
    if (read.types == core::SheetTypes::Document)
        notes += t.typesFromDocument.arg(sheet, into) + u'\n';
    if (read.newNormal == 1)
        notes += t.newNormalOne.arg(sheet) + u'\n';
    else if (read.newNormal > 1)
        notes += t.newNormal.arg(sheet, QString::number(read.newNormal)) + u'\n';
    return notes;
}

const Texts &textsFor(Language language)
{
    static const Texts de = german();
    static const Texts en = english();
    return language == Language::German ? de : en;
}

} // namespace Q3V::tool
