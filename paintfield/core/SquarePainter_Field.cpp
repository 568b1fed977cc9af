// The field's drawing: any part of it as a full repaint would leave it, the
// squares' looks worked out a grid row at a time and each screen pixel
// written once.
#include "paintfield/core/SquarePainter.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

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

// What a row of looks holds: whether it holds a marker (with the reach kept,
// the outline colours or-ed), and whether a square within the grid draws
// nothing (only with the reach kept).
struct RowMarks
{
    QRgb markers;
    bool blank;
};

// Grid rows whose looks are worked out in one pass over the columns: the
// values of a column's rows lie side by side, so the compiler reads them in
// one and turns them into rows.
constexpr int BandRows = 4;

// The two ways a row's looks are kept. For outlines, each square's own colour
// (0 for nothing) and its outline colour (0 unless a marker), whose reach
// shows in its neighbours. For gradients only its own colour (the background
// for nothing), a marker's outline colour without its alpha standing for its
// tile: the tile covers the square, and every drawn colour is opaque.
enum class Kept { OwnAndReach, Own };

constexpr bool isTileMark(QRgb own) { return own < 0x01000000u; }
constexpr QRgb tileMark(QRgb outline) { return outline & 0x00FFFFFFu; }

using DayTime = std::integral_constant<qint8, Day>;

// A square's own colour and, for the row's marks, its outline colour (kept
// with the reach) or a non-zero mask for a marker. Always inlined: the loops
// below run it in vectors.
template<Kept Form, class Time> Q_ALWAYS_INLINE std::pair<QRgb, QRgb> squareLook(qint32 value, Time time, QRgb nothing)
{
    const QRgb colour = lookOf(value, qint8(time)).colour; // 0 for nothing
    // The markers are the two special values at every time of day.
    const QRgb special = 0u - quint32(isSpecial(value));
    if constexpr (Form == Kept::OwnAndReach)
        return {colour, colour & special};
    // By day every value shows a colour or a marker.
    const QRgb shown = std::is_same_v<Time, DayTime> ? colour : orElse(colour, nothing);
    return {shown & ~(special & 0xFF000000u), special};
}

// Square k's look into its row.
template<Kept Form>
Q_ALWAYS_INLINE void gather(std::pair<QRgb, QRgb> look, QRgb *own, QRgb *reach, int k, QRgb &markers, QRgb &blank)
{
    own[k] = look.first;
    markers |= look.second;
    if constexpr (Form == Kept::OwnAndReach) {
        reach[k] = look.second;
        blank |= QRgb(look.first == 0);
    }
}

// The looks of count squares of one row, or of a band of rows, from values
// on, the next column step values on, and what each row holds. Restricted
// pointers: the rows never overlap, and the loops run in vectors. The reach
// rows are null unless kept.
template<Kept Form, class Time>
void rowOfLooks(const qint32 *__restrict values, qsizetype step, int count, Time time, QRgb nothing,
                QRgb *__restrict own, QRgb *__restrict reach, RowMarks *marks)
{
    QRgb markers = 0, blank = 0;
    for (int k = 0; k < count; ++k)
        gather<Form>(squareLook<Form>(values[k * step], time, nothing), own, reach, k, markers, blank);
    marks[0] = {markers, blank != 0};
}

template<Kept Form, class Time>
void bandOfLooks(const qint32 *__restrict values, qsizetype step, int count, Time time, QRgb nothing,
                 QRgb *__restrict own0, QRgb *__restrict own1, QRgb *__restrict own2, QRgb *__restrict own3,
                 QRgb *__restrict reach0, QRgb *__restrict reach1, QRgb *__restrict reach2, QRgb *__restrict reach3,
                 RowMarks *marks)
{
    static_assert(BandRows == 4);
    QRgb markers[BandRows] = {}, blank[BandRows] = {};
    for (int k = 0; k < count; ++k) {
        const qint32 *at = values + k * step;
        gather<Form>(squareLook<Form>(at[0], time, nothing), own0, reach0, k, markers[0], blank[0]);
        gather<Form>(squareLook<Form>(at[1], time, nothing), own1, reach1, k, markers[1], blank[1]);
        gather<Form>(squareLook<Form>(at[2], time, nothing), own2, reach2, k, markers[2], blank[2]);
        gather<Form>(squareLook<Form>(at[3], time, nothing), own3, reach3, k, markers[3], blank[3]);
    }
    for (int r = 0; r < BandRows; ++r)
        marks[r] = {markers[r], blank[r] != 0};
}

// The looks of rows grid rows from row on (BandRows of them only where all lie
// in the grid), of squares first … first + columns − 1, into own and (kept
// for outlines) reach with stride between rows: nothing and 0 outside the grid.
template<Kept Form>
void rowLooks(const PixelGrid &grid, int row, int rows, int first, int columns, qint8 timeOfDay, QRgb nothing,
              QRgb *own, QRgb *reach, qsizetype stride, RowMarks *marks)
{
    const int from = std::max(first, 0);
    const int to = std::min(first + columns, grid.width());
    const auto fillRow = [&](QRgb *ownRow, QRgb *reachRow, int at, int count) {
        std::fill_n(ownRow + at, count, nothing);
        if constexpr (Form == Kept::OwnAndReach)
            std::fill_n(reachRow + at, count, 0);
    };
    for (int r = 0; r < rows; ++r) {
        QRgb *ownRow = own + r * stride;
        QRgb *reachRow = Form == Kept::OwnAndReach ? reach + r * stride : nullptr;
        if (row + r < 0 || row + r >= grid.height() || to <= from) {
            fillRow(ownRow, reachRow, 0, columns);
            marks[r] = {0, true};
            continue;
        }
        // Outside the grid on either side.
        fillRow(ownRow, reachRow, 0, from - first);
        fillRow(ownRow, reachRow, to - first, first + columns - to);
    }
    if (row < 0 || row + rows > grid.height() || to <= from)
        return; // a single row outside the grid
    const qsizetype step = grid.height();
    const qint32 *values = grid.columnMajor().data() + from * step + row;
    // Row r's squares from the grid's first column in the part on.
    const auto ownAt = [&](int r) { return own + (from - first) + r * stride; };
    const auto reachAt = [&](int r) {
        return Form == Kept::OwnAndReach ? reach + (from - first) + r * stride : nullptr;
    };
    const auto looks = [&](auto time) {
        if (rows == BandRows)
            bandOfLooks<Form>(values, step, to - from, time, nothing, ownAt(0), ownAt(1), ownAt(2), ownAt(3),
                              reachAt(0), reachAt(1), reachAt(2), reachAt(3), marks);
        else
            rowOfLooks<Form>(values, step, to - from, time, nothing, ownAt(0), reachAt(0), marks);
    };
    // By day the time is a constant the shading and the loop fold away.
    if (timeOfDay == Day)
        looks(DayTime{});
    else
        looks(timeOfDay);
}

// How many rows from row on go into one pass: a band where it lies in the grid
// and in the part, else one.
int bandFrom(const PixelGrid &grid, int row, int lastRow)
{
    return row >= 0 && row + BandRows <= std::min(grid.height(), lastRow + 1) ? BandRows : 1;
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
    RowMarks marks[BandRows];

    atZoom<1, 2, 3>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        // The reach of the row above the part's first, in the band's row 0.
        rowLooks<Kept::OwnAndReach>(grid, cells.firstRow - 1, 1, cells.firstColumn - 1, n, view.timeOfDay, 0,
                                    m_own.data(), m_reach.data(), n, marks);
        // At zoom 1 no square is cut by the part's edges, and a row whose squares
        // within the grid all draw themselves is their colours (as every row
        // by day): only the squares beyond the grid show reach.
        const int inGrid = std::clamp(grid.width() - cells.firstColumn, 0, n - 1);
        for (int band = cells.firstRow; band <= cells.lastRow;) {
            const int rows = bandFrom(grid, band, cells.lastRow);
            rowLooks<Kept::OwnAndReach>(grid, band, rows, cells.firstColumn - 1, n, view.timeOfDay, 0, m_own.data(),
                                        m_reach.data() + n, n, marks);
            for (int r = 0; r < rows; ++r) {
                const int j = band + r;
                const QRgb *own = m_own.data() + r * n;
                const QRgb *above = m_reach.data() + r * n;
                const QRgb *reach = above + n;
                const int top = zoom * j - view.scroll.y();
                const int firstLine = std::max(top, part.top());
                const int lastLine = std::min(top + zoom - 1, part.bottom());
                if (firstLine == top) {
                    // The top row: a square that draws nothing shows the reach of the
                    // square above it, else of its left and its upper-left neighbour.
                    QRgb *into = Zoom == 1 ? surface.line(top) + part.left() : row;
                    int k = 1;
                    if (Zoom == 1 && !marks[r].blank && j < grid.height()) {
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
            // The band's last reach is the next band's row above.
            std::copy_n(m_reach.data() + rows * n, n, m_reach.data());
            band += rows;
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

    atZoom<5, 10, 20>(view.zoom, [&](auto level) {
        constexpr int Zoom = decltype(level)::value;
        const int zoom = Zoom > 0 ? Zoom : view.zoom;
        RowMarks marks[BandRows];
        int band = cells.firstRow;
        int rows = 0;
        for (int j = cells.firstRow; j <= cells.lastRow; ++j) {
            if (j == band + rows) {
                band = j;
                rows = bandFrom(grid, band, cells.lastRow);
                rowLooks<Kept::Own>(grid, band, rows, cells.firstColumn, n, view.timeOfDay, view.background,
                                    m_own.data(), nullptr, n, marks);
            }
            const int r = j - band; // the row's place in its band
            const QRgb *own = m_own.data() + r * n;
            const QRgb anyMarker = marks[r].markers;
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
