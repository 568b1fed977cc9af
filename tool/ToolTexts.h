// q3vtool's own texts in German and English, beside the editor's texts of the
// same language, which of the two languages a user's locale settings ask
// for, and the notes an import leaves.
#pragma once

#include "editor/core/DocumentSheet.h"
#include "editor/core/LanguageFile.h"

#include <QString>

namespace Q3V::tool {

enum class Language { German, English };

// The usual rule of message catalogues: the first of LC_ALL, LC_MESSAGES and
// LANG that is set names the locale; "C" or "POSIX" (or nothing) means
// English whatever LANGUAGE says; otherwise LANGUAGE, a list such as
// "fr:de:en", picks the first of its languages that q3vtool has (English if
// none), and without it the locale's own language counts. German for "de".
Language languageFrom(const QString &lcAll, const QString &lcMessages, const QString &lang, const QString &language);

struct Texts
{
    // The editor's texts in the same language: the reasons why a file cannot
    // be read, written or imported, and the pixel types' names.
    core::LanguageTexts shared;

    QString help;
    QString tryHelp; // after a usage error
    QString noCommand;
    QString unknownCommand; // %1 command
    QString noFiles;
    QString noOutput;
    QString badTime; // %1 value
    QString badScale; // %1 value, %2 largest
    QString severalNeedFolder; // %1 output
    QString outputIsInput; // %1 output, %2 input
    QString outputNotAFile; // %1 output
    QString outputsMeet; // %1 output, %2 and %3 the inputs both would come from
    QString outputNotUtf8; // %1 output
    QString oneSheet;
    QString intoOrKind;
    QString typesOrNoTypes;
    QString badKind; // %1 value
    QString badSizes; // %1 value
    QString sizesOutOfRange; // %1 each size that is out, with its range
    QString sizeOutOfRange; // %1 number, %2 value, %3 smallest, %4 largest
    QString outputKind; // %1 output, %2 extension
    QString thumbnailArguments;
    QString badThumbnailSize; // %1 value, %2 largest
    QString cannotRead; // %1 file, %2 reason
    QString unknownKind; // %1 file
    QString notADocument; // %1 file, %2 reason
    QString imageRefused; // %1 file, %2 the sheet or the type map, %3 reason
    // After an import: where the types came from, and how many pixels are new.
    QString typesFromDocument; // %1 sheet, %2 document
    QString cannotWrite; // %1 file, %2 reason
    QString cannotMakeFolder; // %1 folder
    // info
    QString kind, vehicle, landscape, header, sizes, text, pixels, blocks, allDecoded, notDecoded;
};

const Texts &textsFor(Language language);

// What an import of the sheet did that its output does not show, a line
// each: the types taken from the document into, the pixels made Normal.
QString importNotes(const Texts &t, const QString &sheet, const QString &into, const core::SheetRead &read);

} // namespace Q3V::tool
