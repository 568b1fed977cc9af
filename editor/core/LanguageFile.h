// Language files: 49 lines of text whose meaning is their line number alone.
// Without a byte-order mark a file is UTF-7 whose bytes of 128 and above stand
// for U+0080 … U+00FF, so that umlauts stored as single Latin-1 bytes read right.
#pragma once

#include "editor/core/ShownText.h"

#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace Q3V::core {

// The lines every language file made for the first versions has.
inline constexpr int LanguageLines = 49;

// The texts that follow line 49, by the line they stand on. New texts are
// added at the end; a line once given a meaning keeps it for good.
enum class Text : int {
    EditMenu = LanguageLines + 1,
    Undo,
    Redo,
    RecoveryCaption,
    RecoveryQuestion, // %1 kind, %2 where it came from, %3 time of the last change
    RecoveryFromFile, // %1 the file
    RecoveryNeverSaved,
    RecoveryRestore,
    RecoveryDiscard,
    RecoveryDamagedCaption,
    RecoveryDamaged, // %1 the reason

    // The window's own texts. In these lines the two characters \n stand for a line break.
    WindowTitle, // %1 the version
    WelcomeCaption,
    WelcomeText,
    AboutCaption,
    AboutText, // %1 the version, %2 the website
    StrgClick, // beside the colour picker's entry
    ExportMenu,
    OpenDialogTitle,
    OpenDialogFilter,
    SaveDialogTitle,
    SaveFilterVehicle,
    SaveFilterLandscape,
    Untitled,
    ExportDialogTitle,
    ImportDialogTitle,
    PngFilter,
    ExportChoiceTitle,
    ExportChoiceScale,
    ExportChoiceTypeMap,

    // Message boxes: %1 is the file's name, %2 the reason, where they have them.
    LanguageMissingCaption,
    LanguageMissingText,
    LanguageVersionCaption,
    LanguageVersionText, // %1 the file's version, %2 the program's
    LanguageUnreadableCaption,
    LanguageUnreadableText,
    LanguageRefusedCaption,
    LanguageRefusedText,
    SettingsUnusableCaption,
    SettingsUnusableText,
    SaveFailedCaption,
    SaveFailedText,
    SaveInPlaceFailedText,
    OpenFailedCaption,
    OpenFailedText,
    NotADocumentCaption,
    NotADocumentText,
    VersionRefusedCaption,
    VersionRefusedText, // %1 the versions read
    Or, // between two versions
    DamagedCaption,
    DamagedText,
    ExportFailedCaption,
    ExportFailedText,
    ImportRefusedCaption,
    ImportRefusedText,

    // Reasons, each a whole sentence.
    ReasonNoSpace,
    ReasonFolderExists,
    ReasonFolderReadOnly,
    ReasonWriteError,
    ReasonSaveRefused,
    ReasonReadOnly,
    ReasonCopyUnreadable,
    DocumentNoHeaderEnd,
    DocumentTruncated,
    DocumentTextUnterminated,
    DocumentTextTooLong,
    DocumentSizeOutOfRange,
    DocumentBadBlock,
    DocumentImpossiblePixelValue,
    DocumentVersionRefused, // %1 the versions read
    FileMissing,
    FileFolderMissing,
    FileDanglingLink,
    FileLinkLoop,
    FileNameTooLong,
    FileIsFolder,
    FileNotARegularFile,
    FileTooLarge,
    FileNoPermission,
    FileOpenFailed,
    FileReadFailed,
    LanguageEndsBeforeLine13,
    SheetSizeOutOfRange,
    SheetName,
    TypeMapName,
    SheetNotPng, // %1 the image's name
    SheetDamaged, // %1 the image's name
    SheetTooLarge, // %1 the image's name, %2 its size, %3 the most pixels
    TypeMapWrongSize, // %1 its size, %2 the sheet's
    SheetWrongSize, // %1 its size, %2 the layout's, %3 the largest scale
    SheetBlockNotUniform, // %1 the image's name, %2 the scale, %3 the place
    TypeMapUnknownColour, // %1 the place, %2 the colour, %3 its alpha
    SheetTypesDisagree, // %1 the place, %2 the sheet's opacity, %3 the type
    PixelSize, // %1 × %2
    OpacityClear,
    OpacityHalf, // %1 the alpha
    OpacityOpaque,
    TypeTransparent,
    TypeHalfTransparent,
    TypeCode, // %1 the type byte in hexadecimal

    // The undo and redo entries name the step they would take.
    UndoStep, // %1 the step
    RedoStep, // %1 the step
    StepStroke,
    StepLine,
    StepRectangle,
    StepSize,
    StepNew,
    StepOpen,
    StepImport,
    StepRestore,

    // The export's time of day, and what an import tells of its types.
    ExportChoiceTime,
    ImportDoneCaption,
    ImportTypesFromDocument,
    ImportNewNormalPixel,
    ImportNewNormalPixels, // %1 how many

    // The recovery copy: what is not known of one, and one that cannot be kept.
    RecoveryUnknown, // for where a copy came from and when it was changed
    RecoveryUnreadable, // %1 the copy, %2 the reason
    RecoveryNotKeptCaption,
    RecoveryNotKept, // %1 the copy, %2 the reason
    RecoveryNotKeptStatus,
    ClosingWithoutCopy,
    ClosingSave,
    ClosingDiscard,

    // The selection's entries of the "Bearbeiten" menu, which also name
    // their steps, the fill's and the move's steps, and a refused paste.
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    MirrorHorizontally,
    MirrorVertically,
    StepFill,
    StepMove,
    PasteRefusedCaption,
    PasteUnreadable,
    PasteTooLarge, // %1 × %2 the image's size, %3 the largest side
    PasteAlpha, // %1 the place, %2 its alpha

    // A name in quotes, as the language writes them; the plain save.
    QuotedName, // %1 the name
    Overwrite, // %1 the file's name, in quotes where the language writes them
    OverwriteNoFile, // the plain save's entry while there is no file
    OverwriteChangedCaption,
    OverwriteChangedText, // %1 the file

    // Zoom and view.
    GridEntry,
    FitZoom,

    // The document's colours: the button that opens them, what a click does,
    // a document without any, and a swatch's tooltip.
    DocumentColours,
    DocumentColoursHint,
    DocumentColoursNone,
    DocumentColourTip, // %1 the pixel type, %2 red, %3 green, %4 blue

    // A file given at the start whose name is no UTF-8.
    NameNotKeptCaption,
    NameNotKeptText, // %1 the name, its bytes that are no UTF-8 replaced

    // A save refused by what stands in the file's place.
    SaveUnderAnotherName,

    // The palette: its tab, the names of its rows and of the two sides' hex
    // fields, and the word beside a field that refuses what was typed.
    PaletteTab,
    PaletteTypes,
    PaletteRecent,
    PaletteDocument,
    PaletteLeft,
    PaletteRight,
    HexRefused,

    // A paste the clipboard did not answer in time, or offered too much for.
    PasteNoAnswer,
    PasteDataTooLarge, // %1 the megabytes offered, %2 the most taken

    // The entry that shows the preview beside the window, and its title.
    PreviewEntry,

    // Values of a form the editor never writes, dropped from the settings
    // file unread; the reason when the file cannot be written without them.
    SettingsDroppedCaption,
    SettingsDroppedText, // %1 the file, %2 how many
    SettingsForeignKept,

    // The types view: the scene list's entry (also the legend's tab), and a
    // line of the legend.
    TypesScene,
    TypeCountLine, // %1 the type's name, %2 how many pixels have it

    // A type map chosen to import as a sheet: why not; %1 its sheet's file.
    TypeMapChosenAsSheet,

    // The paste that puts the pixels where they were copied from.
    PasteInPlace,

    // Before an export replaces the type map beside its sheet.
    ReplaceTypeMapCaption,
    ReplaceTypeMapText, // %1 the type map

    // A type map beside its sheet that an import left out: why; %1 the map.
    TypeMapOtherTypes,
    TypeMapOlderWithoutMark,
    // An export or render that wrote no type map, an older one beside its
    // sheet: whether an import takes it; %1 the map.
    StandingTypeMapCaption,
    StandingTypeMapLeftOut,
    StandingTypeMapKept,

    // The entry of X, which swaps the left and the right side's values.
    SwapSides,
    End
};
inline constexpr int LastTextLine = int(Text::End) - 1;
inline constexpr int MoreTexts = LastTextLine - LanguageLines;
constexpr std::size_t indexOf(Text text) { return std::size_t(int(text) - LanguageLines - 1); }

// No language file is read beyond this. The shipped files take under 10 KB
// and all their lines at their longest shown lengths fill about 300 KB even
// in UTF-32; the bound leaves any translation room and still decodes in
// milliseconds.
inline constexpr qint64 MaxLanguageFileBytes = qint64(1) << 20;

// UTF-7 as RFC 2152 defines it, bytes of 128 and above read as Latin-1.
QString decodeUtf7(QByteArrayView bytes);

// Decodes by the byte-order mark (UTF-8, UTF-16, UTF-32) or else as UTF-7, and
// returns at most the lines that have a meaning, ended by CR, LF or CRLF,
// nothing trimmed.
QStringList languageFileLines(QByteArrayView bytes);

// The three entries of the language box and their files; the file is fixed
// per entry, not made from its text. Any other text names no file.
inline const QString GermanEntry = QStringLiteral("Deutsch (German)");
inline const QString EnglishEntry = QStringLiteral("English");
inline const QString UserDefinedEntry = QStringLiteral("Nutzerdef. (Userdefined)");
std::optional<QString> languageFileFor(const QString &entry);
// The forms of dates and times that go with a language file, as Qt's own
// texts go with it: English for English.Q3V_Lang, German for the others;
// the system's own where it speaks that language (Austrian German, US English).
QLocale localeFor(const QString &languageFile, const QLocale &system = QLocale::system());

// Positions of the texts within each section, by what they label.
namespace LanguageTextPositions {
namespace StatusbarText {
enum : int {
    ZoomFaktor,
    FarbeLinks,
    FarbeRechts,
    FarbeWählen,
    Szene,
    Tag,
    Nacht,
    LeichteDämmerung,
    StarkeDämmerung,
    Werkzeug, // the first word of the tool display
};
}
namespace MenubarText {
// In menu order; the four tool entries also name their tool in the tool display.
enum : int {
    Datei,
    Neu,
    Fahrzeug,
    Landschaft,
    Speichern,
    Öffnen,
    Importieren,
    Einstellungen,
    Sprache,
    Werkzeuge,
    Farbpipette,
    Dampfanimation,
    Linie,
    Rechteck,
    FreiZeichnen,
    Füllen,
    Selektieren,
    Info,
};
} // namespace MenubarText
namespace SonstigeText {
enum : int {
    TabEinstellungen,
    TabTexte,
    VehicleSize4,
    BothSize3,
    VehicleSize2LandscapeSize4,
    VehicleSize1, // what follows "mm" in a size label
    LandscapeSize2,
    LandscapeSize1, // the whole label in a landscape document
    DocumentText, // the text box's default
};
}
} // namespace LanguageTextPositions

// The German texts compiled into the program, every line of them: what a
// file that ends early falls back to, and the wording of the cores' reasons.
struct LanguageTexts;
const LanguageTexts &builtInTexts();

struct LanguageTexts
{
    QString version;
    std::array<QString, 11> farbtyp;
    std::array<QString, 10> statusbar;
    std::array<QString, 18> menubar;
    std::array<QString, 9> sonstige;
    // Lines 50 on, as far as the file has them.
    QStringList more;

    // The text of a line after 49; empty where the file ends before it.
    QString text(Text line) const;
};

// The texts with every line after 49 that they lack, or that is empty, taken from the fallback.
LanguageTexts withFallback(LanguageTexts texts, const LanguageTexts &fallback);

enum class LanguageError {
    None,
    EndsBeforeLine13, // not even every pixel-type name is there
};

// Why a language file was not applied, as a whole sentence.
QString describe(LanguageError error, const LanguageTexts &texts = builtInTexts());

struct LanguageRead
{
    LanguageError error;
    LanguageTexts texts;
};

// Lines from 13 on that the file does not have count as empty texts. The
// version line is read even from a file that is refused. A line longer than
// MaxShownTextLength (after line 49: MaxShownSentenceLength) is shortened at
// its end, as every place that shows it would.
LanguageRead readLanguageFile(QByteArrayView bytes);

} // namespace Q3V::core
