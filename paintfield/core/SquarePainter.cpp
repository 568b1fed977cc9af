#include "paintfield/core/SquarePainter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace Revadov::core {

namespace {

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
    QRgb *at = surface.line(y0) + x;
    for (int y = y0; y <= y1; ++y, at += surface.stride)
        *at = colour;
}

void copyRows(const SurfaceView &surface, const QImage &tile, const QRect &square, const QRect &clipped)
{
    const int dx = clipped.left() - square.left();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        const QRgb *from = reinterpret_cast<const QRgb *>(tile.constScanLine(y - square.top())) + dx;
        std::memcpy(surface.line(y) + clipped.left(), from, std::size_t(clipped.width()) * sizeof(QRgb));
    }
}

} // namespace

SurfaceView::SurfaceView(QImage &surface)
    : bits(reinterpret_cast<QRgb *>(surface.bits()))
    , stride(surface.bytesPerLine() / qsizetype(sizeof(QRgb)))
    , width(surface.width())
    , height(surface.height())
{
    Q_ASSERT(surface.depth() == 32);
}

void SquarePainter::fill(const SurfaceView &surface, const QRect &area, QRgb colour)
{
    const QRect clipped = area & surface.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        std::fill_n(surface.line(y) + clipped.left(), clipped.width(), colour);
}

void SquarePainter::outline(const SurfaceView &surface, int x, int y, int w, int h, QRgb colour)
{
    horizontal(surface, y, x, x + w, colour);
    horizontal(surface, y + h, x, x + w, colour);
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

const QImage &SquarePainter::marker(Look look, int zoom)
{
    if (zoom != m_markerZoom) {
        m_transparentMarker = gradientMarker(zoom, TransparentDark, TransparentLight);
        m_halfTransparentMarker = gradientMarker(zoom, HalfTransparentDark, HalfTransparentLight);
        m_markerZoom = zoom;
    }
    return look == Look::TransparentMarker ? m_transparentMarker : m_halfTransparentMarker;
}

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

void SquarePainter::drawField(QImage &image, const PixelGrid &grid, int zoom, qint8 timeOfDay, QPoint scroll,
                              QRgb background)
{
    image.fill(background);
    const SurfaceView surface(image);
    const bool outlines = zoom <= 4;
    // Beyond the last column and row nothing is drawn, but the outline reach of
    // the squares before them shows there.
    const int reach = outlines ? 1 : 0;
    const CellRange columns = visibleCells(scroll.x(), surface.width, zoom, grid.width() + reach);
    const CellRange rows = visibleCells(scroll.y(), surface.height, zoom, grid.height() + reach);
    if (columns.empty() || rows.empty())
        return;

    auto look = [&](int i, int j) {
        return grid.contains(i, j) ? lookOf(grid[i][j], timeOfDay) : PixelLook{Look::Nothing, 0};
    };
    auto isOutline = [outlines](PixelLook l) {
        return outlines && (l.look == Look::TransparentMarker || l.look == Look::HalfTransparentMarker);
    };

    // The marker tiles, looked up once: the loop below runs per square and row.
    const QImage *tiles[2] = {nullptr, nullptr};
    if (!outlines) {
        tiles[0] = &marker(Look::TransparentMarker, zoom);
        tiles[1] = &marker(Look::HalfTransparentMarker, zoom);
    }

    for (int y = std::max(0, zoom * rows.first - scroll.y()); y < surface.height; ++y) {
        const int j = (y + scroll.y()) / zoom;
        const int v = (y + scroll.y()) % zoom;
        if (j > rows.last)
            break;
        QRgb *line = surface.line(y);
        for (int i = columns.first; i <= columns.last; ++i) {
            const int x0 = zoom * i - scroll.x();
            const int from = std::max(x0, 0);
            const int to = std::min(x0 + zoom, surface.width); // exclusive
            const PixelLook own = look(i, j);
            if (own.look != Look::Nothing) {
                const bool solid = own.look == Look::Fill;
                if (!outlines && !solid) {
                    const QImage &tile = *tiles[own.look == Look::TransparentMarker ? 0 : 1];
                    const QRgb *row = reinterpret_cast<const QRgb *>(tile.constBits() + v * tile.bytesPerLine());
                    std::copy(row + (from - x0), row + (to - x0), line + from);
                    continue;
                }
                // An outline covers the top row and the left column of its square;
                // counted, not branched, for the same reason as lookOf.
                const int whole = int(solid) | int(v == 0);
                const int count = whole * (to - from) + (1 - whole) * int(from == x0);
                std::fill_n(line + from, count, own.colour);
                continue;
            }
            if (!outlines)
                continue;
            // A square that draws nothing shows the reach of its upper, left and
            // upper-left neighbours, the one drawn last winning.
            const PixelLook above = v == 0 ? look(i, j - 1) : PixelLook{Look::Nothing, 0};
            if (isOutline(above)) {
                std::fill(line + from, line + to, above.colour);
                continue;
            }
            if (from != x0)
                continue;
            if (const PixelLook left = look(i - 1, j); isOutline(left))
                line[x0] = left.colour;
            else if (const PixelLook corner = v == 0 ? look(i - 1, j - 1) : PixelLook{Look::Nothing, 0};
                     isOutline(corner))
                line[x0] = corner.colour;
        }
    }
}

} // namespace Revadov::core
