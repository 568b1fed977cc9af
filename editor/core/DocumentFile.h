// Vehicle (".fz4") and landscape (".gz4") document files, byte for byte as the
// game reads them: a header text ended by 0x1A, a mark, the four size values,
// the document text in UTF-16 little-endian, and the fields' blocks.
#pragma once

#include "editor/core/LanguageFile.h"
#include "editor/core/SizeRule.h"

#include "paintfield/core/PixelGrid.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace Q3V::core {

using Revadov::core::PixelGrid;

struct Document
{
    DocumentKind kind = DocumentKind::Vehicle;
    SizeValues sizes;
    QString text;
    // revadov1 … revadov6 by field number; a landscape document has only revadov1.
    std::vector<PixelGrid> fields;

    friend bool operator==(const Document &, const Document &) = default;
};

QString headerText(const QString &version);

// The longest document text a file holds, in UTF-16 units.
inline constexpr qsizetype MaxDocumentTextLength = 65535;
// No document file is larger. The largest vehicle (size 4 = 1024, the other
// sizes at their maxima) takes 749,568 bytes of blocks and at most 131,074
// bytes of text (MaxDocumentTextLength units and the marks); what is left of
// the mebibyte is room for a header text far longer than any tool writes. So
// whatever was read saves as a file that is read again.
inline constexpr qint64 MaxDocumentFileBytes = qint64(1) << 20;

// The program versions whose landscape files are read; a landscape file whose
// header text names none of them is refused.
inline const QStringList LandscapeVersions{QStringLiteral("0.3.0"), QStringLiteral("0.4.0")};
// "0.3.0 oder 0.4.0", as the refusal names them.
QString landscapeVersionsText(const LanguageTexts &texts = builtInTexts());

QByteArray writeDocument(const Document &document, const QString &version);

// A text as typed, with its line breaks as the file holds them: CR LF, the way
// the game's own tools write them.
QString textForFile(const QString &typed);
// The text as a file holds it, with its line breaks as typed (LF).
QString textFromFile(const QString &stored);

enum class DocumentError {
    None,
    NoHeaderEnd, // no 0x1A ends the header text
    Truncated, // the file ends before its layout does
    TextUnterminated, // the document text has no closing 0 word
    TextTooLong, // longer than MaxDocumentTextLength
    SizeOutOfRange, // a size value the size fields cannot hold
    BadBlock, // a block does not decode to its field's size
    ImpossiblePixelValue, // a run's value has the run code's top byte, which no pixel type has
    VersionRefused, // a landscape file whose header names none of LandscapeVersions
};

struct DocumentRead
{
    DocumentError error = DocumentError::None;
    Document document;
};

// Reads the whole file and checks it before anything is used: on any error the
// document is empty. The header text itself is not checked, except for the
// version a landscape file names.
DocumentRead readDocument(QByteArrayView bytes, DocumentKind kind);

// Why a document could not be read, as a whole sentence to follow "Die Datei … ".
QString describe(DocumentError error, const LanguageTexts &texts = builtInTexts());

// The extension of a kind's files, with its dot: ".fz4" or ".gz4".
QString extensionOf(DocumentKind kind);
// The kind a file name or path stands for, by its last suffix in any case:
// ".fz4" (".FZ4", …) a vehicle file, ".gz4" a landscape file. Written
// suffixes stay in lower case (extensionOf).
std::optional<DocumentKind> kindFromName(const QString &fileName);
// The word that names a kind in descriptions and on the command line:
// "vehicle" or "landscape".
QString kindWord(DocumentKind kind);
std::optional<DocumentKind> kindFromWord(QStringView word);

// The kind a file's mark names: "FZG4" or "GZG4" right after the header's 0x1A.
std::optional<DocumentKind> kindFromMark(QByteArrayView bytes);
// The header text before the first 0x1A, read as Latin-1, if the header ends.
std::optional<QString> headerTextOf(QByteArrayView bytes);

// A name without an extension gets the default one.
QString withDefaultExtension(const QString &fileName, const QString &extension);

} // namespace Q3V::core
