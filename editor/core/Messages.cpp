/*
 * Turns the applied language's texts into finished captions, messages, dialog titles and reasons.
 * Callers pass the LanguageTexts with the details of the moment, such as a file name or a count; a
 * function looks up its texts by key, fills their markers and returns the strings by value. File
 * names go through quoted, and messages that pair a name with a reason go through aboutFile.
 * Nothing is kept between calls, so a new language shows in the next message built, while one
 * already returned keeps its wording.
 */
#include "editor/core/Messages.h"

#include "editor/core/DocumentFile.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "editor/core/ShownText.h"

namespace Q3V::Messages {

using core::Text;

namespace {

// A name in the language's quotes; a long one keeps its start and end.
QString quoted(const LanguageTexts &t, const QString &fileName)
{
    // The path is shortened before the quotes go around it, so they are not cut off with it.
    return t.text(Text::QuotedName).arg(core::shownPath(fileName));
}

// For texts without markers: both are taken as they stand, and a marker in one would reach the
// reader unfilled.
Message message(const LanguageTexts &t, Text caption, Text text) { return {t.text(caption), t.text(text)}; }

// A message about a file, with the reason why.
Message aboutFile(const LanguageTexts &t, Text caption, Text text, const QString &fileName, const QString &reason)
{
    // One arg call fills both markers in a single pass. With chained calls, a file named "a%2"
    // would have its own "%2" taken for the second marker and the reason put inside the name.
    return {t.text(caption), t.text(text).arg(quoted(t, fileName), reason)};
}

} // namespace

QString windowTitle(const LanguageTexts &t, const QString &version) { return t.text(Text::WindowTitle).arg(version); }

Message welcome(const LanguageTexts &t) { return message(t, Text::WelcomeCaption, Text::WelcomeText); }

Message about(const LanguageTexts &t, const QString &version)
{
    // The project has no website of its own yet: the line stays without an address.
    return {t.text(Text::AboutCaption), t.text(Text::AboutText).arg(version, QString())};
}

Message languageFileMissing(const LanguageTexts &t, const QString &fileName)
{
    return {t.text(Text::LanguageMissingCaption), t.text(Text::LanguageMissingText).arg(quoted(t, fileName))};
}

Message languageVersionDiffers(const LanguageTexts &t, const QString &fileVersion, const QString &programVersion)
{
    // Filled in one call here too, so a "%2" inside fileVersion is left alone.
    return {t.text(Text::LanguageVersionCaption), t.text(Text::LanguageVersionText).arg(fileVersion, programVersion)};
}

Message languageFileUnreadable(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::LanguageUnreadableCaption, Text::LanguageUnreadableText, fileName, reason);
}

Message languageFileRefused(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::LanguageRefusedCaption, Text::LanguageRefusedText, fileName, reason);
}

Message settingsUnusable(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::SettingsUnusableCaption, Text::SettingsUnusableText, fileName, reason);
}

Message settingsValuesDropped(const LanguageTexts &t, const QString &fileName, int count)
{
    // The count stands where the other messages have their reason, as plain digits without
    // grouping: 1200 gives "1200".
    return aboutFile(t, Text::SettingsDroppedCaption, Text::SettingsDroppedText, fileName, QString::number(count));
}

Message saveFailed(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::SaveFailedCaption, Text::SaveFailedText, fileName, reason);
}

Message saveInPlaceFailed(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    // The caption is the one saveFailed uses; only the text tells the two cases apart.
    return aboutFile(t, Text::SaveFailedCaption, Text::SaveInPlaceFailedText, fileName, reason);
}

Message openFailed(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::OpenFailedCaption, Text::OpenFailedText, fileName, reason);
}

Message nameNotKept(const LanguageTexts &t, const QString &fileName)
{
    return {t.text(Text::NameNotKeptCaption), t.text(Text::NameNotKeptText).arg(quoted(t, fileName))};
}

Message notADocumentName(const LanguageTexts &t)
{
    return message(t, Text::NotADocumentCaption, Text::NotADocumentText);
}

Message landscapeVersionRefused(const LanguageTexts &t)
{
    return {t.text(Text::VersionRefusedCaption), t.text(Text::VersionRefusedText).arg(core::landscapeVersionsText(t))};
}

Message documentDamaged(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::DamagedCaption, Text::DamagedText, fileName, reason);
}

Message replaceTypeMap(const LanguageTexts &t, const QString &fileName)
{
    return {t.text(Text::ReplaceTypeMapCaption), t.text(Text::ReplaceTypeMapText).arg(quoted(t, fileName))};
}

Message exportFailed(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::ExportFailedCaption, Text::ExportFailedText, fileName, reason);
}

Message importRefused(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::ImportRefusedCaption, Text::ImportRefusedText, fileName, reason);
}

ExportTexts exportChoice(const LanguageTexts &t)
{
    using namespace core::LanguageTextPositions;
    const auto &scene = t.statusbar;
    // Filled by position, in the order of ExportTexts' fields. The first four are all plain
    // strings, so two swapped lines still compile and mislabel the dialog. The times are the
    // status bar's own words and must run from day to night.
    return {t.text(Text::ExportChoiceTitle),
            t.text(Text::ExportChoiceScale),
            t.text(Text::ExportChoiceTypeMap),
            t.text(Text::ExportChoiceTime),
            {scene[StatusbarText::Tag], scene[StatusbarText::LeichteDämmerung], scene[StatusbarText::StarkeDämmerung],
             scene[StatusbarText::Nacht]}};
}

Message importDone(const LanguageTexts &t, core::MapFit fit, const QString &mapName, bool typesFromDocument,
                   qint64 newNormal)
{
    // Each fact adds its own sentence, in a fixed order. With a fit of Belongs, types from the
    // document and 3 new Normal pixels, two sentences are joined by one space.
    QStringList parts;
    if (fit != core::MapFit::Belongs)
        parts << core::leftOutReason(fit, quoted(t, mapName), t);
    if (typesFromDocument)
        parts << t.text(Text::ImportTypesFromDocument);
    // A single pixel has a text of its own without a marker; 0 adds nothing.
    if (newNormal == 1)
        parts << t.text(Text::ImportNewNormalPixel);
    else if (newNormal > 1)
        parts << t.text(Text::ImportNewNormalPixels).arg(newNormal);
    // The caption is set even when parts is empty, so a caller has to test the text, not the
    // caption, to know whether there is anything to show.
    return {t.text(Text::ImportDoneCaption), parts.join(u' ')};
}

Message standingTypeMap(const LanguageTexts &t, core::MapFit fit, const QString &mapName)
{
    return {t.text(Text::StandingTypeMapCaption), core::standingMapNote(fit, quoted(t, mapName), t)};
}

Message copyUnreadable(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::RecoveryDamagedCaption, Text::RecoveryUnreadable, fileName, reason);
}

Message copyNotKept(const LanguageTexts &t, const QString &fileName, const QString &reason)
{
    return aboutFile(t, Text::RecoveryNotKeptCaption, Text::RecoveryNotKept, fileName, reason);
}

Message overwriteChanged(const LanguageTexts &t, const QString &fileName)
{
    return {t.text(Text::OverwriteChangedCaption), t.text(Text::OverwriteChangedText).arg(quoted(t, fileName))};
}

Message closingWithoutCopy(const LanguageTexts &t)
{
    // Shares its caption with copyNotKept, but names no file and gives no reason.
    return message(t, Text::RecoveryNotKeptCaption, Text::ClosingWithoutCopy);
}

// A bare reason without caption or file name, in the form that the reason parameter of messages
// such as saveFailed takes.
QString readOnlyReason(const LanguageTexts &t) { return t.text(Text::ReasonReadOnly); }

FileDialogTexts openDialog(const LanguageTexts &t)
{
    return {t.text(Text::OpenDialogTitle), t.text(Text::OpenDialogFilter)};
}

FileDialogTexts exportDialog(const LanguageTexts &t)
{
    // Export and import share PngFilter, so a change to that text reaches both dialogs.
    return {t.text(Text::ExportDialogTitle), t.text(Text::PngFilter)};
}

FileDialogTexts importDialog(const LanguageTexts &t)
{
    return {t.text(Text::ImportDialogTitle), t.text(Text::PngFilter)};
}

FileDialogTexts saveDialog(const LanguageTexts &t, bool vehicle)
{
    return {t.text(Text::SaveDialogTitle), t.text(vehicle ? Text::SaveFilterVehicle : Text::SaveFilterLandscape)};
}

QString untitled(const LanguageTexts &t) { return t.text(Text::Untitled); }

} // namespace Q3V::Messages
