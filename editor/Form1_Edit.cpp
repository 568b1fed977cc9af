#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/Recovery.h"
#include "editor/core/ShownText.h"
#include "editor/core/WindowLayout.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

void Form1::rückgängigToolStripMenuItem_Click()
{
    // A stroke still under way is a step of its own, taken back first.
    finishGestures();
    m_history.undo(*this);
    documentChanged();
}

void Form1::wiederholenToolStripMenuItem_Click()
{
    finishGestures();
    m_history.redo(*this);
    documentChanged();
}

bool Form1::isModified() const { return !m_history.isClean() || textBox1->document()->isModified(); }

void Form1::newDocument(DocumentKind kind)
{
    const bool replacedUnsaved = isModified();
    core::DocumentStep step{currentDocument(), m_fileName, {}, {}};
    startDocument(kind);
    m_fileName.clear();
    step.after = currentDocument();
    recordReplacement(std::move(step), replacedUnsaved);
}

void Form1::recordReplacement(core::DocumentStep step, bool replacedUnsaved)
{
    m_history.push(std::move(step));
    matchesItsFile(!replacedUnsaved);
}

void Form1::matchesItsFile(bool dropRecoveryCopy)
{
    m_history.markClean();
    textBox1->document()->setModified(false);
    if (m_recovery && dropRecoveryCopy)
        m_recovery->discard();
    documentChanged();
}

void Form1::offerRecovery()
{
    if (!m_recovery)
        return;
    // Every copy left behind is offered in turn, the newest first.
    while (const std::optional<Recovery::LeftBehind> copy = m_recovery->takeLeftBehind()) {
        using namespace core::LanguageTextPositions;
        const QString kind =
            LangMenübar[copy->kind == DocumentKind::Vehicle ? MenubarText::Fahrzeug : MenubarText::Landschaft];
        const QString from = !copy->fileName ? text(core::Text::RecoveryUnknown)
            : copy->fileName->isEmpty()
            ? text(core::Text::RecoveryNeverSaved)
            : text(core::Text::RecoveryFromFile)
                  .arg(core::shortenedInMiddle(QDir::toNativeSeparators(*copy->fileName), core::MaxShownPathLength));
        const QString when = copy->changed.isValid() ? QLocale::system().toString(copy->changed, QLocale::ShortFormat)
                                                     : text(core::Text::RecoveryUnknown);
        const int choice = m_dialogs.askChoice(this, text(core::Text::RecoveryCaption),
                                               text(core::Text::RecoveryQuestion).arg(kind, from, when),
                                               {text(core::Text::RecoveryRestore), text(core::Text::RecoveryDiscard)});
        if (choice != 0) {
            // Discarded, or the question closed: then it is asked again next time.
            if (choice == 1)
                m_recovery->remove(*copy);
            else
                m_recovery->release(*copy);
            continue;
        }
        const Recovery::Restored restored = m_recovery->restore(*copy, m_texts);
        if (!restored.document) {
            tell(restored.removed ? Messages::Message{text(core::Text::RecoveryDamagedCaption),
                                                      text(core::Text::RecoveryDamaged).arg(restored.reason)}
                                  : Messages::copyUnreadable(m_texts, copy->path, restored.reason));
            continue;
        }
        // Back as unsaved work, one step like a load.
        const QString fileName = copy->fileName.value_or(QString());
        core::DocumentStep step{currentDocument(), m_fileName, *restored.document, fileName};
        showDocument(*restored.document, fileName);
        recordStep(std::move(step));
    }
    // Once the window stands, and off its thread.
    m_recovery->removeStaleLocks();
}

void Form1::tellCopyFailure()
{
    // Told once each time copies stop being written; the strip shows it for as long.
    auto *notice = statusStrip1->findChild<QLabel *>(QStringLiteral("recoveryNotice"));
    const std::optional<core::WriteFailure> failure = m_recovery->copyFailure();
    if (!failure) {
        if (notice)
            notice->hide();
        return;
    }
    if (!notice) {
        notice = new QLabel(statusStrip1);
        notice->setObjectName(QStringLiteral("recoveryNotice"));
        statusStrip1->addPermanentWidget(notice);
    } else if (!notice->isHidden()) {
        return;
    }
    notice->setText(text(core::Text::RecoveryNotKeptStatus));
    notice->show();
    tell(Messages::copyNotKept(m_texts, failure->path, Messages::fileErrorReason(m_texts, *failure)));
}

void Form1::recordStep(core::Step step)
{
    m_history.push(std::move(step));
    documentChanged();
}

void Form1::documentChanged()
{
    rückgängigToolStripMenuItem->setEnabled(m_history.canUndo());
    wiederholenToolStripMenuItem->setEnabled(m_history.canRedo());
    if (m_recovery && isModified())
        m_recovery->changed();
    updateTitle();
}

void Form1::finishGestures()
{
    for (revadov *f : fields())
        f->finishGesture();
}

revadov *Form1::field(int number) const { return fields()[std::size_t(number - 1)]; }

// ---- What the steps act on -------------------------------------------------

void Form1::setCells(int number, const std::vector<core::Cell> &cells) { field(number)->setCells(cells); }

void Form1::resizeField(int number, QSize size, qint32 grown)
{
    field(number)->resize(quint32(size.width()), quint32(size.height()), grown);
}

void Form1::showDocument(const core::Document &document, const QString &fileName)
{
    setDocumentKind(document.kind);
    showSizeValues(document.sizes);
    if (document.kind == DocumentKind::Vehicle) {
        for (std::size_t k = 0; k < document.fields.size(); ++k)
            fields()[k]->setGrid(document.fields[k]);
    } else {
        revadov1->setGrid(document.fields[0]);
        // The vehicle-only fields stay hidden with their sizes, cleared.
        for (revadov *f : {revadov2, revadov3, revadov4, revadov5, revadov6})
            f->Reset();
    }
    const QString text = core::textFromFile(document.text);
    if (textBox1->exactText() != text)
        textBox1->setText(text);
    m_fileName = fileName;
    layoutWindow();
}

} // namespace Q3V
