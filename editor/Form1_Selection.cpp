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

int Form1::selectionField() const
{
    for (auto [f, number] : fieldsInUse())
        if (!f->selection().empty())
            return number;
    return 0;
}

int Form1::targetField() const
{
    const std::vector<int> inUse = m_document.fieldsInUse();
    for (int number : inUse)
        if (field(number)->underMouse())
            return number;
    // The field last worked on, if the document still has it.
    return std::find(inUse.begin(), inUse.end(), m_lastField) != inUse.end() ? m_lastField : inUse.front();
}

void Form1::settleSelection()
{
    const int number = selectionField();
    if (number == 0 || !field(number)->selection().floating)
        return;
    const Selection selection = field(number)->selection();
    setDown(number, selection);
    field(number)->setSelection(Revadov::core::setDown(selection, m_document.field(number)));
}

void Form1::setDown(int number, const Selection &selection)
{
    if (!selection.floating)
        return;
    // Lifted pixels moved, pasted ones put in: one step each, from the lift or the paste on.
    const core::StepLabel label = selection.floating->hole ? core::StepLabel::Move : core::StepLabel::Paste;
    m_document.change(number, setDownWrites(selection, m_document.field(number)), label);
}

void Form1::dropSelection()
{
    settleSelection();
    for (auto [f, number] : fieldsInUse())
        f->setSelection({});
}

void Form1::selectionChangedOn(int number)
{
    // One selection at a time: one made on a field ends any other.
    if (!field(number)->selection().empty()) {
        m_lastField = number;
        for (auto [f, other] : fieldsInUse()) {
            if (other == number || f->selection().empty())
                continue;
            setDown(other, f->selection());
            f->setSelection({});
        }
    }
    // Only the selection's entries follow it: paste is always there, and asks the clipboard only when chosen.
    showEnabled(When::Selection);
}

void Form1::copySelection()
{
    const int number = selectionField();
    if (number == 0)
        return;
    const Selection &selection = field(number)->selection();
    const PixelGrid pixels =
        selection.floating ? selection.floating->pixels : pixelsIn(m_document.field(number), *selection.area);
    auto *data = new QMimeData;
    data->setData(core::PixelsMimeType, core::encodePixels(pixels));
    data->setImageData(core::imageOfPixels(pixels));
    QApplication::clipboard()->setMimeData(data);
}

void Form1::deleteSelection(core::StepLabel label)
{
    const int number = selectionField();
    if (number == 0)
        return;
    for (revadov *f : fields())
        f->finishGesture();
    const Selection selection = field(number)->selection();
    if (!selection.floating) {
        m_document.change(number, filled(*selection.area, Transparent), label);
        return;
    }
    // Floating pixels go; where they were lifted from is left empty.
    if (const std::optional<QRect> &hole = selection.floating->hole)
        m_document.change(number, filled(*hole, Transparent), label);
    field(number)->setSelection({});
}

void Form1::ausschneidenToolStripMenuItem_Click()
{
    copySelection();
    deleteSelection(core::StepLabel::Cut);
}

void Form1::kopierenToolStripMenuItem_Click() { copySelection(); }

void Form1::löschenToolStripMenuItem_Click() { deleteSelection(core::StepLabel::Delete); }

void Form1::einfügenToolStripMenuItem_Click()
{
    // The window goes on while the clipboard is asked; its owner has
    // ClipboardWaitMs to answer.
    const quint64 question = m_pasteAwaited = ++m_pasteQuestions;
    QTimer::singleShot(ClipboardWaitMs, this, [this, question] {
        pasteAnswered(question, {ClipboardContent::Kind::Unanswered, {}, {}, 0});
    });
    m_clipboard->ask([this, question](const ClipboardContent &content) { pasteAnswered(question, content); });
}

void Form1::pasteAnswered(quint64 question, const ClipboardContent &content)
{
    if (question != m_pasteAwaited)
        return;
    m_pasteAwaited = 0;
    const auto pasteRefused = [this](const QString &reason) { tell({text(core::Text::PasteRefusedCaption), reason}); };
    using Kind = ClipboardContent::Kind;
    std::optional<PixelGrid> pixels;
    switch (content.kind) {
    case Kind::Nothing: pasteRefused(text(core::Text::PasteUnreadable)); return;
    case Kind::Unanswered: pasteRefused(text(core::Text::PasteNoAnswer)); return;
    case Kind::TooLarge:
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
            pasteRefused(text(core::Text::PasteAlpha)
                             .arg(QStringLiteral("(%1, %2)").arg(pasted.at.x()).arg(pasted.at.y()),
                                  QString::number(pasted.alpha)));
            return;
        }
        break;
    }
    }
    finishGestures();
    dropSelection();
    // At the top left of what the field shows, to be moved into place.
    const int number = targetField();
    revadov *target = field(number);
    const int zoom = m_drawing.zoom();
    const QPoint at(target->horizontalScrollBar()->value() / zoom, target->verticalScrollBar()->value() / zoom);
    setTool(Select);
    target->setSelection(pasted(std::move(*pixels), at));
}

void Form1::allesAuswählenToolStripMenuItem_Click()
{
    const int number = targetField();
    finishGestures();
    dropSelection();
    const PixelGrid &grid = m_document.field(number);
    field(number)->setSelection({QRect(0, 0, grid.width(), grid.height()), std::nullopt});
}

void Form1::mirror(bool horizontal)
{
    finishGestures();
    // The selection, or the whole field when there is none.
    const int selected = selectionField();
    const int number = selected != 0 ? selected : targetField();
    const PixelGrid &grid = m_document.field(number);
    const QRect block = selected != 0 ? *field(number)->selection().area & QRect(0, 0, grid.width(), grid.height())
                                      : QRect(0, 0, grid.width(), grid.height());
    if (block.isEmpty())
        return;
    const PixelGrid flipped = mirrored(pixelsIn(grid, block), horizontal);
    std::vector<Cell> cells;
    for (int x = 0; x < block.width(); ++x)
        for (int y = 0; y < block.height(); ++y)
            cells.push_back({block.left() + x, block.top() + y, flipped[x][y]});
    m_document.change(number, cells,
                      horizontal ? core::StepLabel::MirrorHorizontally : core::StepLabel::MirrorVertically);
}

void Form1::horizontalSpiegelnToolStripMenuItem_Click() { mirror(true); }
void Form1::vertikalSpiegelnToolStripMenuItem_Click() { mirror(false); }

bool Form1::selectionKey(const QKeyEvent *key)
{
    const int number = selectionField();
    if (number == 0)
        return false;
    revadov *f = field(number);
    const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint offset;
    switch (key->key()) {
    case Qt::Key_Escape: dropSelection(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: settleSelection(); return true;
    case Qt::Key_Left: offset = {-step, 0}; break;
    case Qt::Key_Right: offset = {step, 0}; break;
    case Qt::Key_Up: offset = {0, -step}; break;
    case Qt::Key_Down: offset = {0, step}; break;
    default: return false;
    }
    f->setSelection(movedBy(f->selection(), offset, m_document.field(number)));
    return true;
}

} // namespace Q3V
