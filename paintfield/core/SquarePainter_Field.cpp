// The field's drawing: any part of it as a full repaint would leave it, the
// squares' looks worked out a grid row at a time and each screen pixel
// written once.
#include "paintfield/core/SquarePainter.h"

#include "paintfield/core/RowLooks.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace Revadov::core {

namespace {

using namespace rowlooks;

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
template<int Zoom> void spread(const QRgb *__restrict colours, int count, int zoom, QRgb *__restrict to)
{
    int k = 0;
    // A wider square is a run of whole vectors of one colour anyway.
    if constexpr (Zoom > 0 && Zoom < 8) {
        for (; k + 4 <= count; k += 4, colours += 4, to += 4 * Zoom)
            for (int q = 0; q < 4 * Zoom; ++q)
                to[q] = colours[q / Zoom];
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
    // A band of rows' looks; the reach a row before it, of the row above.
    m_own.resize(std::size_t(BandRows * n));
    m_reach.resize(std::size_t((BandRows + 1) * n));
    m_row.resize(std::size_t(view.zoom * cells.columns));
    QRgb *row = m_row.data();
    const QRgb *shown = row + (part.left() - cells.left);
    const std::size_t shownBytes = std::size_t(part.width()) * sizeof(QRgb);
    // Grid row j's looks from the column left of the part's first on, and the
    // reach of the row above: cached, or a band at a time with the reach of
    // the band's row above kept in row 0.
    struct Rows
    {
        const QRgb *own, *above, *reach;
        RowMarks marks;
    };
    const bool cache = caches(grid, cells.firstColumn - 1, n, cells.firstRow - 1, cells.lastRow);
    const CachedLooks &looks = cache ? cachedLooks(grid, view, Kept::OwnAndReach) : m_cached;
    if (cache)
        cacheRows<Kept::OwnAndReach>(grid, view, cells.firstRow - 1, cells.lastRow, cells.firstColumn - 1, n);
    const auto cachedRow = [&](int j) {
        const RowMarks marks = cachedMarks(j, cells.firstColumn - 1, n);
        const qsizetype at = looks.at(j) + cells.firstColumn;
        return Rows{looks.own.data() + at, looks.reach.data() + looks.at(j - 1) + cells.firstColumn,
                    looks.reach.data() + at, marks};
    };
    RowMarks marks[BandRows];
    int band = cells.firstRow;
    int rows = 0;
    if (!cache)
        // The reach of the row above the part's first, in the band's row 0.
        rowLooks<Kept::OwnAndReach>(grid, cells.firstRow - 1, 1, cells.firstColumn - 1, n, view.timeOfDay, 0,
                                    m_own.data(), m_reach.data(), n, marks);
    const auto partRow = [&](int j) {
        if (j == band + rows) {
            // The last band's last reach is the next band's row above.
            if (rows > 0)
                std::copy_n(m_reach.data() + rows * n, n, m_reach.data());
            band = j;
            rows = bandFrom(grid, band, cells.lastRow);
            rowLooks<Kept::OwnAndReach>(grid, band, rows, cells.firstColumn - 1, n, view.timeOfDay, 0, m_own.data(),
                                        m_reach.data() + n, n, marks);
        }
        const int r = j - band;
        return Rows{m_own.data() + r * n, m_reach.data() + r * n, m_reach.data() + (r + 1) * n, marks[r]};
    };

    atZoom<1, 2, 3>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        // At zoom 1 no square is cut by the part's edges, and a row whose squares
        // within the grid all draw themselves is their colours (as every row
        // by day): only the squares beyond the grid show reach.
        const int inGrid = std::clamp(grid.width() - cells.firstColumn, 0, n - 1);
        for (int j = cells.firstRow; j <= cells.lastRow; ++j) {
            const auto [own, above, reach, mark] = cache ? cachedRow(j) : partRow(j);
            const int top = zoom * j - view.scroll.y();
            const int firstLine = std::max(top, part.top());
            const int lastLine = std::min(top + zoom - 1, part.bottom());
            if (firstLine == top) {
                // The top row: a square that draws nothing shows the reach of the
                // square above it, else of its left and its upper-left neighbour.
                QRgb *into = Zoom == 1 ? surface.line(top) + part.left() : row;
                int k = 1;
                if (Zoom == 1 && !mark.blank && j < grid.height()) {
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
        }
    });
}

bool SquarePainter::caches(const PixelGrid &grid, int firstColumn, int columns, int firstRow, int lastRow)
{
    // From as many squares as a band of one block holds: a square or a stroke
    // drawn alone then never works out whole blocks.
    return firstColumn >= -1 && firstColumn + columns <= grid.width() + 1 && firstRow >= -1 && lastRow <= grid.height()
        && columns * (lastRow - firstRow + 1) >= BandRows * CachedLooks::BlockColumns;
}

template<Kept Form>
void SquarePainter::cacheRows(const PixelGrid &grid, const FieldView &view, int firstRow, int lastRow, int first,
                              int count)
{
    CachedLooks &looks = m_cached;
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, grid.height() - 1);
    const int stride = looks.width + 2;
    const int blocks = looks.blocks();
    // The blocks of the squares asked for, counted from column −1.
    const int firstBlock = (first + 1) / CachedLooks::BlockColumns;
    const int lastBlock = (first + count) / CachedLooks::BlockColumns;
    for (int band = firstRow / BandRows; band <= lastRow / BandRows; ++band) {
        const int top = band * BandRows;
        const int rows = std::min(BandRows, grid.height() - top);
        for (int block = firstBlock; block <= lastBlock; ++block) {
            const std::size_t done = std::size_t(band) * std::size_t(blocks) + std::size_t(block);
            if (looks.done[done])
                continue;
            const int from = block * CachedLooks::BlockColumns;
            const int columns = std::min(CachedLooks::BlockColumns, stride - from);
            QRgb *own = looks.own.data() + looks.at(top) + from;
            QRgb *reach = Form == Kept::OwnAndReach ? looks.reach.data() + looks.at(top) + from : nullptr;
            RowMarks marks[BandRows];
            if (rows == BandRows)
                rowLooks<Form>(grid, top, rows, from - 1, columns, view.timeOfDay, looks.nothing, own, reach, stride,
                               marks);
            else
                for (int r = 0; r < rows; ++r)
                    rowLooks<Form>(grid, top + r, 1, from - 1, columns, view.timeOfDay, looks.nothing, own + r * stride,
                                   reach ? reach + r * stride : nullptr, stride, marks + r);
            for (int r = 0; r < rows; ++r)
                looks.marks[std::size_t(top + r) * std::size_t(blocks) + std::size_t(block)] = marks[r];
            looks.done[done] = true;
        }
    }
}

RowMarks SquarePainter::cachedMarks(int j, int first, int count) const
{
    const CachedLooks &looks = m_cached;
    if (j < 0 || j >= looks.height)
        return {0, true};
    const std::size_t blocks = std::size_t(looks.blocks());
    const RowMarks *marks = looks.marks.data() + std::size_t(j) * blocks;
    RowMarks held{0, false};
    for (int block = (first + 1) / CachedLooks::BlockColumns; block <= (first + count) / CachedLooks::BlockColumns;
         ++block)
        held = {held.markers | marks[block].markers, held.blank || marks[block].blank};
    return held;
}

const SquarePainter::CachedLooks &SquarePainter::cachedLooks(const PixelGrid &grid, const FieldView &view, Kept form)
{
    CachedLooks &looks = m_cached;
    const QRgb nothing = form == Kept::Own ? view.background : 0;
    // The stamp tells the grid's sizes too: a grid takes other sizes only by a write.
    if (looks.stamp != grid.stamp() || looks.timeOfDay != view.timeOfDay || looks.nothing != nothing
        || looks.form != form) {
        looks.stamp = grid.stamp();
        looks.timeOfDay = view.timeOfDay;
        looks.nothing = nothing;
        looks.form = form;
        looks.width = grid.width();
        looks.height = grid.height();
        // The rows above and below the grid draw nothing, as the columns beside
        // it; the rest is written as the blocks are worked out.
        const std::size_t size = std::size_t(looks.at(grid.height() + 1));
        const int stride = grid.width() + 2;
        looks.own.resize(size);
        looks.reach.resize(form == Kept::OwnAndReach ? size : 0);
        for (int j : {-1, grid.height()}) {
            std::fill_n(looks.own.begin() + looks.at(j), stride, nothing);
            if (form == Kept::OwnAndReach)
                std::fill_n(looks.reach.begin() + looks.at(j), stride, 0);
        }
        const std::size_t blocks = std::size_t(looks.blocks());
        looks.marks.assign(std::size_t(grid.height()) * blocks, RowMarks{0, true});
        looks.done.assign(std::size_t((grid.height() + BandRows - 1) / BandRows) * blocks, false);
    }
    return looks;
}

void SquarePainter::drawGradients(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view,
                                  const QRect &part)
{
    const PartCells cells(part, view);
    const int n = cells.columns;
    const int width = part.width();
    const int start = cells.left - part.left(); // where the first square starts, on or before the part's left
    m_own.resize(std::size_t(BandRows * n));
    m_patches.resize(std::size_t(n));
    m_marked.resize(std::size_t(n));
    Patch *patches = m_patches.data();
    int *marked = m_marked.data();
    // The tiles' first rows and their stride, taken once for the whole pass.
    const QImage &transparentTile = marker(Look::TransparentMarker, view.zoom);
    const QImage &halfTile = marker(Look::HalfTransparentMarker, view.zoom);
    const QRgb *tiles[2] = {reinterpret_cast<const QRgb *>(transparentTile.constBits()),
                            reinterpret_cast<const QRgb *>(halfTile.constBits())};
    const qsizetype tileStride = transparentTile.bytesPerLine() / qsizetype(sizeof(QRgb));

    const bool cache = caches(grid, cells.firstColumn, n, cells.firstRow, cells.lastRow);
    const CachedLooks &looks = cache ? cachedLooks(grid, view, Kept::Own) : m_cached;
    if (cache)
        cacheRows<Kept::Own>(grid, view, cells.firstRow, cells.lastRow, cells.firstColumn, n);
    // Grid row j's looks of the part's squares, and whether they hold a marker.
    const auto cachedRow = [&](int j) {
        const RowMarks marks = cachedMarks(j, cells.firstColumn, n);
        return std::pair<const QRgb *, QRgb>(looks.own.data() + looks.at(j) + 1 + cells.firstColumn, marks.markers);
    };
    RowMarks marks[BandRows];
    int band = cells.firstRow;
    int rows = 0;
    const auto partRow = [&](int j) {
        if (j == band + rows) {
            band = j;
            rows = bandFrom(grid, band, cells.lastRow);
            rowLooks<Kept::Own>(grid, band, rows, cells.firstColumn, n, view.timeOfDay, view.background, m_own.data(),
                                nullptr, n, marks);
        }
        const int r = j - band; // the row's place in its band
        return std::pair<const QRgb *, QRgb>(m_own.data() + r * n, marks[r].markers);
    };

    atZoom<5, 10, 20>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        for (int j = cells.firstRow; j <= cells.lastRow; ++j) {
            const auto [own, anyMarker] = cache ? cachedRow(j) : partRow(j);
            // The gradient squares, gathered without a branch where there are
            // any: markers and colours alternate at random.
            int count = 0;
            for (int k = 0; anyMarker && k < n; ++k) {
                marked[count] = k;
                count += int(isTileMark(own[k]));
            }
            for (int p = 0; p < count; ++p) {
                const int k = marked[p];
                patches[p] = {start + zoom * k, tiles[own[k] == tileMark(HalfTransparentOutline)], zoom};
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
