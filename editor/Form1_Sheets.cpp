#include "editor/Form1.h"

#include "editor/core/DocumentSheet.h"
#include "editor/core/FileRead.h"
#include "editor/core/FileWrite.h"
#include "editor/core/SheetMark.h"

#include <QDir>
#include <QFileInfo>

namespace Q3V {

namespace {

// An image as a PNG file; why not, in reason.
bool writePng(const QImage &image, const QString &path, const core::LanguageTexts &texts, QString &reason)
{
    const std::optional<core::WriteFailure> failure = core::writeWholePng(path, image);
    if (failure)
        reason = core::fileErrorReason(texts, *failure);
    return !failure;
}

} // namespace

QString Form1::sheetOfDocument() const
{
    // Named after the document's file, in its folder.
    const QString &fileName = m_document.fileName();
    const QString base = fileName.isEmpty() ? QDir(m_lastFolder).filePath(Messages::untitled(m_texts)) : fileName;
    return QFileInfo(base).dir().filePath(QFileInfo(base).completeBaseName() + QStringLiteral(".png"));
}

void Form1::exportierenToolStripMenuItem_Click()
{
    // The scale and the type map as last chosen, the time of day as shown now.
    ExportChoice preset = m_exportChoice;
    // The types view is no time of day: its sheet is the type map beside the day.
    preset.timeOfDay = m_drawing.scene() == Revadov::core::TypesScene ? Revadov::core::Day : m_drawing.scene();
    const std::optional<ExportChoice> choice = m_dialogs.chooseExport(this, Messages::exportChoice(m_texts), preset);
    if (!choice)
        return;
    m_exportChoice = *choice;
    settingChanged(core::Setting::ExportTypeMap);
    exportDialog.fileName = sheetOfDocument();
    const std::optional<QString> chosen = chooseToSave(exportDialog);
    if (!chosen)
        return;
    const QString sheetPath = *chosen;
    // The file dialog asked about the sheet; the type map beside it is asked about here.
    const QString mapPath = core::typeMapPathFor(sheetPath);
    if (choice->typeMap && QFileInfo::exists(mapPath)) {
        const Messages::Message question = Messages::replaceTypeMap(m_texts, mapPath);
        if (!m_dialogs.askOkCancel(this, question.caption, question.text))
            return;
    }

    // As the game would show it at the time of day chosen; both images carry
    // the mark of the types, by which an import knows the map belongs.
    finishGestures();
    const core::Document &document = m_document.document();
    QImage typeMap = choice->typeMap ? core::renderTypeMap(document, choice->scale) : QImage();
    const QByteArray mark = choice->typeMap ? core::typesMark(typeMap, choice->scale) : core::typesMark(document);
    QString reason;
    if (!writePng(core::withTypesMark(core::renderSheet(document, choice->timeOfDay, choice->scale), mark), sheetPath,
                  m_texts, reason)) {
        tell(Messages::exportFailed(m_texts, sheetPath, reason));
        return;
    }
    if (choice->typeMap) {
        if (!writePng(core::withTypesMark(std::move(typeMap), mark), mapPath, m_texts, reason))
            tell(Messages::exportFailed(m_texts, mapPath, reason));
    } else if (QFileInfo::exists(mapPath)) {
        const core::FileRead map = core::readFile(mapPath, core::MaxSheetFileBytes);
        tell(Messages::standingTypeMap(m_texts, core::standingMapFit(mark, map.bytes, sheetPath, mapPath), mapPath));
    }
}

void Form1::importierenToolStripMenuItem_Click()
{
    // The sheet an export of this document writes, where there is one; else
    // the sheet imported last, or no name in the document's folder.
    const QString exported = sheetOfDocument();
    if (QFileInfo(exported).isFile())
        importDialog.fileName = exported;
    else if (!QFileInfo(importDialog.fileName).isFile())
        importDialog.fileName = QFileInfo(exported).absolutePath() + u'/';
    const std::optional<QString> chosen = chooseToOpen(importDialog);
    if (!chosen)
        return;
    if (const std::optional<QString> sheet = core::sheetPathOf(*chosen)) {
        tell(Messages::importRefused(m_texts, *chosen,
                                     text(core::Text::TypeMapChosenAsSheet).arg(QFileInfo(*sheet).fileName())));
        return;
    }

    const core::FileRead sheet = core::readFile(*chosen, core::MaxSheetFileBytes);
    if (sheet.error != core::FileReadError::None) {
        tell(Messages::openFailed(m_texts, *chosen, core::describe(sheet.error, m_texts)));
        return;
    }
    // The type map is taken when one lies beside the sheet under its name
    // and belongs to it.
    const QString mapPath = core::typeMapPathFor(*chosen);
    std::optional<core::FileRead> map;
    core::MapFit fit = core::MapFit::Belongs;
    if (QFileInfo::exists(mapPath)) {
        map = core::readFile(mapPath, core::MaxSheetFileBytes);
        if (map->error != core::FileReadError::None) {
            tell(Messages::openFailed(m_texts, mapPath, core::describe(map->error, m_texts)));
            return;
        }
        fit = core::standingMapFit(core::typesMarkOf(sheet.bytes), map->bytes, *chosen, mapPath);
        if (fit != core::MapFit::Belongs)
            map.reset();
    }
    finishGestures();
    const core::SheetRead read = core::importSheet(
        sheet.bytes, map ? std::optional<QByteArrayView>(map->bytes) : std::nullopt, m_document.document());
    if (read.error != core::SheetError::None) {
        tell(Messages::importRefused(m_texts, *chosen, core::describe(read, m_texts)));
        return;
    }
    // One step, undone as a whole; the document keeps its file, now with changes.
    m_document.import(read.document);
    // What the picture alone does not show: where the types came from, what is new.
    const Messages::Message done =
        Messages::importDone(m_texts, fit, mapPath, read.types == core::SheetTypes::Document, read.newNormal);
    if (!done.text.isEmpty())
        tell(done);
}

} // namespace Q3V
