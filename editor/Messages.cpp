/*
 * Puts together the German texts of the window's message boxes and file dialogs; showing them is
 * the caller's part. Most failure texts set the file's name and a reason between fixed sentences,
 * so a reason has to be a whole sentence with its own full stop and no blanks around it.
 * fileErrorReason finds such a reason for a failed write, from the device first and then from the
 * path. Several texts also promise what became of the file or the document, and a caller may use
 * them only where that holds.
 */
#include "editor/Messages.h"

#include "editor/core/DocumentFile.h"
#include "editor/core/FileRead.h"
#include "editor/core/ShownText.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

namespace Q3V::Messages {

namespace {

// A name in quotes; a long one keeps its start and end.
QString quoted(const QString &fileName)
{
    // The path is put in the system's own form first, on Windows C:/a/b.fz4 as C:\a\b.fz4, and
    // then shortened. The quotes are added last, so they neither count towards the length nor get
    // cut away.
    return QStringLiteral("„") + core::shortenedInMiddle(QDir::toNativeSeparators(fileName), core::MaxShownPathLength)
        + QStringLiteral("“");
}

} // namespace

// Ends in a blank so that the version can be appended directly.
QString windowTitle() { return QStringLiteral("Zoom4-fähiger Fahrzeug/Landschaftseditor für Tramvik - Version "); }

Message welcome()
{
    return {QStringLiteral("Benutzungshinweise"),
            QStringLiteral("Willkommen zu Q3V. Dies ist ein Zoom4-Fahrzeugeditor für Tramvik. In dieser Version kann "
                           "Q3V nur mit Zoom4-Dateien arbeiten. Die meisten Funktionen, wie z.B. Dampfanimationen "
                           "sind ebenfalls noch nicht benutzbar, richten aber bei versehentlicher Benutzung auch "
                           "keine Schäden an.\n\n"
                           "Für evtl. Schäden, die die Benutzung des Programms mglw. anrichtet, übernimmt der "
                           "Programmautor keine Haftung")};
}

Message about(const QString &version)
{
    // The project has no website of its own yet: the line stays without an address.
    return {QStringLiteral("Programminfo"),
            QStringLiteral("Q3V Version ") + version
                + QStringLiteral("\nAutor: Q3V-Projekt\nVersion vom: 15.2.2009\n\n"
                                 "Website: ")};
}

// Like the two other failures of a language file below, this promises that the present texts stay.
// The caller must therefore not have replaced any of them when it shows one of these.
Message languageFileMissing(const QString &fileName)
{
    return {QStringLiteral("Sprachdatei nicht gefunden"),
            QStringLiteral("Die Sprachdatei ") + quoted(fileName)
                + QStringLiteral(" kann nicht geöffnet werden. Die bisherigen Texte bleiben erhalten.")};
}

// A warning, not a refusal: it speaks of the action that follows, so it has to be shown before the
// file's texts are applied. Both versions are plain strings, and swapping them would compile and
// name each as the other.
Message languageVersionDiffers(const QString &fileVersion, const QString &programVersion)
{
    return {QStringLiteral("Sprachdateiversion stimmt nicht mit Programmversion überein"),
            QStringLiteral("Die Version der Sprachdatei (") + fileVersion
                + QStringLiteral(") stimmt nicht mit der verwendeten Programmversion (") + programVersion
                + QStringLiteral(") überein. Die folgende Aktion kann zu unerwarteten und falschen Beschriftungen "
                                 "führen. Bitte stellen Sie sicher, dass die Sprachdatei zur verwendeten Version "
                                 "kompatibel ist und besorgen Sie sich ggf. eine passende Version der Sprachdatei.")};
}

Message languageFileUnreadable(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Sprachdatei kann nicht gelesen werden"),
            QStringLiteral("Die Sprachdatei ") + quoted(fileName) + QStringLiteral(" kann nicht gelesen werden. ")
                + reason + QStringLiteral(" Die bisherigen Texte bleiben erhalten.")};
}

Message languageFileRefused(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Sprachdatei unvollständig"),
            QStringLiteral("Die Sprachdatei ") + quoted(fileName) + QStringLiteral(" wurde nicht angewendet. ") + reason
                + QStringLiteral(" Die bisherigen Texte bleiben erhalten.")};
}

// Says that settings are neither read nor written, also not at the end of the program. After
// showing it, the caller must keep from storing any for the rest of the run.
Message settingsUnusable(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Einstellungen werden nicht verwendet"),
            QStringLiteral("Die Einstellungsdatei ") + quoted(fileName)
                + QStringLiteral(" wird weder gelesen noch beschrieben. ") + reason
                + QStringLiteral(" Q3V beginnt mit den Voreinstellungen und speichert beim Beenden keine "
                                 "Einstellungen.")};
}

// Promises that an existing file of this name is unchanged. That is true only of a save that
// writes elsewhere and replaces the file at the end; one that had begun to overwrite the file
// itself needs saveInPlaceFailed.
Message saveFailed(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Fehler beim Speichern"),
            QStringLiteral("Die Datei ") + quoted(fileName) + QStringLiteral(" konnte nicht gespeichert werden. ")
                + reason + QStringLiteral(" Eine vorhandene Datei dieses Namens ist unverändert.")};
}

Message saveInPlaceFailed(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Fehler beim Speichern"),
            QStringLiteral("Die Datei ") + quoted(fileName)
                + QStringLiteral(" konnte nicht vollständig gespeichert werden. ") + reason
                + QStringLiteral(" Weil in ihrem Ordner keine neue Datei angelegt werden darf, wurde sie direkt "
                                 "überschrieben: Ihr alter Inhalt ist verloren, der neue unvollständig. Das Dokument "
                                 "im Editor ist unverändert; speichern Sie es bitte in einem anderen Ordner.")};
}

// The reason ends the text here, and nothing is said about the document in the editor.
Message openFailed(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Datei kann nicht geöffnet werden"),
            QStringLiteral("Die Datei ") + quoted(fileName) + QStringLiteral(" kann nicht geöffnet werden. ") + reason};
}

Message notADocumentName()
{
    return {QStringLiteral("Falsche Dateiauswahl"),
            QStringLiteral("Keine Fahrzeug oder Landschafts Zoom4-Datei ausgewählt")};
}

Message landscapeVersionRefused()
{
    return {QStringLiteral("Kompatibilitätsproblem mit Datei"),
            QStringLiteral("Kann nicht geöffnet werden: Datei wurde nicht mit Q3V ") + core::landscapeVersionsText()
                + QStringLiteral(" erstellt. Das Öffnen dieser Datei wurde aus Kompatibilitätsgründen gestoppt.")};
}

// The promise that the document stays unchanged binds the caller: a file has to be read and
// checked in full before it replaces what is open. The same goes for importRefused.
Message documentDamaged(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Datei beschädigt"),
            QStringLiteral("Die Datei ") + quoted(fileName)
                + QStringLiteral(" ist beschädigt und wurde nicht geöffnet. ") + reason
                + QStringLiteral(" Das Dokument im Editor bleibt unverändert.")};
}

// Unlike saveFailed, this makes no promise about a picture that already had this name.
Message exportFailed(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Fehler beim Exportieren"),
            QStringLiteral("Das Bild ") + quoted(fileName) + QStringLiteral(" konnte nicht geschrieben werden. ")
                + reason};
}

Message importRefused(const QString &fileName, const QString &reason)
{
    return {QStringLiteral("Import nicht möglich"),
            QStringLiteral("Das Bild ") + quoted(fileName) + QStringLiteral(" wurde nicht importiert. ") + reason
                + QStringLiteral(" Das Dokument im Editor bleibt unverändert.")};
}

ExportTexts exportChoice()
{
    return {QStringLiteral("Exportieren"), QStringLiteral("Maßstab:"),
            QStringLiteral("Typkarte daneben schreiben (NAME.types.png)")};
}

// The order of the tests decides the answer: each is reached only when the causes before it are
// ruled out, and the vaguest sentence comes last.
QString fileErrorReason(const QFileDevice &file, bool shortWrite)
{
    // Has to come first, as a short write leaves no error to find later. With an existing file in
    // a writable folder, such a write would pass all tests below and be reported as refused by the
    // operating system.
    if (shortWrite || file.error() == QFileDevice::ResourceError)
        return QStringLiteral("Nicht genug Speicherplatz oder andere Systemmittel.");
    const QString path = file.fileName();
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.");
    // A missing target is normal when saving under a new name, so only the three causes named here
    // are reported; any other answer goes on to the next tests. A missing folder must be caught
    // here, because the test below would call it write-protected.
    if (!target.exists()) {
        switch (const core::FileReadError missing = core::whyMissing(path)) {
        case core::FileReadError::FolderMissing:
        case core::FileReadError::NameTooLong:
        case core::FileReadError::LinkLoop: return core::describe(missing);
        default: break;
        }
    }
    // Asks about the folder, not the file: for /a/b.fz4 it is /a that must be writable for a new
    // file to be made.
    if (!QFileInfo(target.absolutePath()).isWritable())
        return QStringLiteral("Ihr Ordner ist schreibgeschützt.");
    if (file.error() == QFileDevice::WriteError)
        return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    // Reached, for example, when the file may not be opened although its folder is writable.
    return QStringLiteral("Das Betriebssystem hat das Speichern verweigert.");
}

// "Sie" stands for "Die Datei", here and in copyUnreadable. Both fit the messages that begin that
// way, not those about "Das Bild", such as exportFailed.
QString readOnlyReason() { return QStringLiteral("Sie ist schreibgeschützt."); }

QString copyUnreadable() { return QStringLiteral("Sie kann nicht gelesen werden."); }

// The pattern *.*z4 matches both .fz4 and .gz4, so one dialog opens vehicles and landscapes.
// saveDialog offers just the one that fits the document.
FileDialogTexts openDialog() { return {QStringLiteral("Datei öffnen"), QStringLiteral("Zoom4-Grafik (*.*z4)")}; }

FileDialogTexts exportDialog() { return {QStringLiteral("Als PNG exportieren"), QStringLiteral("PNG-Bild (*.png)")}; }

FileDialogTexts importDialog() { return {QStringLiteral("PNG importieren"), QStringLiteral("PNG-Bild (*.png)")}; }

FileDialogTexts saveDialog(bool vehicle)
{
    return {QStringLiteral("Datei speichern"),
            vehicle ? QStringLiteral("Zoom4-Fahrzeuggrafik (*.fz4)")
                    : QStringLiteral("Zoom4-Landschaftsgrafik (*.gz4)")};
}

QString untitled() { return QStringLiteral("Unbenannt"); }

} // namespace Q3V::Messages
