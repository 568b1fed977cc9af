// The field's drawing: any part of it as a full repaint would leave it, the
// squares' looks worked out a grid row at a time and each screen pixel
// written once.
#include "paintfield/core/SquarePainter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Revadov::core {

namespace {

// colour where it is one (every drawn colour is opaque, so not 0), else
// otherwise; masked rather than branched, so that loops of it run in vectors.
constexpr QRgb orElse(QRgb colour, QRgb otherwise) { return colour | (otherwise & (0u - QRgb(colour == 0))); }

// The screen pixels the squares cover, with the outline reach one pixel beyond
// the last column and row.
QRect gridExtent(const PixelGrid &grid, const FieldView &view, int reach)
{
    const auto end = [&](int count, int scroll) {
        return int(std::min<qint64>(qint64(view.zoom) * count + reach - scroll, std::numeric_limits<int>::max() / 2));
    };
    return QRect(QPoint(-view.scroll.x(), -view.scroll.y()),
                 QPoint(end(grid.width(), view.scroll.x()) - 1, end(grid.height(), view.scroll.y()) - 1));
}

// What a row of looks holds: the outline colours or-ed (0 when it holds no
// marker), and whether a square within the grid draws nothing.
struct RowMarks
{
    QRgb markers;
    bool blank;
};

// The own colour of row's squares first … first + columns − 1 (nothing where
// a square draws nothing or lies outside the grid) and their outline colour
// (0 unless the square is a marker).
RowMarks rowLooks(const PixelGrid &grid, int row, int first, int columns, qint8 timeOfDay, QRgb nothing, QRgb *own,
                  QRgb *reach)
{
    const int from = std::max(first, 0);
    const int to = std::min(first + columns, grid.width());
    if (row < 0 || row >= grid.height() || to <= from) {
        std::fill_n(own, columns, nothing);
        std::fill_n(reach, columns, 0);
        return {0, true};
    }
    // Outside the grid on either side.
    std::fill_n(own, from - first, nothing);
    std::fill_n(reach, from - first, 0);
    std::fill_n(own + (to - first), first + columns - to, nothing);
    std::fill_n(reach + (to - first), first + columns - to, 0);
    const qsizetype step = grid.height();
    const qint32 *value = grid.columnMajor().data() + from * step + row;
    own += from - first;
    reach += from - first;
    const int count = to - from;
    const auto looks = [=](auto time, auto none) {
        QRgb markers = 0;
        QRgb blank = 0;
        const qint32 *at = value;
        for (int k = 0; k < count; ++k, at += step) {
            const QRgb colour = lookOf(*at, qint8(time)).colour; // 0 for nothing
            own[k] = orElse(colour, QRgb(none));
            // The markers are the two special values at every time of day.
            reach[k] = colour & (0u - quint32(isSpecial(*at)));
            markers |= reach[k];
            blank |= QRgb(colour == 0);
        }
        return RowMarks{markers, blank != 0};
    };
    // By day the time, and for outlines nothing, are constants the shading
    // and the loop fold away.
    const auto atTime = [&](auto none) {
        return timeOfDay == Day ? looks(std::integral_constant<qint8, Day>{}, none) : looks(timeOfDay, none);
    };
    return nothing == 0 ? atTime(std::integral_constant<QRgb, 0>{}) : atTime(nothing);
}

// The columns and rows of squares a part of the screen meets, and where the
// first column starts on the screen.
struct PartCells
{
    int firstColumn;
    int columns;
    int firstRow;
    int lastRow;
    int left; // screen x of the first column's square

    PartCells(const QRect &part, const FieldView &view)
        : firstColumn((part.left() + view.scroll.x()) / view.zoom)
        , columns((part.right() + view.scroll.x()) / view.zoom - firstColumn + 1)
        , firstRow((part.top() + view.scroll.y()) / view.zoom)
        , lastRow((part.bottom() + view.scroll.y()) / view.zoom)
        , left(view.zoom * firstColumn - view.scroll.x())
    {}
};

// Calls draw with the zoom as a constant where it is one of levels, else with
// 0, so that the runs of a square's pixels have a length the compiler knows.
template<int... Levels, class Draw> void atZoom(int zoom, Draw &&draw)
{
    const bool known = ((zoom == Levels && (draw(std::integral_constant<int, Levels>{}), true)) || ...);
    if (!known)
        draw(std::integral_constant<int, 0>{});
}

// Runs of a square's pixels, of the length Length where that is known (above
// 0) and count is it; a length known beforehand takes a few wide moves.
template<int Length> void fillRun(QRgb *to, int count, QRgb colour)
{
    if constexpr (Length > 0) {
        if (count == Length) {
            for (int k = 0; k < Length; ++k)
                to[k] = colour;
            return;
        }
    }
    std::fill_n(to, count, colour);
}

// count squares of the given colours side by side, each zoom pixels wide.
// With a small zoom known, four at a time: the compiler lays them out with a
// few shuffles and wide moves.
template<int Zoom> void spread(const QRgb *colours, int count, int zoom, QRgb *to)
{
    int k = 0;
    // A wider square is a run of whole vectors of one colour anyway.
    if constexpr (Zoom > 0 && Zoom < 8) {
        for (; k + 4 <= count; k += 4, colours += 4, to += 4 * Zoom) {
            const QRgb four[4] = {colours[0], colours[1], colours[2], colours[3]};
            for (int q = 0; q < 4 * Zoom; ++q)
                to[q] = four[q / Zoom];
        }
    }
    for (; k < count; ++k, ++colours, to += zoom)
        fillRun<Zoom>(to, zoom, *colours);
}

template<int Length> void copyRun(QRgb *to, const QRgb *from, int count)
{
    if constexpr (Length > 0) {
        if (count == Length) {
            std::memcpy(to, from, Length * sizeof(QRgb));
            return;
        }
    }
    std::memcpy(to, from, std::size_t(count) * sizeof(QRgb));
}

} // namespace

void SquarePainter::drawField(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view,
                              const QRect &area)
{
    const QRect clip = area & surface.rect();
    if (clip.isEmpty())
        return;
    const bool outlines = view.zoom <= 4;
    const QRect part = clip & gridExtent(grid, view, outlines ? 1 : 0);
    if (part.isEmpty()) {
        fill(surface, clip, view.background);
        return;
    }
    // The margins above, below, left and right of the grid's part, where there
    // are any (a pixel drawn on its own has none).
    if (part != clip) {
        fill(surface, QRect(QPoint(clip.left(), clip.top()), QPoint(clip.right(), part.top() - 1)), view.background);
        fill(surface, QRect(QPoint(clip.left(), part.bottom() + 1), QPoint(clip.right(), clip.bottom())),
             view.background);
        fill(surface, QRect(QPoint(clip.left(), part.top()), QPoint(part.left() - 1, part.bottom())), view.background);
        fill(surface, QRect(QPoint(part.right() + 1, part.top()), QPoint(clip.right(), part.bottom())),
             view.background);
    }
    if (outlines)
        drawOutlined(surface, grid, view, part);
    else
        drawGradients(surface, grid, view, part);
}

void SquarePainter::drawOutlined(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view,
                                 const QRect &part)
{
    const QRgb background = view.background;
    const PartCells cells(part, view);
    // Index 0 holds the column left of the part's first, whose reach shows in it.
    const int n = cells.columns + 1;
    m_own.resize(std::size_t(n));
    m_reach.resize(std::size_t(n));
    m_reachAbove.resize(std::size_t(n));
    m_row.resize(std::size_t(view.zoom * cells.columns));
    QRgb *own = m_own.data();
    QRgb *reach = m_reach.data();
    QRgb *above = m_reachAbove.data();
    QRgb *row = m_row.data();
    const QRgb *shown = row + (part.left() - cells.left);
    const std::size_t shownBytes = std::size_t(part.width()) * sizeof(QRgb);

    atZoom<1, 2, 3>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        rowLooks(grid, cells.firstRow - 1, cells.firstColumn - 1, n, view.timeOfDay, 0, own, above);
        // At zoom 1 no square is cut by the part's edges, and a row whose squares
        // within the grid all draw themselves is their colours (as every row
        // by day): only the squares beyond the grid show reach.
        const int inGrid = std::clamp(grid.width() - cells.firstColumn, 0, n - 1);
        for (int j = cells.firstRow; j <= cells.lastRow; ++j) {
            const RowMarks marks = rowLooks(grid, j, cells.firstColumn - 1, n, view.timeOfDay, 0, own, reach);
            const int top = zoom * j - view.scroll.y();
            const int firstLine = std::max(top, part.top());
            const int lastLine = std::min(top + zoom - 1, part.bottom());
            if (firstLine == top) {
                // The top row: a square that draws nothing shows the reach of the
                // square above it, else of its left and its upper-left neighbour.
                QRgb *into = Zoom == 1 ? surface.line(top) + part.left() : row;
                int k = 1;
                if (Zoom == 1 && !marks.blank && j < grid.height()) {
                    std::memcpy(into, own + 1, std::size_t(inGrid) * sizeof(QRgb));
                    k = inGrid + 1;
                }
                for (; k < n; ++k) {
                    const QRgb mine = orElse(own[k], above[k]);
                    QRgb *at = into + zoom * (k - 1);
                    at[0] = orElse(orElse(orElse(mine, reach[k - 1]), above[k - 1]), background);
                    if constexpr (Zoom != 1)
                        fillRun<Zoom - 1>(at + 1, zoom - 1, orElse(mine, background));
                }
                if (Zoom != 1)
                    std::memcpy(surface.line(top) + part.left(), shown, shownBytes);
            }
            if (lastLine > top) {
                // The rows below it, all alike: the left column shows an outline,
                // its own or its left neighbour's reach; inside it the background.
                for (int k = 1; k < n; ++k) {
                    QRgb *at = row + zoom * (k - 1);
                    at[0] = orElse(orElse(own[k], reach[k - 1]), background);
                    // Inside an outline the background; a colour fills its square.
                    fillRun<Zoom - 1>(at + 1, zoom - 1, orElse(own[k] & ~reach[k], background));
                }
                for (int y = std::max(firstLine, top + 1); y <= lastLine; ++y)
                    std::memcpy(surface.line(y) + part.left(), shown, shownBytes);
            }
            std::swap(reach, above);
        }
    });
}

void SquarePainter::drawGradients(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view,
                                  const QRect &part)
{
    const PartCells cells(part, view);
    const int n = cells.columns;
    const int width = part.width();
    const int start = cells.left - part.left(); // where the first square starts, on or before the part's left
    m_own.resize(std::size_t(n));
    m_reach.resize(std::size_t(n));
    m_patches.resize(std::size_t(n));
    m_marked.resize(std::size_t(n));
    QRgb *own = m_own.data();
    QRgb *markers = m_reach.data();
    Patch *patches = m_patches.data();
    int *marked = m_marked.data();
    // The tiles' first rows and their stride, taken once for the whole pass.
    const QImage &transparentTile = marker(Look::TransparentMarker, view.zoom);
    const QImage &halfTile = marker(Look::HalfTransparentMarker, view.zoom);
    const QRgb *tiles[2] = {reinterpret_cast<const QRgb *>(transparentTile.constBits()),
                            reinterpret_cast<const QRgb *>(halfTile.constBits())};
    const qsizetype tileStride = transparentTile.bytesPerLine() / qsizetype(sizeof(QRgb));

    atZoom<5, 10, 20>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        for (int j = cells.firstRow; j <= cells.lastRow; ++j) {
            const QRgb anyMarker =
                rowLooks(grid, j, cells.firstColumn, n, view.timeOfDay, view.background, own, markers).markers;
            // The gradient squares, gathered without a branch where there are
            // any: markers and colours alternate at random.
            int count = 0;
            for (int k = 0; anyMarker && k < n; ++k) {
                marked[count] = k;
                count += int(markers[k] != 0);
            }
            for (int p = 0; p < count; ++p) {
                const int k = marked[p];
                patches[p] = {start + zoom * k, tiles[markers[k] == HalfTransparentOutline], zoom};
            }
            // Only the squares at the two ends can be cut by the part's edges.
            if (count > 0 && patches[0].to < 0)
                patches[0] = {0, patches[0].from - patches[0].to, patches[0].count + patches[0].to};
            if (count > 0 && patches[count - 1].to + patches[count - 1].count > width)
                patches[count - 1].count = width - patches[count - 1].to;

            const int top = zoom * j - view.scroll.y();
            const int firstLine = std::max(top, part.top());
            const int lastLine = std::min(top + zoom - 1, part.bottom());
            QRgb *first = surface.line(firstLine) + part.left();
            if (n == 1) {
                std::fill_n(first, width, own[0]);
            } else {
                std::fill_n(first, start + zoom, own[0]);
                spread<Zoom>(own + 1, n - 2, zoom, first + start + zoom);
                const int last = start + zoom * (n - 1);
                std::fill_n(first + last, width - last, own[n - 1]);
            }
            // The rows below are copies of the first, the gradients' rows laid over each.
            for (int y = firstLine; y <= lastLine; ++y) {
                QRgb *line = surface.line(y) + part.left();
                if (y != firstLine)
                    std::memcpy(line, first, std::size_t(width) * sizeof(QRgb));
                const qsizetype tileRow = (y - top) * tileStride;
                for (int p = 0; p < count; ++p)
                    copyRun<Zoom>(line + patches[p].to, patches[p].from + tileRow, patches[p].count);
            }
        }
    });
}

} // namespace Revadov::core
