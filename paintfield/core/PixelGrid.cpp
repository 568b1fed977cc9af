/*
 * Stores a grid as one vector, column after column, so cell (x, y) sits at x * m_height + y and a
 * column is one contiguous stretch that can be copied, filled or reversed at once. Whole-grid and
 * area operations work directly on that storage, while the free functions build, merge or measure
 * lists of cells and runs without writing to a grid. Methods that write also advance m_writes,
 * which together with the identity number makes up the stamp, so results worked out under an
 * earlier stamp are seen to be out of date.
 */
#include "paintfield/core/PixelGrid.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>

namespace Revadov::core {

// Relaxed order is enough because only the uniqueness of the number matters, not the order of
// other memory accesses. fetch_add returns the old count, so the first number handed out is 1.
quint64 GridIdentity::next()
{
    // Grids are copied on other threads too (the recovery copy).
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The pixel vector is sized from the clamped members, which works because m_width and m_height are
// declared before m_pixels.
PixelGrid::PixelGrid(int width, int height, qint32 value)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), value)
{}

void PixelGrid::resize(int width, int height, qint32 grown)
{
    // Clamped before the comparison, so asking a 1 × 1 grid for 0 × 0 changes nothing and leaves
    // its stamp alone.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height)
        return;
    // A new height moves the start of every column but the first, so a fresh vector is filled:
    // going from height 4 to 6, column 1 moves from offset 4 to 6.
    std::vector<qint32> pixels(std::size_t(width) * std::size_t(height), grown);
    const int keptColumns = std::min(width, m_width);
    const int keptRows = std::min(height, m_height);
    for (int column = 0; column < keptColumns; ++column) {
        const auto from = m_pixels.begin() + std::ptrdiff_t(column) * m_height;
        std::copy(from, from + keptRows, pixels.begin() + std::ptrdiff_t(column) * height);
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
    ++m_writes;
}

std::vector<Cell> filled(const QRect &block, qint32 value)
{
    std::vector<Cell> cells;
    // An empty QRect can have a negative width or height, which would turn into a huge size
    // without the clamp.
    cells.reserve(std::size_t(std::max(block.width(), 0)) * std::size_t(std::max(block.height(), 0)));
    for (int x = block.left(); x <= block.right(); ++x)
        for (int y = block.top(); y <= block.bottom(); ++y)
            cells.push_back({x, y, value});
    return cells;
}

// There must be at least one run. Column order lets the first and last run give the left and right
// edges, but top and bottom need every run: column 2 rows 5 to 7 and column 3 rows 1 to 4 give
// rows 1 to 7.
QRect boundsOf(const std::vector<ColumnRun> &runs)
{
    int top = runs.front().top, bottom = runs.front().bottom;
    for (const ColumnRun &run : runs) {
        top = std::min(top, run.top);
        bottom = std::max(bottom, run.bottom);
    }
    return QRect(QPoint(runs.front().column, top), QPoint(runs.back().column, bottom));
}

qsizetype cellsIn(const std::vector<ColumnRun> &runs)
{
    qsizetype cells = 0;
    for (const ColumnRun &run : runs)
        cells += run.bottom - run.top + 1;
    return cells;
}

CellChanges merged(CellChanges writes)
{
    auto before = [](const CellChange &a, const CellChange &b) {
        return std::pair(a.column, a.row) < std::pair(b.column, b.row);
    };
    // A fill or a paste writes each pixel once, in order already, and only
    // where it changes: nothing to merge.
    const auto samePixelOrBack = [&](const CellChange &a, const CellChange &b) { return !before(a, b); };
    if (std::adjacent_find(writes.begin(), writes.end(), samePixelOrBack) == writes.end()
        && std::none_of(writes.begin(), writes.end(), [](const CellChange &c) { return c.before == c.after; }))
        return writes;
    // The sort must be stable: writes of one pixel have to stay in the order they were made, or
    // the wrong before and after would survive.
    if (!std::is_sorted(writes.begin(), writes.end(), before))
        std::stable_sort(writes.begin(), writes.end(), before);
    // In place: the writes of one pixel become one change, first before and last after.
    auto kept = writes.begin();
    // Writes 5 to 7 and 7 to 9 of one pixel become 5 to 9; a further 9 to 5 makes it 5 to 5, which
    // the erase_if below drops.
    for (auto write = writes.begin(); write != writes.end(); ++write) {
        if (kept != writes.begin() && std::prev(kept)->column == write->column && std::prev(kept)->row == write->row)
            std::prev(kept)->after = write->after;
        else
            *kept++ = *write;
    }
    writes.erase(kept, writes.end());
    std::erase_if(writes, [](const CellChange &c) { return c.before == c.after; });
    return writes;
}

void PixelGrid::fill(qint32 value)
{
    std::fill(m_pixels.begin(), m_pixels.end(), value);
    ++m_writes;
}

void PixelGrid::fill(const std::vector<ColumnRun> &runs, qint32 value)
{
    for (const ColumnRun &run : runs) {
        assert(contains(run.column, run.top) && contains(run.column, run.bottom));
        qint32 *column = m_pixels.data() + std::size_t(run.column) * std::size_t(m_height);
        std::fill(column + run.top, column + run.bottom + 1, value);
    }
    ++m_writes;
}

// A pixel whose two sides are 5 and 7 takes 5 whatever it holds now; one with 5 on both sides
// keeps its present value. Swapping the two spans applies the change in the opposite direction.
void PixelGrid::setChanged(const QRect &area, std::span<const qint32> values, std::span<const qint32> otherSide)
{
    assert(QRect(0, 0, m_width, m_height).contains(area));
    assert(values.size() == std::size_t(area.width()) * std::size_t(area.height())
           && otherSide.size() == values.size());
    const std::size_t rows = std::size_t(area.height());
    // No separate count of the write is needed, as the non-const operator[] advances m_writes for
    // each column.
    for (int x = area.left(); x <= area.right(); ++x) {
        // Restricted, as the step's values lie outside the grid: the loop then
        // runs in vectors, selecting rather than branching.
        qint32 *__restrict column = (*this)[x].data() + area.top();
        const std::size_t k = std::size_t(x - area.left()) * rows;
        const qint32 *__restrict value = values.data() + k;
        const qint32 *__restrict other = otherSide.data() + k;
        for (std::size_t y = 0; y < rows; ++y)
            column[y] = value[y] != other[y] ? value[y] : column[y];
    }
}

void PixelGrid::mirror(const QRect &area, bool horizontal)
{
    assert(QRect(0, 0, m_width, m_height).contains(area));
    const std::size_t rows = std::size_t(area.height());
    auto column = [&](int x) { return m_pixels.data() + std::size_t(x) * std::size_t(m_height) + area.top(); };
    // With an odd width the two indexes meet on the middle column, which stays in place.
    if (horizontal)
        for (int left = area.left(), right = area.right(); left < right; ++left, --right)
            std::swap_ranges(column(left), column(left) + rows, column(right));
    else
        for (int x = area.left(); x <= area.right(); ++x)
            std::reverse(column(x), column(x) + rows);
    ++m_writes;
}

bool PixelGrid::mirrorsItself(const QRect &area, bool horizontal) const
{
    assert(QRect(0, 0, m_width, m_height).contains(area));
    const std::size_t rows = std::size_t(area.height());
    auto column = [&](int x) { return m_pixels.data() + std::size_t(x) * std::size_t(m_height) + area.top(); };
    if (horizontal) {
        for (int left = area.left(), right = area.right(); left < right; ++left, --right)
            if (!std::equal(column(left), column(left) + rows, column(right)))
                return false;
        return true;
    }
    // Only the upper half is compared with the lower half read upwards: with 5 rows, 0 and 1
    // against 4 and 3, the middle row matching itself.
    for (int x = area.left(); x <= area.right(); ++x)
        if (!std::equal(column(x), column(x) + rows / 2, std::reverse_iterator(column(x) + rows)))
            return false;
    return true;
}

std::vector<qint32> PixelGrid::valuesIn(const QRect &area) const
{
    assert(QRect(0, 0, m_width, m_height).contains(area));
    // Appended column by column: zeroing them first took as long as the copy.
    std::vector<qint32> values;
    values.reserve(std::size_t(area.width()) * std::size_t(area.height()));
    for (int x = area.left(); x <= area.right(); ++x) {
        const qint32 *column = (*this)[x].data() + area.top();
        values.insert(values.end(), column, column + area.height());
    }
    return values;
}

// The vector must already be laid out for the present width and height, which stay as they are.
void PixelGrid::assignColumnMajor(std::vector<qint32> &&pixels)
{
    assert(pixels.size() == m_pixels.size());
    m_pixels = std::move(pixels);
    ++m_writes;
}

} // namespace Revadov::core

namespace Revadov::core {

// Colours come from the grid, not from earlier entries in the list. A pixel 0x50102030 written
// with 0x60FFFFFF gives 0x60102030.
std::vector<Cell> typesOnly(const PixelGrid &grid, std::vector<Cell> writes)
{
    // A cell beyond the grid has no colour to keep; the field leaves it out anyway.
    for (Cell &cell : writes)
        if (grid.contains(cell.column, cell.row))
            cell.value = retyped(grid[cell.column][cell.row], cell.value);
    return writes;
}

} // namespace Revadov::core
