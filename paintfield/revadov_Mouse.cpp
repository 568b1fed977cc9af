// The field's mouse handling: the tools' gestures carried out on the grid,
// what is only shown over the field meanwhile, the wheel, and the pixel under
// the pointer.
#include "paintfield/revadov.h"

#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/Line.h"
#include "paintfield/core/Shading.h"
#include "paintfield/core/TypeColours.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace Revadov {

using namespace core;

namespace {

constexpr QRgb RubberBandColour = 0xFF323232; // (50, 50, 50)
// The selection's frame: dashes of black and white, which show on every pixel.
constexpr QRgb FrameDark = 0xFF000000;
constexpr QRgb FrameLight = 0xFFFFFFFF;
constexpr int FrameDash = 4;
// The grid between the pixels, from this zoom on.
constexpr int GridZoom = 10;
constexpr QRgb GridOnLight = 0xFF505050; // (80, 80, 80)
constexpr QRgb GridOnDark = 0xFFB4B4B4; // (180, 180, 180)

void framePixel(const SurfaceView &view, int x, int y, int along)
{
    if (x >= 0 && y >= 0 && x < view.width && y < view.height)
        view.line(y)[x] = (along / FrameDash) % 2 == 0 ? FrameDark : FrameLight;
}

// A dashed outline on the outermost screen pixels of a rectangle (right and bottom inclusive).
void dashedOutline(const SurfaceView &view, const QRect &frame)
{
    for (int x = frame.left(); x <= frame.right(); ++x) {
        framePixel(view, x, frame.top(), x - frame.left());
        framePixel(view, x, frame.bottom(), x - frame.left());
    }
    for (int y = frame.top(); y <= frame.bottom(); ++y) {
        framePixel(view, frame.left(), y, y - frame.top());
        framePixel(view, frame.right(), y, y - frame.top());
    }
}

} // namespace

void revadov::enterEvent(QEnterEvent *) { setFocus(Qt::MouseFocusReason); }

void revadov::leaveEvent(QEvent *)
{
    m_pointer.reset();
    reportHover(-1, -1);
}

void revadov::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() == Qt::ShiftModifier && e->angleDelta().x() == 0) {
        // Shift turns the wheel sideways, as in most programs; a wheel that
        // turns sideways itself needs no Shift.
        QScrollBar *across = horizontalScrollBar();
        across->setValue(across->value()
                         - e->angleDelta().y() * QApplication::wheelScrollLines() * across->singleStep()
                             / QWheelEvent::DefaultDeltasPerStep);
        e->accept();
        return;
    }
    if (!(e->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // A wheel turns in steps of 120; finer wheels add up to steps.
    m_wheelAngle += e->angleDelta().y();
    const int steps = m_wheelAngle / QWheelEvent::DefaultDeltasPerStep;
    m_wheelAngle -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        emit zoomRequested(steps, e->position());
    e->accept();
}

bool revadov::pointerCell(const QMouseEvent *e, int &column, int &row)
{
    m_pointer = e->position().toPoint();
    return cellUnder(*m_pointer, column, row);
}

bool revadov::cellUnder(QPoint viewPoint, int &column, int &row) const
{
    const QPoint content = viewPoint + scrollOffset();
    column = cellOf(content.x(), Zoom);
    row = cellOf(content.y(), Zoom);
    return ColField.contains(column, row);
}

bool revadov::startPixel(int &column, int &row) const
{
    // Start keeps its value across size and zoom changes; a start pixel that no
    // longer lies in the grid makes the gesture do nothing.
    column = Start.x() / Zoom;
    row = Start.y() / Zoom;
    return m_started && ColField.contains(column, row);
}

GesturePoint revadov::gesturePoint(const QMouseEvent *e, Qt::MouseButtons buttons) const
{
    const QPoint content = e->position().toPoint() + scrollOffset();
    GesturePoint at;
    at.cell = QPoint(cellOf(content.x(), Zoom), cellOf(content.y(), Zoom));
    int sx, sy;
    if (startPixel(sx, sy))
        at.start = QPoint(sx, sy);
    at.side = buttons == Qt::LeftButton ? 0 : buttons == Qt::RightButton ? 1 : -1;
    if (at.side >= 0)
        at.value = Select[std::size_t(at.side)];
    at.shift = e->modifiers() & Qt::ShiftModifier;
    at.selection = &m_selection;
    return at;
}

void revadov::gbham(qint32 xstart, qint32 ystart, qint32 xend, qint32 yend, Qt::MouseButtons Button)
{
    Batch batch(*this);
    bresenham(xstart, ystart, xend, yend, [&](int x, int y) { SetColor(qint16(x), qint16(y), Button); });
}

void revadov::carryOut(const GestureEffect &effect, int side)
{
    Batch batch(*this);
    if (!effect.writes.empty() || effect.runs)
        m_gestureTool = Werkzeug;
    // In the types view the tools paint types, each pixel keeping its colour.
    writeCells(Tageszeit == TypesScene ? typesOnly(ColField, effect.writes) : effect.writes);
    if (effect.runs)
        writeRuns(*effect.runs);
    if (effect.overlay)
        setOverlay(*effect.overlay);
    // The floating pixels are set down by whoever keeps the document, and drawn as it says.
    if (effect.settled)
        emit selectionSettled(*effect.settled);
    if (effect.selection)
        setSelection(*effect.selection);
    if (effect.picked && side >= 0) {
        qint32 &selected = Select[std::size_t(side)];
        // In the types view the picker takes the type, the side keeping its colour.
        selected = Tageszeit == TypesScene ? retyped(selected, *effect.picked) : *effect.picked;
        emit picked(side, selected);
    }
}

void revadov::mousePressEvent(QMouseEvent *e)
{
    int c, r;
    m_started = pointerCell(e, c, r);
    if (m_started)
        Start = QPoint(c * Zoom, r * Zoom);
    if (Gesture *tool = currentTool()) {
        const GesturePoint at = gesturePoint(e, e->button());
        carryOut(tool->press(ColField, at), at.side);
    }
    reportHover(m_started ? c : -1, m_started ? r : -1);
}

void revadov::mouseMoveEvent(QMouseEvent *e)
{
    int c, r;
    const bool onGrid = pointerCell(e, c, r);
    if (Gesture *tool = currentTool()) {
        const GesturePoint at = gesturePoint(e, e->buttons());
        carryOut(tool->move(ColField, at), at.side);
    }
    reportHover(onGrid ? c : -1, onGrid ? r : -1);
}

void revadov::mouseReleaseEvent(QMouseEvent *e)
{
    int c, r;
    if (pointerCell(e, c, r))
        reportHover(c, r);
    if (Gesture *tool = currentTool()) {
        const GesturePoint at = gesturePoint(e, e->button());
        carryOut(tool->release(ColField, at), at.side);
    }
    // The next release belongs to a gesture of its own, pressed anew.
    m_started = false;
    finishGesture();
}

void revadov::mouseDoubleClickEvent(QMouseEvent *e) { mousePressEvent(e); }

void revadov::reportHover(int column, int row)
{
    // Told when the pointer reaches another pixel; a stroke that stays on one
    // pixel is told once, a value that changes under a still pointer with the next move.
    const QPoint cell(column, row);
    if (cell == m_hoveredCell && !m_hoveredChanged)
        return;
    m_hoveredCell = cell;
    m_hoveredChanged = false;
    emit hovered(column, row);
}

void revadov::retellPointer()
{
    // The pixel under a still pointer is another one after a scroll or a
    // zoom, or has another value after an undo.
    if (!m_pointer)
        return;
    m_hoveredChanged = true;
    int c, r;
    if (cellUnder(*m_pointer, c, r))
        reportHover(c, r);
    else
        reportHover(-1, -1);
}

void revadov::finishGesture()
{
    for (const ToolRow &row : ToolTable)
        m_tools.find(row.tool)->interrupt();
    if (m_gestureBlock) {
        emit edited(GridChange(std::shared_ptr<const BlockChange>(std::exchange(m_gestureBlock, nullptr))),
                    m_gestureTool);
        return;
    }
    if (m_gestureRuns) {
        emit edited(GridChange(std::shared_ptr<const RunChange>(std::exchange(m_gestureRuns, nullptr))), m_gestureTool);
        return;
    }
    CellChanges changes = merged(std::move(m_gestureWrites));
    m_gestureWrites.clear();
    if (!changes.empty())
        emit edited(GridChange(std::move(changes)), m_gestureTool);
}

void revadov::toolChanged()
{
    m_started = false;
    finishGesture();
    setOverlay({});
}

void revadov::setOverlay(Overlay overlay)
{
    if (overlay == m_overlay)
        return;
    markChanged(overlayArea(m_overlay) | overlayArea(overlay));
    m_overlay = std::move(overlay);
}

void revadov::setSelection(Selection selection)
{
    if (selection == m_selection)
        return;
    markChanged(selectionArea(m_selection) | selectionArea(selection));
    m_selection = std::move(selection);
    emit selectionChanged();
}

QRect revadov::selectionArea(const Selection &selection) const
{
    if (!selection.area)
        return {};
    const QPoint scroll = scrollOffset();
    QRect area = cellsOnScreen(*selection.area, Zoom, scroll);
    if (selection.floating && selection.floating->hole)
        area |= cellsOnScreen(*selection.floating->hole, Zoom, scroll);
    return area;
}

QRect revadov::overlayArea(const Overlay &overlay) const
{
    const QPoint scroll = scrollOffset();
    QRect area;
    if (overlay.band)
        area = bandOutline(overlay.band->topLeft(), overlay.band->bottomRight(), Zoom, scroll);
    for (const Cell &cell : overlay.cells)
        area |= cellsOnScreen(QRect(cell.column, cell.row, 1, 1), Zoom, scroll);
    return area;
}

void revadov::drawSelection(const SurfaceView &view, QPoint scroll) const
{
    if (!m_selection.area)
        return;
    // Floating pixels are drawn as a full repaint draws the same pixels set
    // down, each block within its own squares.
    const auto draw = [&](const PixelGrid &pixels, QPoint at) {
        const QRect block(at, QSize(pixels.width(), pixels.height()));
        m_overlayPainter.drawField(view, pixels, FieldView{Zoom, Tageszeit, scroll - Zoom * at, m_background},
                                   bandOutline(block.topLeft(), block.bottomRight(), Zoom, scroll));
    };
    if (const std::optional<Floating> &floating = m_selection.floating) {
        if (const std::optional<QRect> &hole = floating->hole)
            draw(PixelGrid(hole->width(), hole->height(), Transparent), hole->topLeft());
        draw(*floating->pixels, floating->at);
    }
    dashedOutline(view, bandOutline(m_selection.area->topLeft(), m_selection.area->bottomRight(), Zoom, scroll));
}

void revadov::drawGrid(const SurfaceView &view, QPoint scroll) const
{
    if (!m_gridShown || Zoom < GridZoom)
        return;
    // On the last screen pixel of each square, up to the grid's end: dark on
    // light pixels and light on dark ones, so that it reads on every one.
    auto contrast = [](QRgb pixel) { return qGray(pixel) >= 128 ? GridOnLight : GridOnDark; };
    const QSize extent(Zoom * ColField.width(), Zoom * ColField.height());
    const int right = std::min(view.width, extent.width() - scroll.x());
    const int bottom = std::min(view.height, extent.height() - scroll.y());
    // The first screen column on a square's last, in view.
    const int firstDown = ((-scroll.x() - 1) % Zoom + Zoom) % Zoom;
    for (int y = 0; y < bottom; ++y) {
        QRgb *line = view.line(y);
        const bool across = (y + scroll.y() + 1) % Zoom == 0;
        for (int x = across ? 0 : firstDown; x < right; x += across ? 1 : Zoom)
            line[x] = contrast(line[x]);
    }
}

void revadov::drawOverlay(QImage &image, QPoint origin) const
{
    const SurfaceView view(image);
    const QPoint scroll = scrollOffset() + origin;
    drawGrid(view, scroll);
    drawSelection(view, scroll);
    for (const Cell &cell : m_overlay.cells)
        m_overlayPainter.draw(view, QRect(Zoom * cell.column - scroll.x(), Zoom * cell.row - scroll.y(), Zoom, Zoom),
                              shownLook(cell.value, Tageszeit));
    if (m_overlay.band) {
        const QRect band = bandOutline(m_overlay.band->topLeft(), m_overlay.band->bottomRight(), Zoom, scroll);
        SquarePainter::outline(view, band.left(), band.top(), band.width() - 1, band.height() - 1, RubberBandColour);
    }
}

void revadov::showGrid(bool shown)
{
    if (shown == m_gridShown)
        return;
    m_gridShown = shown;
    viewport()->update();
}

QImage revadov::shown() const
{
    QImage image = EV.copy();
    drawOverlay(image, QPoint(0, 0));
    return image;
}

} // namespace Revadov
