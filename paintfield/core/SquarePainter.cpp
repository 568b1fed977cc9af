/*
 * Writes squares straight into 32-bit rows, which SurfaceView finds for a row number. drawCell
 * works out a cell's look and square and passes them to draw, which fills, outlines or copies a
 * gradient tile; a small marker goes to drawField instead, because its outline reaches into its
 * neighbours. Nothing below checks a raw write, so each helper clips to the surface first. The
 * tiles are kept for one zoom at a time.
 */
#include "paintfield/core/SquarePainter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace Revadov::core {

namespace {

// Both ends are included, and a span wholly off the surface ends up with x0 > x1 and writes
// nothing.
void horizontal(const SurfaceView &surface, int y, int x0, int x1, QRgb colour)
{
    if (y < 0 || y >= surface.height)
        return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, surface.width - 1);
    if (x0 <= x1)
        std::fill_n(surface.line(y) + x0, x1 - x0 + 1, colour);
}

void vertical(const SurfaceView &surface, int x, int y0, int y1, QRgb colour)
{
    if (x < 0 || x >= surface.width)
        return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, surface.height - 1);
    for (int y = y0; y <= y1; ++y)
        surface.line(y)[x] = colour;
}

// The tile is read from where the clipped part begins: a square of 8 at x = −3 is copied from tile
// column 3 on, 5 pixels a row. clipped must lie within both the square and the surface.
void copyRows(const SurfaceView &surface, const QImage &tile, const QRect &square, const QRect &clipped)
{
    const int dx = clipped.left() - square.left();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(tile.constScanLine(y - square.top())) + dx;
        std::memcpy(surface.line(y) + clipped.left(), from, std::size_t(clipped.width()) * sizeof(QRgb));
    }
}

constexpr bool isMarker(PixelLook look)
{
    // The two markers are looks 1 and 2.
    return quint32(look.look) - 1u < 2u;
}

} // namespace

// With the origin at 0 and ring a whole number of rows, line never wraps here. ring is worked out
// from stride and height, so it must stay declared after them.
SurfaceView::SurfaceView(QImage &surface)
    : bits(reinterpret_cast<QRgb *>(surface.bits()))
    , stride(surface.bytesPerLine() / qsizetype(sizeof(QRgb)))
    , width(surface.width())
    , height(surface.height())
    , origin(0)
    , ring(stride * height)
{
    Q_ASSERT(surface.depth() == 32);
}

void SquarePainter::fill(const SurfaceView &surface, const QRect &area, QRgb colour)
{
    const QRect clipped = area & surface.rect();
    // A square's few pixels a row are quicker stored; a wide area (a margin)
    // is one row filled and the others copied from it, as a copy moves whole
    // vectors.
    constexpr int WideArea = 64;
    // An area 100 wide and 20 high has one row filled and 19 copied; an empty one has none of
    // either.
    const int rowsFilled = clipped.width() < WideArea ? clipped.height() : std::min(clipped.height(), 1);
    for (int y = clipped.top(); y < clipped.top() + rowsFilled; ++y)
        std::fill_n(surface.line(y) + clipped.left(), clipped.width(), colour);
    for (int y = clipped.top() + rowsFilled; y <= clipped.bottom(); ++y)
        std::memcpy(surface.line(y) + clipped.left(), surface.line(clipped.top()) + clipped.left(),
                    std::size_t(clipped.width()) * sizeof(QRgb));
}

void SquarePainter::outline(const SurfaceView &surface, int x, int y, int w, int h, QRgb colour)
{
    horizontal(surface, y, x, x + w, colour);
    horizontal(surface, y + h, x, x + w, colour);
    // The sides leave out the two rows already drawn. At zoom 1 they are empty, and the two rows
    // alone make a 2 × 2 block.
    vertical(surface, x, y + 1, y + h - 1, colour);
    vertical(surface, x + w, y + 1, y + h - 1, colour);
}

QImage SquarePainter::gradientMarker(int zoom, QRgb dark, QRgb light)
{
    QImage tile(zoom, zoom, QImage::Format_RGB32);
    QLinearGradient gradient(QPointF(0, 0), QPointF(zoom, zoom));
    gradient.setColorAt(0, QColor::fromRgb(dark));
    gradient.setColorAt(1, QColor::fromRgb(light));
    QPainter painter(&tile);
    painter.fillRect(tile.rect(), gradient);
    return tile;
}

// The reference holds only until a call with another zoom, which replaces both tiles.
const QImage &SquarePainter::marker(Look look, int zoom)
{
    if (zoom != m_markerZoom) {
        m_transparentMarker = gradientMarker(zoom, TransparentDark, TransparentLight);
        m_halfTransparentMarker = gradientMarker(zoom, HalfTransparentDark, HalfTransparentLight);
        m_markerZoom = zoom;
    }
    return look == Look::TransparentMarker ? m_transparentMarker : m_halfTransparentMarker;
}

// The square must be passed whole, even where it sticks out of the surface: its width is taken as
// the zoom, and its corner places the tile.
void SquarePainter::draw(const SurfaceView &surface, const QRect &square, PixelLook look)
{
    const int zoom = square.width();
    switch (look.look) {
    case Look::Nothing: return;
    case Look::Fill: fill(surface, square, look.colour); return;
    case Look::TransparentMarker:
    case Look::HalfTransparentMarker: break;
    }
    if (zoom <= 4) {
        outline(surface, square.x(), square.y(), zoom, zoom, look.colour);
        return;
    }
    const QRect clipped = square & surface.rect();
    if (!clipped.isEmpty())
        copyRows(surface, marker(look.look, zoom), square, clipped);
}

QRect SquarePainter::drawCell(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view, int column,
                              int row)
{
    const PixelLook look = shownLook(grid[column][row], view.timeOfDay);
    // At zoom 4 with a scroll of 15, column 10 starts at 40 − 15 = 25.
    const QRect square(view.zoom * column - view.scroll.x(), view.zoom * row - view.scroll.y(), view.zoom, view.zoom);
    if (view.zoom > 4 || !isMarker(look)) {
        draw(surface, square, look);
        return square;
    }
    // Drawn alone, an outline would keep what the square showed inside it and
    // lay its reach over neighbours that a full repaint draws later.
    const QRect area = square.adjusted(0, 0, 1, 1);
    drawField(surface, grid, view, area);
    return area;
}

} // namespace Revadov::core
