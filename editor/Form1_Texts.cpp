#include "editor/Form1.h"

#include "editor/PreviewPanel.h"
#include "editor/TextBox.h"
#include "editor/core/FileRead.h"
#include "editor/core/ShownText.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace Q3V {

using namespace core::LanguageTextPositions;
using Revadov::revadov;

namespace {

// Refills a pixel-type list while the text it shows stays and no change is announced.
void refill(QComboBox *list, const std::array<QString, 11> &names)
{
    const QSignalBlocker quiet(list);
    const QString shown = list->currentText();
    list->clear();
    for (const QString &name : names)
        list->addItem(name);
    list->setCurrentIndex(list->findText(shown));
    list->setEditText(shown);
}

} // namespace

void Form1::toolStripComboBox1_TextChanged()
{
    settingChanged(core::Setting::Language);
    if (const std::optional<QString> file = core::languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);
}

void Form1::SetTexts(const QString &name)
{
    const QString path = findLanguageFile(name);
    const core::FileRead file = core::readFile(path, core::MaxLanguageFileBytes);
    if (file.error == core::FileReadError::Missing) {
        tell(Messages::languageFileMissing(m_texts, name));
        return;
    }
    if (file.error != core::FileReadError::None) {
        tell(Messages::languageFileUnreadable(m_texts, path, core::describe(file.error, m_texts)));
        return;
    }
    const core::LanguageRead read = core::readLanguageFile(file.bytes);
    if (read.texts.version != Version)
        tell(Messages::languageVersionDiffers(m_texts, read.texts.version, Version));
    if (read.error != core::LanguageError::None) {
        tell(Messages::languageFileRefused(m_texts, name, core::describe(read.error, m_texts)));
        return;
    }
    applyLanguage(read.texts);
    followLanguage(name);
}

// The first of the folders main gives that holds the file as a regular file;
// the name in the working directory when none does. A folder or a pipe of
// that name is passed over, so that it cannot hide the shipped files.
QString Form1::findLanguageFile(const QString &name) const
{
    for (const QString &folder : m_places.languageFolders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QDir::current().filePath(name);
}

QString Form1::text(core::Text line) const { return m_texts.text(line); }

void Form1::retitleDialogs(const QString &previousUntitled)
{
    // A name the user chose stays; the name a new document is offered follows the language.
    auto retitle = [&](FileDialogSetup &setup, const Messages::FileDialogTexts &texts) {
        setup.title = texts.title;
        setup.filter = texts.filter;
        const QFileInfo name(setup.fileName);
        if (name.fileName() == previousUntitled)
            setup.fileName =
                setup.fileName.left(setup.fileName.size() - previousUntitled.size()) + Messages::untitled(m_texts);
    };
    retitle(openFileDialog1, Messages::openDialog(m_texts));
    retitle(saveFileDialog1, Messages::saveDialog(m_texts, m_document.kind() == core::DocumentKind::Vehicle));
    retitle(exportDialog, Messages::exportDialog(m_texts));
    retitle(importDialog, Messages::importDialog(m_texts));
}

void Form1::applyLanguage(const core::LanguageTexts &texts)
{
    // Only the previous language's default text gives way to the new one, not
    // a text the user typed or a document brought.
    const bool defaultText = textBox1->exactText() == LangSonstige[SonstigeText::DocumentText];
    const QString previousUntitled = Messages::untitled(m_texts);
    m_texts = core::withFallback(texts, core::builtInTexts());
    LangFarbtyp = texts.farbtyp;
    LangStatusbar = texts.statusbar;
    LangMenübar = texts.menubar;
    LangSonstige = texts.sonstige;

    setSizeLabels(QStringLiteral("   "));
    tabControl1->setTabText(
        0, core::shownLabel(LangSonstige[SonstigeText::TabEinstellungen], core::MaxShownCaptionLength));
    tabControl1->setTabText(1, core::shownLabel(LangSonstige[SonstigeText::TabTexte], core::MaxShownCaptionLength));
    layoutWindow(); // the readout beside the tabs takes what they leave
    if (defaultText) {
        m_document.replaceDefaultText(LangSonstige[SonstigeText::DocumentText]);
        textBox1->setText(LangSonstige[SonstigeText::DocumentText]);
    }

    setActionTexts();

    toolStripDropDownButton1->setText(LangStatusbar[StatusbarText::ZoomFaktor] + QStringLiteral(" ")
                                      + zoomEntry(m_drawing.zoom())->text());
    toolStripSplitButton1->setText(LangStatusbar[StatusbarText::FarbeLinks]);
    toolStripSplitButton2->setText(LangStatusbar[StatusbarText::FarbeRechts]);
    toolStripSplitButton3->setText(LangStatusbar[StatusbarText::Szene]);
    // The tool display names the tool that paints, in the new language.
    showToolName(m_drawing.tool());

    retitleDialogs(previousUntitled);
    setStepEntryTexts();
    updateSaveEntries();
    setDocumentColourTexts();
    setPaletteTexts();
    vorschau->setWindowTitle(text(core::Text::PreviewEntry));

    refill(toolStripComboBox2, LangFarbtyp);
    refill(toolStripComboBox3, LangFarbtyp);
    showSideValue(0);
    showSideValue(1);
    updateTitle();
}

} // namespace Q3V
