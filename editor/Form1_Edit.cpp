/*
 * Carries the document's changes to the window: step commands, the recovery of copies left behind,
 * and the wiring that keeps fields, entries and text box in line with m_document. The commands
 * change only the document; its signals, connected in wireDocument, then bring the change to the
 * fields. A replaced document goes through showDocument, smaller changes go straight to the field
 * they name, and each stateChanged refreshes entries and title. Commands that step through or
 * replace the document call finishGestures first, so that a stroke or floating selection does not
 * outlive the state it was begun on.
 */
#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/Recovery.h"
#include "editor/core/ShownText.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

namespace {

// The language line that names each kind of step.
core::Text labelText(core::StepLabel label)
{
    switch (label) {
    case core::StepLabel::Stroke: return core::Text::StepStroke;
    case core::StepLabel::Line: return core::Text::StepLine;
    case core::StepLabel::Rectangle: return core::Text::StepRectangle;
    case core::StepLabel::Size: return core::Text::StepSize;
    case core::StepLabel::New: return core::Text::StepNew;
    case core::StepLabel::Open: return core::Text::StepOpen;
    case core::StepLabel::Import: return core::Text::StepImport;
    case core::StepLabel::Restore: return core::Text::StepRestore;
    case core::StepLabel::Fill: return core::Text::StepFill;
    case core::StepLabel::Move: return core::Text::StepMove;
    case core::StepLabel::Paste: return core::Text::Paste;
    case core::StepLabel::Cut: return core::Text::Cut;
    case core::StepLabel::Delete: return core::Text::Delete;
    case core::StepLabel::MirrorHorizontally: return core::Text::MirrorHorizontally;
    case core::StepLabel::MirrorVertically: return core::Text::MirrorVertically;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new label is not handled there.
    return core::Text::StepStroke;
}

} // namespace

void Form1::rückgängigToolStripMenuItem_Click()
{
    // A stroke still under way is a step of its own, taken back first.
    finishGestures();
    m_document.undo();
}

void Form1::wiederholenToolStripMenuItem_Click()
{
    finishGestures();
    m_document.redo();
}

void Form1::newDocument(DocumentKind kind)
{
    // A gesture belongs to the document it was begun in, so it ends before that document is
    // replaced.
    finishGestures();
    m_document.startNew(kind);
}

// Each copy taken ends in one of three ways: removed, released for a later offer, or handed to
// restore. A failed restore tells why and goes on to the next copy, so one bad copy does not hold
// up the others.
void Form1::offerRecovery()
{
    Recovery *recovery = m_document.recovery();
    if (!recovery)
        return;
    // Every copy left behind is offered in turn, the newest first.
    while (const std::optional<Recovery::LeftBehind> copy = recovery->takeLeftBehind()) {
        using namespace core::LanguageTextPositions;
        const QString kind =
            LangMenübar[copy->kind == DocumentKind::Vehicle ? MenubarText::Fahrzeug : MenubarText::Landschaft];
        // A missing name and an empty one differ: no value means the copy does not tell its file,
        // an empty string means the work never had one.
        const QString from = !copy->fileName ? text(core::Text::RecoveryUnknown)
            : copy->fileName->isEmpty()      ? text(core::Text::RecoveryNeverSaved)
                                             : text(core::Text::RecoveryFromFile).arg(core::shownPath(*copy->fileName));
        const QString when =
            copy->changed.isValid() ? core::shownDateTime(copy->changed, m_locale) : text(core::Text::RecoveryUnknown);
        const int choice = m_dialogs.askChoice(this, text(core::Text::RecoveryCaption),
                                               text(core::Text::RecoveryQuestion).arg(kind, from, when),
                                               {text(core::Text::RecoveryRestore), text(core::Text::RecoveryDiscard)});
        // The answer is the position in the list of buttons: 0 restores, 1 discards, and another
        // value means that neither was chosen.
        if (choice != 0) {
            // Discarded, or the question closed: then it is asked again next time.
            if (choice == 1)
                recovery->remove(*copy);
            else
                recovery->release(*copy);
            continue;
        }
        const Recovery::Restored restored = recovery->restore(*copy, m_texts);
        if (!restored.document) {
            // A copy that is gone after the attempt is told with the reason alone; one still on
            // disk is told with its path, so that the user can find it.
            tell(restored.removed ? Messages::Message{text(core::Text::RecoveryDamagedCaption),
                                                      text(core::Text::RecoveryDamaged).arg(restored.reason)}
                                  : Messages::copyUnreadable(m_texts, copy->path, restored.reason));
            continue;
        }
        // Back as unsaved work, one step like a load.
        finishGestures();
        // An unknown file name is passed on as an empty one, the same as for work never saved.
        m_document.restore(*restored.document, copy->fileName.value_or(QString()));
    }
    // Once the window stands, and off its thread.
    recovery->removeStaleLocks();
}

// The label's own state is the memory of what was told. A first failure creates and shows it and
// tells the message, a second finds it shown and returns, a success hides it, and the next failure
// is told again.
void Form1::tellCopyFailure()
{
    // Told once each time copies stop being written; the strip shows it for as long.
    auto *notice = statusStrip1->findChild<QLabel *>(QStringLiteral("recoveryNotice"));
    const std::optional<core::WriteFailure> failure = m_document.recovery()->copyFailure();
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
        // isHidden asks about the label itself, not the window around it, so a failure told while
        // the window is minimised still counts as told.
        return;
    }
    notice->setText(core::shownLabel(text(core::Text::RecoveryNotKeptStatus)));
    // Shown before the message is told, so that a call arriving during tell finds the label shown
    // and does not tell the failure twice.
    notice->show();
    tell(Messages::copyNotKept(m_texts, failure->path, Messages::fileErrorReason(m_texts, *failure)));
}

// With a step to take, the entry names it, as in the undo of a fill; with none it falls back to
// the plain text.
void Form1::setStepEntryTexts()
{
    const std::optional<core::StepLabel> undo = m_document.history().undoLabel();
    const std::optional<core::StepLabel> redo = m_document.history().redoLabel();
    entry(&Form1::rückgängigToolStripMenuItem_Click)
        ->setText(
            core::shownLabel(undo ? text(core::Text::UndoStep).arg(text(labelText(*undo))) : text(core::Text::Undo)));
    entry(&Form1::wiederholenToolStripMenuItem_Click)
        ->setText(
            core::shownLabel(redo ? text(core::Text::RedoStep).arg(text(labelText(*redo))) : text(core::Text::Redo)));
    showEnabled(When::Undo);
    showEnabled(When::Redo);
}

void Form1::documentChanged()
{
    // Starting the timer again while it is pending only restarts it, so several changes in a row
    // lead to one count.
    m_countsDue->start();
    setStepEntryTexts();
    updateSaveEntries();
    updateTitle();
}

// The fields come first: ending a gesture can report a selection to m_selection through the
// connections of wireSelection, and settle must see that last state.
void Form1::finishGestures()
{
    for (revadov *f : fields())
        f->finishGesture();
    m_selection.settle();
}

void Form1::showDocument()
{
    setDocumentKind(m_document.kind());
    showSizeValues(m_document.sizes());
    for (auto [field, number] : fieldsInUse())
        field->setGrid(m_document.field(number));
    if (m_document.kind() == DocumentKind::Landscape)
        // The vehicle-only fields stay hidden with their sizes, cleared.
        for (revadov *f : {revadov2, revadov3, revadov4, revadov5, revadov6})
            f->Reset();
    const QString typed = m_document.text();
    // Setting the text fires contentsChanged, which writes it back into the document through
    // wireDocument. Equal text is left alone and spares that round.
    if (textBox1->exactText() != typed)
        textBox1->setText(typed);
    layoutWindow();
    // Each field shows the new document from its top-left, not where the one before was scrolled.
    for (revadov *f : fields()) {
        f->horizontalScrollBar()->setValue(0);
        f->verticalScrollBar()->setValue(0);
    }
}

// To be called once, after the fields and textBox1 exist: a second call would connect everything
// again and apply each change twice. Changes run from the document to the fields; only the text
// box is also wired the other way.
void Form1::wireDocument()
{
    connect(&m_document, &core::EditedDocument::replaced, this, &Form1::showDocument);
    connect(&m_document, &core::EditedDocument::cellsChanged, this,
            [this](int number, const std::vector<core::Cell> &cells) { field(number)->setCells(cells); });
    connect(&m_document, &core::EditedDocument::blockChanged, this,
            [this](int number, const QRect &area, const std::vector<qint32> &values,
                   const std::vector<qint32> &otherSide) { field(number)->setBlock(area, values, otherSide); });
    connect(&m_document, &core::EditedDocument::blockMirrored, this,
            [this](int number, const QRect &area, bool horizontal) { field(number)->mirrorBlock(area, horizontal); });
    connect(&m_document, &core::EditedDocument::runsChanged, this,
            [this](int number, const std::vector<Revadov::core::ColumnRun> &runs, qint32 value) {
                field(number)->setRuns(runs, value);
            });
    connect(&m_document, &core::EditedDocument::fieldResized, this, [this](int number, QSize size, qint32 grown) {
        field(number)->resize(quint32(size.width()), quint32(size.height()), grown);
    });
    // Told once a size step has resized every field it changes.
    connect(&m_document, &core::EditedDocument::sizesChanged, this, [this] {
        showSizeValues(m_document.sizes());
        // A field smaller than its room takes what its pixels now need.
        layoutWindow();
    });
    connect(&m_document, &core::EditedDocument::stateChanged, this, &Form1::documentChanged);
    connect(textBox1->document(), &QTextDocument::contentsChanged, this,
            [this] { m_document.setText(textBox1->exactText()); });
}

} // namespace Q3V
