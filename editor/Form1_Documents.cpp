#include "editor/Form1.h"

#include "editor/Recovery.h"
#include "editor/TextBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

core::Document Form1::currentDocument() const
{
    core::Document document;
    document.kind = revadov::Fahrzeug ? DocumentKind::Vehicle : DocumentKind::Landscape;
    document.sizes = sizeValues();
    document.text = core::textForFile(textBox1->toPlainText());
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
    saveFileDialog1.filter = Messages::saveDialog(vehicle).filter;
    saveFileDialog1.defaultSuffix = vehicle ? QStringLiteral("fz4") : QStringLiteral("gz4");
    // Where the document's file is; a new one starts in the folder last used.
    if (!m_fileName.isEmpty())
        saveFileDialog1.fileName = m_fileName;
    else if (!m_lastFolder.isEmpty())
        saveFileDialog1.fileName = QDir(m_lastFolder).filePath(Messages::untitled());
    const std::optional<QString> chosen = m_dialogs.chooseFileToSave(this, saveFileDialog1);
    if (!chosen)
        return;
    const QString fileName = core::withDefaultExtension(*chosen, saveFileDialog1.defaultSuffix);
    saveFileDialog1.fileName = fileName;
    m_lastFolder = QFileInfo(fileName).absolutePath();
    // A file marked read-only stays so, whoever runs the editor.
    const QFileInfo existing(fileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        tell(Messages::saveFailed(fileName, Messages::readOnlyReason()));
        return;
    }

    // The old file stays as it was until the new one is complete.
    const QByteArray bytes = core::writeDocument(currentDocument(), Version);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        tell(Messages::saveFailed(fileName, Messages::fileErrorReason(file)));
        return;
    }
    // The history goes on through saving: what is undone now differs from the file.
    m_fileName = fileName;
    m_history.markClean();
    textBox1->document()->setModified(false);
    if (m_recovery)
        m_recovery->discard();
    documentChanged();
    if (vehicle)
        enterRecentFile(fileName);
}

void Form1::Laden_Click()
{
    const std::optional<QString> chosen = m_dialogs.chooseFileToOpen(this, openFileDialog1);
    if (!chosen)
        return;
    openFileDialog1.fileName = *chosen;
    m_lastFolder = QFileInfo(*chosen).absolutePath();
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
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(Messages::openFailed(FileName, Messages::fileErrorReason(file)));
        return;
    }
    const std::optional<DocumentKind> kind = core::kindFromName(FileName);
    if (!kind) {
        tell(Messages::notADocumentName());
        return;
    }
    const QByteArray bytes = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    const core::DocumentRead read = core::readDocument(bytes, *kind);
    // A refused file leaves the open document as it was.
    if (read.error == core::DocumentError::VersionRefused) {
        tell(Messages::landscapeVersionRefused());
    } else if (readFailed || read.error != core::DocumentError::None) {
        tell(Messages::documentDamaged(FileName,
                                       readFailed ? Messages::fileErrorReason(file) : core::describe(read.error)));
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
    core::RecentFiles names;
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = Dateien[k]->text();
    core::enterRecentFile(names, name);
    for (std::size_t k = 0; k < names.size(); ++k)
        Dateien[k]->setText(names[k]);
    showRecentFiles();
}

void Form1::showRecentFiles()
{
    for (QAction *slot : Dateien)
        toolStripMenuItem28->removeAction(slot);
    for (QAction *slot : Dateien)
        if (!slot->text().isEmpty())
            toolStripMenuItem28->addAction(slot);
}

void Form1::DateiClick1() { Laden(Dateien[0]->text()); }
void Form1::DateiClick2() { Laden(Dateien[1]->text()); }
void Form1::DateiClick3() { Laden(Dateien[2]->text()); }
void Form1::DateiClick4() { Laden(Dateien[3]->text()); }
void Form1::DateiClick5() { Laden(Dateien[4]->text()); }

} // namespace Q3V
