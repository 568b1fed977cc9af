#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/ShownText.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

namespace {

// The widest a recent file's entry gets, in a window 540 pixels wide, beside
// the shortcut column ("Ctrl+Shift+S").
constexpr int RecentEntryWidth = 360;
// The longest file name the plain save's entry shows whole.
constexpr int MaxEntryNameLength = 60;

// A path as its entry shows it: shortened in the middle, so that the start of
// its folder and its file name stay, and an "&" as itself, not as a mnemonic.
QString entryText(const QString &path, const QFontMetrics &metrics)
{
    // Cut by length first: fitting a megabyte to pixels would take Qt seconds.
    QString shown = metrics.elidedText(core::shownPath(path), Qt::ElideMiddle, RecentEntryWidth);
    // A tab would start the entry's shortcut column.
    return shown.replace(u'&', QStringLiteral("&&")).replace(u'\t', u' ');
}

} // namespace

void Form1::Speichern()
{
    finishGestures();
    saveFileDialog1.filter = Messages::saveDialog(m_texts, m_document.kind() == DocumentKind::Vehicle).filter;
    saveFileDialog1.defaultSuffix = core::extensionOf(m_document.kind()).mid(1);
    // Where the document's file is; a new one starts in the folder last used.
    if (!m_document.fileName().isEmpty())
        saveFileDialog1.fileName = m_document.fileName();
    else if (!m_lastFolder.isEmpty())
        saveFileDialog1.fileName = QDir(m_lastFolder).filePath(Messages::untitled(m_texts));
    const std::optional<QString> chosen = chooseToSave(saveFileDialog1);
    if (!chosen)
        return;
    saveTo(*chosen);
}

void Form1::überschreibenToolStripMenuItem_Click()
{
    finishGestures();
    if (m_document.fileName().isEmpty()) {
        Speichern();
        return;
    }
    if (m_document.fileChangedOnDisk()) {
        const Messages::Message question = Messages::overwriteChanged(m_texts, m_document.fileName());
        if (!m_dialogs.askOkCancel(this, question.caption, question.text))
            return;
    }
    saveTo(m_document.fileName());
}

void Form1::saveTo(const QString &fileName)
{
    if (const std::optional<core::SaveFailure> failure = m_document.save(fileName, Version)) {
        QString reason = failure->markedReadOnly ? Messages::readOnlyReason(m_texts)
                                                 : Messages::fileErrorReason(m_texts, failure->failure);
        if (failure->failure.notReplaced)
            reason += u' ' + text(core::Text::SaveUnderAnotherName);
        tell(failure->failure.inPlace ? Messages::saveInPlaceFailed(m_texts, fileName, reason)
                                      : Messages::saveFailed(m_texts, fileName, reason));
        return;
    }
    if (m_document.kind() == DocumentKind::Vehicle)
        enterRecentFile(fileName);
}

void Form1::updateSaveEntries()
{
    const QString &fileName = m_document.fileName();
    const QList<QKeySequence> &plain = rowOf(&Form1::überschreibenToolStripMenuItem_Click).keys;
    const QList<QKeySequence> &asking = rowOf(&Form1::Speichern).keys;
    showEnabled(When::OwnFile);
    QAction *plainSave = entry(&Form1::überschreibenToolStripMenuItem_Click);
    // A name as its entry shows it: short, an "&" as itself.
    const QString shown =
        core::shortenedInMiddle(core::withControlsShown(QFileInfo(fileName).fileName()), MaxEntryNameLength);
    QString caption = fileName.isEmpty() ? text(core::Text::OverwriteNoFile) : text(core::Text::Overwrite).arg(shown);
    plainSave->setText(caption.replace(u'&', QStringLiteral("&&")));
    // Without a file, Ctrl+S asks where to save.
    plainSave->setShortcuts(fileName.isEmpty() ? QList<QKeySequence>() : plain);
    entry(&Form1::Speichern)->setShortcuts(fileName.isEmpty() ? asking + plain : asking);
}

std::optional<QString> Form1::chooseToOpen(FileDialogSetup &setup)
{
    // The dialog keeps the name for its next use; the folder serves every dialog.
    const std::optional<QString> chosen = m_dialogs.chooseFileToOpen(this, setup);
    if (chosen) {
        setup.fileName = *chosen;
        m_lastFolder = QFileInfo(*chosen).absolutePath();
        settingChanged(core::Setting::Folder);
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
    settingChanged(core::Setting::Folder);
    return setup.fileName;
}

void Form1::Laden_Click()
{
    if (const std::optional<QString> chosen = chooseToOpen(openFileDialog1))
        Laden(*chosen);
}

void Form1::Laden(const QString &FileName)
{
    // Only a file that opened is one to come back to.
    if (openDocument(FileName))
        enterRecentFile(FileName);
}

bool Form1::openDocument(const QString &FileName)
{
    finishGestures();
    const std::optional<core::OpenFailure> failure = m_document.open(FileName);
    if (failure)
        tellOpenFailure(*failure, FileName);
    return !failure;
}

void Form1::openWithoutName(const QString &path, const QString &name)
{
    finishGestures();
    if (const std::optional<core::OpenFailure> failure = m_document.openWithoutName(path, name)) {
        tellOpenFailure(*failure, name);
        return;
    }
    tell(Messages::nameNotKept(m_texts, name));
}

void Form1::tellOpenFailure(const core::OpenFailure &failure, const QString &FileName)
{
    // A refused file leaves the open document as it was.
    switch (failure.stage) {
    case core::OpenFailure::Stage::Name: tell(Messages::notADocumentName(m_texts)); break;
    case core::OpenFailure::Stage::File:
        tell(Messages::openFailed(m_texts, FileName, core::describe(failure.file, m_texts)));
        break;
    case core::OpenFailure::Stage::Content:
        if (failure.content == core::DocumentError::VersionRefused)
            tell(Messages::landscapeVersionRefused(m_texts));
        else
            tell(Messages::documentDamaged(m_texts, FileName, core::describe(failure.content, m_texts)));
        break;
    }
}

void Form1::enterRecentFile(const QString &name)
{
    core::enterRecentFile(m_recentFiles, name);
    showRecentFiles();
    for (int k = 0; k < core::RecentSlots; ++k)
        settingChanged(core::recentSlot(k));
}

void Form1::showRecentFiles()
{
    QMenu *file = menu(Menu::File);
    const QFontMetrics metrics(file->font());
    for (QAction *slot : Dateien)
        file->removeAction(slot);
    for (std::size_t k = 0; k < Dateien.size(); ++k) {
        Dateien[k]->setText(entryText(m_recentFiles[k], metrics));
        // The whole path, bounded as a sentence, for an entry shortened to fit.
        Dateien[k]->setToolTip(core::shownPath(m_recentFiles[k], core::MaxShownSentenceLength));
        if (!m_recentFiles[k].isEmpty())
            file->addAction(Dateien[k]);
    }
}

void Form1::DateiClick1() { Laden(m_recentFiles[0]); }
void Form1::DateiClick2() { Laden(m_recentFiles[1]); }
void Form1::DateiClick3() { Laden(m_recentFiles[2]); }
void Form1::DateiClick4() { Laden(m_recentFiles[3]); }
void Form1::DateiClick5() { Laden(m_recentFiles[4]); }

} // namespace Q3V
