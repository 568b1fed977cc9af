#include "paintfield/revadov.h"

#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/Shading.h"
#include "paintfield/core/TypeColours.h"

#include <QDataStream>
#include <QIODevice>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QStyle>

namespace Revadov {

using namespace core;

std::array<qint32, 2> revadov::Select{0, 0};
qint8 revadov::Werkzeug = Freehand;
qint8 revadov::Tageszeit = Day;
bool revadov::Fahrzeug = true;
qint8 revadov::Zoom = 5;
QRect revadov::Rect(0, 0, 5, 5);

revadov::Batch::Batch(revadov &field)
    : m_field(field)
{
    ++m_field.m_batchDepth;
}

revadov::Batch::~Batch()
{
    if (--m_field.m_batchDepth == 0 && !m_field.m_pendingUpdate.isEmpty()) {
        m_field.viewport()->update(m_field.m_pendingUpdate);
        m_field.m_pendingUpdate = QRect();
    }
}

revadov::revadov(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::ClickFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button are delivered too, as the tools expect.
    viewport()->setMouseTracking(true);

    // Every construction resets the state all fields share.
    Zoom = 5;
    Rect = QRect(0, 0, 5, 5);
    Fahrzeug = true;
    Init(50, 50);
}

qint32 revadov::IntFromColorAdd(QColor Col, qint8 Add) { return packPixel(Col.red(), Col.green(), Col.blue(), Add); }

QColor revadov::ColorFromInt(qint32 Color) { return QColor(redOf(Color), greenOf(Color), blueOf(Color)); }

qint8 revadov::AddFromInt(qint32 Color) { return typeOf(Color); }

void revadov::Init(quint32 x, quint32 y)
{
    // Cleared before the resize, which grows it transparent and tells the change once.
    ColField.fill(Transparent);
    resize(x, y, Transparent);
    Select = {Transparent, 0};
    Werkzeug = Freehand;
    Tageszeit = Day;
}

void revadov::resize(quint32 x, quint32 y) { resize(x, y, 0); }

void revadov::resize(quint32 x, quint32 y, qint32 grown)
{
    ColField.resize(int(qMin<quint32>(x, INT_MAX)), int(qMin<quint32>(y, INT_MAX)), grown);
    Refresh();
    emit pixelsChanged(QRect(0, 0, ColField.width(), ColField.height()));
}

void revadov::Reset()
{
    ColField.fill(Transparent);
    emit pixelsChanged(QRect(0, 0, ColField.width(), ColField.height()));
}

void revadov::SetZoom(qint8 zoom)
{
    Zoom = zoom;
    Rect = QRect(0, 0, zoom, zoom);
}

QPoint revadov::scrollOffset() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

FieldView revadov::fieldView() const { return {Zoom, Tageszeit, scrollOffset(), m_background}; }

void revadov::zeichnePX(quint32 i, quint32 j)
{
    const FieldView view = fieldView();
    Rect.moveTo(Zoom * int(i) - view.scroll.x(), Zoom * int(j) - view.scroll.y());
    m_painter.drawCell(SurfaceView(EV), ColField, view, int(i), int(j));
    // Drawn over what the surface showed, maybe at another time of day: a
    // full repaint might draw it otherwise.
    m_shown.reset();
}

void revadov::Repaint(quint32 i, quint32 j)
{
    zeichnePX(i, j);
    // The outline of a marker reaches one screen pixel beyond the square.
    markChanged(Rect.adjusted(0, 0, 1, 1));
}

void revadov::markChanged(const QRect &area)
{
    const QRect changed = area & EV.rect();
    if (changed.isEmpty())
        return;
    if (m_batchDepth > 0)
        m_pendingUpdate |= changed;
    else
        viewport()->update(changed);
}

void revadov::Refresh()
{
    drawSurface();
    viewport()->update();
    retellPointer();
}

void revadov::updateScrollExtent()
{
    m_scrollExtent = contentExtent();
    // The scroll area shows or hides the bars on its next turn; the viewport's
    // resize then brings the ranges up to date through resizeEvent. The room
    // is what the field's size leaves beside the bars its pixels need, not the
    // viewport as the bars shown now leave it: bars that are no longer needed
    // would otherwise keep themselves by the room they take.
    const QSize room = viewRoom(size());
    const int step = qMax(4, 2 * int(Zoom));
    horizontalScrollBar()->setRange(0, qMax(0, m_scrollExtent.width() - room.width()));
    verticalScrollBar()->setRange(0, qMax(0, m_scrollExtent.height() - room.height()));
    horizontalScrollBar()->setPageStep(qMax(1, room.width()));
    verticalScrollBar()->setPageStep(qMax(1, room.height()));
    horizontalScrollBar()->setSingleStep(step);
    verticalScrollBar()->setSingleStep(step);
}

void revadov::drawSurface()
{
    // Narrowing a scroll range can move the scroll position; that scroll is
    // covered by this pass.
    m_drawing = true;
    updateScrollExtent();
    m_drawing = false;

    const QSize room = viewport()->size().expandedTo(QSize(1, 1));
    EV.resize(room);
    m_background = palette().color(QPalette::Window).rgb();
    // Nothing changed since the surface was drawn: it is shown as it stands.
    if (surfaceInStep() || drewScrolled())
        return;
    m_painter.drawField(SurfaceView(EV), ColField, fieldView(), EV.rect());
    m_shown = shownNow();
}

bool revadov::drewScrolled()
{
    if (!m_shown)
        return false;
    const Shown now = shownNow();
    const QPoint by = now.view.scroll - m_shown->view.scroll;
    Shown scrolled = *m_shown;
    scrolled.view.scroll = now.view.scroll;
    const QRect kept = EV.rect() & EV.rect().translated(-by);
    if (scrolled != now || kept.isEmpty())
        return false;
    EV.scroll(by);
    const SurfaceView surface(EV);
    for (const QRect &strip : QRegion(EV.rect()).subtracted(kept))
        m_painter.drawField(surface, ColField, now.view, strip);
    m_shown = now;
    return true;
}

void revadov::drewWritten(bool wasInStep)
{
    if (wasInStep)
        m_shown->stamp = ColField.stamp();
    else
        m_shown.reset();
}

void revadov::scrollContentsBy(int, int)
{
    if (!m_drawing)
        Refresh();
}

void revadov::resizeEvent(QResizeEvent *)
{
    if (!m_drawing && EV.size() != viewport()->size())
        Refresh();
}

void revadov::paintEvent(QPaintEvent *e)
{
    QPainter painter(viewport());
    const QRect exposed = e->rect();
    if (!m_gridShown && !exposed.intersects(overlayArea(m_overlay) | selectionArea(m_selection))) {
        EV.drawTo(painter, exposed);
        return;
    }
    // Composed on a copy, so that the surface keeps only the field's pixels.
    QImage part = EV.copy(exposed);
    drawOverlay(part, exposed.topLeft());
    painter.drawImage(exposed.topLeft(), part);
}

QSize revadov::contentExtent() const
{
    // The outline of a marker in the last column or row reaches one pixel beyond.
    return QSize(Zoom * ColField.width() + 1, Zoom * ColField.height() + 1);
}

QSize revadov::viewRoom(QSize fieldSize) const
{
    const QSize extent = contentExtent();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    bool across = extent.width() > fieldSize.width();
    bool down = extent.height() > fieldSize.height();
    // A bar in one direction takes room from the other.
    across = across || (down && extent.width() + bar > fieldSize.width());
    down = down || (across && extent.height() + bar > fieldSize.height());
    return fieldSize - QSize(down ? bar : 0, across ? bar : 0);
}

QSize revadov::fittingSize(QSize room) const
{
    const QSize extent = contentExtent();
    const QSize bars = room - viewRoom(room);
    return (extent + bars).boundedTo(room);
}

void revadov::rescaleAround(QPointF viewPoint, int oldZoom, QPoint oldScroll)
{
    const QPointF content = (viewPoint + QPointF(oldScroll)) / oldZoom * Zoom;
    const QPoint scroll = (content - viewPoint).toPoint();
    m_drawing = true;
    updateScrollExtent();
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setValue(scroll.y());
    m_drawing = false;
    Refresh();
}

QPointF revadov::zoomAnchor() const
{
    const QSize view = viewport()->size();
    const QSize extent = contentExtent();
    const QPoint scroll = scrollOffset();
    auto along = [](int scroll, int view, int extent) {
        if (extent <= view)
            return 0.0;
        // The part of the grid in view, from the scroll position to its end or the view's.
        const int shown = std::min(view, extent - scroll);
        return shown / 2.0;
    };
    return {along(scroll.x(), view.width(), extent.width()), along(scroll.y(), view.height(), extent.height())};
}

QImage revadov::swatch(qint32 value, int side, qint8 scene)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    SquarePainter painter;
    // As a field draws the value at a zoom of the square's side.
    painter.draw(SurfaceView(image), QRect(0, 0, side, side), shownLook(value, scene));
    return image;
}

void revadov::Speichern(QDataStream &BW1) const
{
    QByteArray block;
    appendBlock(block, ColField, BlockOrder::Rows);
    BW1.writeRawData(block.constData(), int(block.size()));
}

void revadov::SpeichernF(QDataStream &BW1) const
{
    QByteArray block;
    appendBlock(block, ColField, BlockOrder::Columns);
    BW1.writeRawData(block.constData(), int(block.size()));
}

bool revadov::Laden(QDataStream &BR1) { return loadBlock(BR1, BlockOrder::Rows); }

bool revadov::LadenF(QDataStream &BR1) { return loadBlock(BR1, BlockOrder::Columns); }

bool revadov::loadBlock(QDataStream &stream, BlockOrder order)
{
    QIODevice *device = stream.device();
    if (!device || stream.status() != QDataStream::Ok)
        return false;
    // A block never takes more than one word per pixel; what it does take is
    // known only once it is decoded.
    const QByteArray ahead = device->peek(maxBlockBytes(ColField.width(), ColField.height()));
    PixelGrid decoded(ColField.width(), ColField.height());
    const BlockRead read = readBlock(ahead, order, decoded);
    if (read.error != BlockError::None)
        return false;
    stream.skipRawData(int(read.consumed));
    ColField = std::move(decoded);
    Refresh();
    emit pixelsChanged(QRect(0, 0, ColField.width(), ColField.height()));
    return true;
}

void revadov::setGrid(const PixelGrid &grid)
{
    ColField = grid;
    Refresh();
    emit pixelsChanged(QRect(0, 0, ColField.width(), ColField.height()));
}

bool revadov::setPixels(const PixelGrid &pixels)
{
    if (pixels.width() != ColField.width() || pixels.height() != ColField.height())
        return false;
    ColField = pixels;
    Refresh();
    emit pixelsChanged(QRect(0, 0, ColField.width(), ColField.height()));
    return true;
}

} // namespace Revadov
