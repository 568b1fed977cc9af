#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/FileRead.h"
#include "editor/core/ShownText.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QSaveFile>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

namespace {

// The widest a recent file's entry gets, in a window 540 pixels wide.
constexpr int RecentEntryWidth = 400;

// A path as its entry shows it: shortened in the middle, so that the start of
// its folder and its file name stay, and an "&" as itself, not as a mnemonic.
QString entryText(const QString &path, const QFontMetrics &metrics)
{
    // Cut by length first: fitting a megabyte to pixels would take Qt seconds.
    QString shown =
        metrics.elidedText(core::shortenedInMiddle(path, core::MaxShownPathLength), Qt::ElideMiddle, RecentEntryWidth);
    // A tab would start the entry's shortcut column.
    return shown.replace(u'&', QStringLiteral("&&")).replace(u'\t', u' ');
}

enum class Opened { Not, BesideIt, InPlace };

// Opens for saving through a temporary file beside the target, so that the
// old file stays whole until the new one is complete. Only a writable regular
// file in a folder that takes no new file is written over in place instead.
Opened openForSaving(QSaveFile &file)
{
    if (file.open(QIODevice::WriteOnly))
        return Opened::BesideIt;
    // Never a pipe or a device: opening one to write could wait for ever.
    if (!QFileInfo(file.fileName()).isFile())
        return Opened::Not;
    file.setDirectWriteFallback(true);
    return file.open(QIODevice::WriteOnly) ? Opened::InPlace : Opened::Not;
}

} // namespace

core::Document Form1::currentDocument() const
{
    core::Document document;
    document.kind = documentKind();
    document.sizes = sizeValues();
    document.text = core::textForFile(textBox1->exactText());
    if (document.kind == DocumentKind::Landscape) {
        document.fields = {revadov1->grid()};
        return document;
    }
    for (const revadov *field : fields())
        document.fields.push_back(field->grid());
    return document;
}

void Form1::Speichern()
{
    const bool vehicle = revadov::Fahrzeug;
    saveFileDialog1.filter = Messages::saveDialog(m_texts, vehicle).filter;
    saveFileDialog1.defaultSuffix = core::extensionOf(documentKind()).mid(1);
    // Where the document's file is; a new one starts in the folder last used.
    if (!m_fileName.isEmpty())
        saveFileDialog1.fileName = m_fileName;
    else if (!m_lastFolder.isEmpty())
        saveFileDialog1.fileName = QDir(m_lastFolder).filePath(Messages::untitled(m_texts));
    const std::optional<QString> chosen = chooseToSave(saveFileDialog1);
    if (!chosen)
        return;
    const QString fileName = *chosen;
    // A file marked read-only stays so, whoever runs the editor.
    const QFileInfo existing(fileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        tell(Messages::saveFailed(m_texts, fileName, Messages::readOnlyReason(m_texts)));
        return;
    }

    const QByteArray bytes = core::writeDocument(currentDocument(), Version);
    QSaveFile file(fileName);
    const Opened opened = openForSaving(file);
    const qint64 written = opened == Opened::Not ? -1 : file.write(bytes);
    const bool shortWrite = written >= 0 && written != bytes.size() && file.error() == QFileDevice::NoError;
    if (written != bytes.size() || !file.commit()) {
        const QString reason = Messages::fileErrorReason(m_texts, file, shortWrite);
        tell(opened == Opened::InPlace ? Messages::saveInPlaceFailed(m_texts, fileName, reason)
                                       : Messages::saveFailed(m_texts, fileName, reason));
        return;
    }
    // The history goes on through saving: what is undone now differs from the file.
    m_fileName = fileName;
    matchesItsFile(true);
    if (vehicle)
        enterRecentFile(fileName);
}

std::optional<QString> Form1::chooseToOpen(FileDialogSetup &setup)
{
    // The dialog keeps the name for its next use; the folder serves every dialog.
    const std::optional<QString> chosen = m_dialogs.chooseFileToOpen(this, setup);
    if (chosen) {
        setup.fileName = *chosen;
        m_lastFolder = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

std::optional<QString> Form1::chooseToSave(FileDialogSetup &setup)
{
    const std::optional<QString> chosen = m_dialogs.chooseFileToSave(this, setup);
    if (!chosen)
        return std::nullopt;
    // A name typed without an extension gets the dialog's.
    setup.fileName = core::withDefaultExtension(*chosen, setup.defaultSuffix);
    m_lastFolder = QFileInfo(setup.fileName).absolutePath();
    return setup.fileName;
}

void Form1::Laden_Click()
{
    if (const std::optional<QString> chosen = chooseToOpen(openFileDialog1))
        Laden(*chosen);
}

void Form1::Laden(const QString &FileName)
{
    // Every attempt enters the name, whatever became of it.
    openDocument(FileName);
    enterRecentFile(FileName);
}

void Form1::openDocument(const QString &FileName)
{
    // The name decides first, so that nothing is opened that could not be a document.
    const std::optional<DocumentKind> kind = core::kindFromName(FileName);
    if (!kind) {
        tell(Messages::notADocumentName(m_texts));
        return;
    }
    const core::FileRead file = core::readFile(FileName, core::MaxDocumentFileBytes);
    if (file.error != core::FileReadError::None) {
        tell(Messages::openFailed(m_texts, FileName, core::describe(file.error, m_texts)));
        return;
    }
    const core::DocumentRead read = core::readDocument(file.bytes, *kind);
    // A refused file leaves the open document as it was.
    if (read.error == core::DocumentError::VersionRefused) {
        tell(Messages::landscapeVersionRefused(m_texts));
    } else if (read.error != core::DocumentError::None) {
        tell(Messages::documentDamaged(m_texts, FileName, core::describe(read.error, m_texts)));
    } else {
        loadDocument(read.document, FileName);
    }
}

void Form1::loadDocument(const core::Document &document, const QString &fileName)
{
    finishGestures();
    const bool replacedUnsaved = isModified();
    core::DocumentStep step{currentDocument(), m_fileName, document, fileName};
    showDocument(document, fileName);
    recordReplacement(std::move(step), replacedUnsaved);
}

void Form1::enterRecentFile(const QString &name)
{
    core::enterRecentFile(m_recentFiles, name);
    showRecentFiles();
}

void Form1::showRecentFiles()
{
    const QFontMetrics metrics(toolStripMenuItem28->font());
    for (QAction *slot : Dateien)
        toolStripMenuItem28->removeAction(slot);
    for (std::size_t k = 0; k < Dateien.size(); ++k) {
        Dateien[k]->setText(entryText(m_recentFiles[k], metrics));
        if (!m_recentFiles[k].isEmpty())
            toolStripMenuItem28->addAction(Dateien[k]);
    }
}

void Form1::DateiClick1() { Laden(m_recentFiles[0]); }
void Form1::DateiClick2() { Laden(m_recentFiles[1]); }
void Form1::DateiClick3() { Laden(m_recentFiles[2]); }
void Form1::DateiClick4() { Laden(m_recentFiles[3]); }
void Form1::DateiClick5() { Laden(m_recentFiles[4]); }

} // namespace Q3V
