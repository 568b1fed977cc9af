/*
 * Joins the one selection, held by m_selection, to the six fields, the edit commands and the
 * clipboard. Selection changes run both ways between fields and m_selection, while the commands go
 * to m_selection alone. Copying and cutting end in putOnClipboard. Pasting takes two steps:
 * askToPaste notes the place and asks, and pasteAnswered later decodes the answer, refuses it with
 * a reason or passes it to pasteOnto. Only the newest question is answered, and only once.
 */
#include "editor/Form1.h"

#include "editor/core/PixelClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;

// Picks the field a command without a place of its own works on: the one under the pointer, else
// the last one worked on, else the first in use. If m_lastField is 4 and only field 1 is in use,
// the search fails and 1 is returned. At least one field must be in use.
int Form1::targetField() const
{
    const std::vector<int> inUse = m_document.fieldsInUse();
    for (int number : inUse)
        if (field(number)->underMouse())
            return number;
    // The field last worked on, if the document still has it.
    return std::find(inUse.begin(), inUse.end(), m_lastField) != inUse.end() ? m_lastField : inUse.front();
}

void Form1::wireSelection()
{
    // The fields show the one selection; what their gestures make of it is taken by it.
    connect(&m_selection, &core::SelectionEdits::shown, this,
            [this](int number, const Selection &selection) { field(number)->setSelection(selection); });
    // Ends the gestures alone. finishGestures would also call settle on m_selection, the very
    // object that is sending this signal.
    connect(&m_selection, &core::SelectionEdits::editing, this, [this] {
        for (revadov *f : fields())
            f->finishGesture();
    });
    connect(&m_selection, &core::SelectionEdits::changed, this, [this] {
        // Field 0 means no selection. The last field is then kept, so that targetField can still
        // fall back on it.
        if (m_selection.field() != 0)
            m_lastField = m_selection.field();
        // The clipboard tells of its own changes: a selection that follows the
        // pointer does not ask it again.
        showEnabled(When::Selection);
    });
    // All six are wired, in use or not, so a change of the document's kind needs no new
    // connections.
    for (int number = 1; number <= 6; ++number) {
        connect(field(number), &revadov::selectionSettled, this,
                [this, number](const Selection &selection) { m_selection.setDown(number, selection); });
        connect(field(number), &revadov::selectionChanged, this,
                [this, number] { m_selection.take(number, field(number)->selection()); });
    }
}

// Floating pixels count where they lie now, which can differ from where they were picked up;
// otherwise the area's top left counts. Without a selection there is no origin.
std::optional<QPoint> Form1::selectionOrigin() const
{
    const Selection &selection = m_selection.selection();
    if (selection.floating)
        return selection.floating->at;
    return selection.area ? std::optional(selection.area->topLeft()) : std::nullopt;
}

// Without pixels the clipboard keeps what it held. The origin goes along only if neither
// coordinate is negative: floating pixels at (-2, 5) are copied without one.
void Form1::putOnClipboard(const std::optional<PixelGrid> &pixels, std::optional<QPoint> origin)
{
    if (!pixels)
        return;
    auto *data = new QMimeData;
    data->setData(core::PixelsMimeType, core::encodePixels(*pixels));
    // Beside the exact form, which stays as other editors read it.
    if (origin && origin->x() >= 0 && origin->y() >= 0)
        data->setData(core::PixelsOriginMimeType, core::encodeOrigin(*origin));
    data->setImageData(core::imageOfPixels(*pixels));
    // The clipboard takes ownership of data here, so it must not be deleted or used afterwards.
    QApplication::clipboard()->setMimeData(data);
}

void Form1::ausschneidenToolStripMenuItem_Click()
{
    // Taken before the cut ends the selection.
    const std::optional<QPoint> origin = selectionOrigin();
    putOnClipboard(m_selection.cut(), origin);
}

void Form1::kopierenToolStripMenuItem_Click() { putOnClipboard(m_selection.pixels(), selectionOrigin()); }
void Form1::löschenToolStripMenuItem_Click() { m_selection.remove(core::StepLabel::Delete); }
void Form1::allesAuswählenToolStripMenuItem_Click() { m_selection.selectAll(targetField()); }
void Form1::horizontalSpiegelnToolStripMenuItem_Click() { m_selection.mirror(targetField(), true); }
void Form1::vertikalSpiegelnToolStripMenuItem_Click() { m_selection.mirror(targetField(), false); }

void Form1::einfügenToolStripMenuItem_Click() { askToPaste(PasteAt::View); }

void Form1::anOrtUndStelleEinfügenToolStripMenuItem_Click() { askToPaste(PasteAt::Origin); }

void Form1::pasteAtPointer() { askToPaste(PasteAt::Pointer); }

void Form1::askToPaste(PasteAt where)
{
    // The window goes on while the clipboard is asked; its owner has
    // ClipboardWaitMs to answer. The paste goes where it was asked for,
    // wherever the pointer has gone meanwhile.
    m_pasteAsked = {where, where == PasteAt::Pointer ? m_hoveredField : targetField(), m_hoveredCell};
    // The timer and the clipboard both answer with this number. If question 4 is asked while 3 is
    // open, both answers to 3 are ignored.
    const quint64 question = m_pasteAwaited = ++m_pasteQuestions;
    // Not cancelled when an answer comes: it still fires, but finds its question no longer
    // awaited.
    QTimer::singleShot(ClipboardWaitMs, this, [this, question] {
        pasteAnswered(question, {ClipboardContent::Kind::Unanswered, {}, {}, 0, {}});
    });
    m_clipboard->ask([this, question](const ClipboardContent &content) { pasteAnswered(question, content); });
}

void Form1::pasteAnswered(quint64 question, const ClipboardContent &content)
{
    if (question != m_pasteAwaited)
        return;
    // Cleared before anything is told or pasted, so that the later of the two answers is dropped.
    m_pasteAwaited = 0;
    const auto pasteRefused = [this](const QString &reason) { tell({text(core::Text::PasteRefusedCaption), reason}); };
    using Kind = ClipboardContent::Kind;
    std::optional<PixelGrid> pixels;
    switch (content.kind) {
    case Kind::Nothing: pasteRefused(text(core::Text::PasteUnreadable)); return;
    case Kind::Unanswered: pasteRefused(text(core::Text::PasteNoAnswer)); return;
    case Kind::TooLarge:
        // Both sizes are given in units of 1048576 bytes: 73400320 bytes read as 70.0, while the
        // limit is rounded down to a whole number.
        pasteRefused(text(core::Text::PasteDataTooLarge)
                         .arg(QString::number(double(content.size) / (1 << 20), 'f', 1),
                              QString::number(MaxClipboardBytes >> 20)));
        return;
    case Kind::Pixels:
        // The exact form keeps every type.
        pixels = core::decodePixels(content.bytes);
        if (!pixels) {
            pasteRefused(text(core::Text::PasteUnreadable));
            return;
        }
        break;
    case Kind::Png:
    case Kind::Image: {
        // An image from elsewhere is taken as a sheet without types.
        const core::PastedImage pasted =
            content.kind == Kind::Png ? core::pixelsFromPng(content.bytes) : core::pixelsFromImage(content.image);
        switch (pasted.error) {
        case core::PastedImageError::None: pixels = pasted.pixels; break;
        case core::PastedImageError::Unreadable: pasteRefused(text(core::Text::PasteUnreadable)); return;
        case core::PastedImageError::TooLarge:
            pasteRefused(text(core::Text::PasteTooLarge)
                             .arg(QString::number(pasted.size.width()), QString::number(pasted.size.height()),
                                  QString::number(core::MaxPastedSide)));
            return;
        case core::PastedImageError::Alpha:
            // The position is put together first, as in "(3, 7)", and fills one place of the
            // sentence; the alpha value found there fills the other.
            pasteRefused(text(core::Text::PasteAlpha)
                             .arg(QStringLiteral("(%1, %2)").arg(pasted.at.x()).arg(pasted.at.y()),
                                  QString::number(pasted.alpha)));
            return;
        }
        break;
    }
    }
    // Every refusal has returned by now, so what remains has been decoded.
    pasteOnto(std::move(*pixels), content.origin);
}

// Works from the field and cell noted in m_pasteAsked, not from where the pointer is now. Zoom and
// scroll position, however, are read at this moment.
void Form1::pasteOnto(PixelGrid pixels, std::optional<QPoint> origin)
{
    const int number = m_pasteAsked.field;
    const revadov *target = field(number);
    const int zoom = m_drawing.zoom();
    QPoint at;
    switch (m_pasteAsked.where) {
    case PasteAt::View:
        // At the top left of what the field shows, to be moved into place.
        at = QPoint(target->horizontalScrollBar()->value() / zoom, target->verticalScrollBar()->value() / zoom);
        break;
    case PasteAt::Origin:
        // The origin may be absent, since images from elsewhere need not carry one; placeInPlace
        // gets both sizes to work out a place.
        at = core::placeInPlace(origin, QSize(pixels.width(), pixels.height()),
                                QSize(target->gridWidth(), target->gridHeight()));
        break;
    case PasteAt::Pointer: at = m_pasteAsked.cell; break;
    }
    // Select becomes the tool, so that the pasted pixels can be moved at once.
    setTool(Select);
    m_selection.paste(number, std::move(pixels), at);
}

void Form1::setDownSelection() { m_selection.settle(); }

void Form1::dropSelection() { m_selection.drop(); }

} // namespace Q3V
