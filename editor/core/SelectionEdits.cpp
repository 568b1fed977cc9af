/*
 * Holds the one selection there is, on one field, and turns operations on it into steps of the
 * document. Field 0 means nothing is selected. Floating pixels live in the selection alone until
 * setDown writes them to the document, so whatever replaces a selection has to settle it first or
 * lose them. take accepts a selection from outside, while hold sets one from here and also signals
 * shown.
 */
#include "editor/core/SelectionEdits.h"

namespace Q3V::core {

using namespace Revadov::core;

SelectionEdits::SelectionEdits(EditedDocument &document, QObject *parent)
    : QObject(parent)
    , m_document(document)
{
    // Another document: what was selected on the one before is gone.
    connect(&m_document, &EditedDocument::replaced, this, [this] { hold(m_field, {}); });
    // A selection the new size cuts off shrinks with it.
    connect(&m_document, &EditedDocument::sizesChanged, this, [this] {
        if (m_field != 0) {
            const PixelGrid &grid = m_document.field(m_field);
            hold(m_field, clippedTo(m_selection, QSize(grid.width(), grid.height())));
        }
    });
}

// An empty selection resets the field to 0, yet shown still names the field passed in, so that its
// display is cleared. With field 0 and nothing held before, no signal is sent.
void SelectionEdits::hold(int field, Selection selection)
{
    const int before = m_field;
    m_field = selection.empty() ? 0 : field;
    m_selection = std::move(selection);
    if (field != 0)
        emit shown(field, m_selection);
    if (m_field != before || field != 0)
        emit changed();
}

void SelectionEdits::take(int field, const Selection &selection)
{
    // A selection handed back unchanged, as after shown, ends here without a signal.
    if (field == m_field && selection == m_selection)
        return;
    if (selection.empty()) {
        // An empty selection counts only from the field that holds the current one; from another
        // field it says nothing about it.
        if (field == m_field) {
            m_field = 0;
            m_selection = {};
            emit changed();
        }
        return;
    }
    // One selection at a time: one made on a field ends any other.
    if (m_field != 0 && m_field != field) {
        // Copied, as the members are cleared before the document changes and signals.
        const int other = m_field;
        const Selection ended = m_selection;
        m_field = 0;
        m_selection = {};
        setDown(other, ended);
        emit shown(other, {});
    }
    m_field = field;
    m_selection = selection;
    emit changed();
}

// Writes to the document only; the held selection is left for the caller to replace.
void SelectionEdits::setDown(int field, const Selection &selection)
{
    if (!selection.floating)
        return;
    // Lifted pixels moved, pasted ones put in: one step each, from the lift or the paste on.
    const StepLabel label = selection.floating->hole ? StepLabel::Move : StepLabel::Paste;
    const PixelGrid &grid = m_document.field(field);
    // A paste of a whole field's tens of thousands of pixels as a block, never one by one.
    if (std::optional<RectangleWrite> block = setDownBlock(selection, grid))
        m_document.change(field, block->area, std::move(block->values), label);
    else
        m_document.change(field, setDownWrites(selection, grid), label);
}

void SelectionEdits::settle()
{
    if (m_field == 0 || !m_selection.floating)
        return;
    const int field = m_field;
    const Selection floating = m_selection;
    setDown(field, floating);
    // Qualified, since the member of the same name hides the free function. It reads the field
    // after the pixels were written.
    hold(field, Revadov::core::setDown(floating, m_document.field(field)));
}

void SelectionEdits::drop()
{
    settle();
    hold(m_field, {});
}

std::optional<PixelGrid> SelectionEdits::pixels() const
{
    if (m_field == 0)
        return std::nullopt;
    // Without floating pixels a held selection must have an area, which is read here unchecked.
    return m_selection.floating ? *m_selection.floating->pixels
                                : pixelsIn(m_document.field(m_field), *m_selection.area);
}

void SelectionEdits::remove(StepLabel label)
{
    emit editing();
    if (m_field == 0)
        return;
    const int field = m_field;
    const Selection selection = m_selection;
    if (!selection.floating) {
        m_document.change(field, filled(*selection.area, Transparent), label);
        return;
    }
    // Floating pixels go; where they were lifted from is left empty.
    hold(field, {});
    // The selection is already dropped, so the pixels are not set down again. Without a hole the
    // document gets no step.
    if (const std::optional<QRect> &hole = selection.floating->hole)
        m_document.change(field, filled(*hole, Transparent), label);
}

std::optional<PixelGrid> SelectionEdits::cut()
{
    // Read before remove, which ends or empties what is selected.
    std::optional<PixelGrid> taken = pixels();
    remove(StepLabel::Cut);
    return taken;
}

void SelectionEdits::mirror(int field, bool horizontal)
{
    emit editing();
    // Floating pixels have to be in the document first, as the mirroring works on its cells. The
    // field passed in matters only when nothing is selected.
    settle();
    const int number = m_field != 0 ? m_field : field;
    const PixelGrid &grid = m_document.field(number);
    const QRect whole(0, 0, grid.width(), grid.height());
    const QRect block = m_field != 0 ? *m_selection.area & whole : whole;
    if (block.isEmpty())
        return;
    m_document.mirror(number, block, horizontal,
                      horizontal ? StepLabel::MirrorHorizontally : StepLabel::MirrorVertically);
}

bool SelectionEdits::moveBy(QPoint offset)
{
    if (m_field == 0)
        return false;
    // Only the held selection changes here; the document gets its step when the pixels are set
    // down.
    hold(m_field, movedBy(m_selection, offset, m_document.field(m_field)));
    return true;
}

void SelectionEdits::paste(int field, PixelGrid pixels, QPoint at)
{
    emit editing();
    // hold overwrites the selection without writing it, so floating pixels of an earlier one are
    // set down first.
    drop();
    hold(field, pasted(std::move(pixels), at));
}

void SelectionEdits::selectAll(int field)
{
    emit editing();
    drop();
    const PixelGrid &grid = m_document.field(field);
    hold(field, {QRect(0, 0, grid.width(), grid.height()), std::nullopt});
}

} // namespace Q3V::core
