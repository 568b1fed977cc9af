// "Füllen": the region of pixels of the clicked pixel's value takes the
// button's value; with Shift, every pixel of that value in the field.
#include "paintfield/core/ToolTable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <span>
#include <utility>

namespace Revadov::core {

namespace {

// As many cells as allOf compares at a time.
constexpr int Chunk = 64;
using Chunkful = std::array<qint32, Chunk>;

// Whether column[from, to) all hold the value that fills target: a chunk at a
// time, compared as bytes in vectors, and ended at the first chunk of another
// value, so that a tall column costs what its run does.
bool allOf(const qint32 *column, int from, int to, const Chunkful &target)
{
    for (; from < to; from += Chunk)
        if (std::memcmp(column + from, target.data(), std::size_t(std::min(to - from, Chunk)) * sizeof(qint32)) != 0)
            return false;
    return true;
}

// Which cells a region search reached: one byte a cell, and one a column for
// a column reached whole, all 0 between searches.
struct Marks
{
    std::vector<quint8> cells;
    std::vector<quint8> columns;
};

// The 4-connected region of cells holding the start's value, a column run at
// a time: each run seeds one cell of every run beside it. The runs come in
// column order, each pixel once. marks are left all 0: they are cleared run by
// run, so that a small region costs what its cells cost, not what the grid's do.
std::vector<ColumnRun> region(const PixelGrid &grid, QPoint start, Marks &marks)
{
    const qint32 target = grid[start.x()][start.y()];
    Chunkful chunk;
    chunk.fill(target);
    const int width = grid.width();
    const int height = grid.height();
    const std::span<const qint32> pixels = grid.columnMajor();
    auto marked = [&](int x, int y) -> quint8 & {
        return marks.cells[std::size_t(x) * std::size_t(height) + std::size_t(y)];
    };
    std::vector<ColumnRun> runs;
    std::vector<QPoint> pending{start};
    auto column = [&](int x) { return pixels.data() + std::size_t(x) * std::size_t(height); };
    // Columns taken whole whose neighbours are still to be looked at.
    std::vector<int> whole;
    // Takes column x whole, and each whole column of the value after it that
    // way (step -1 or 1), as in a large even area: at once, never looked at
    // again, only the last one's far side left to look at. None of them is
    // marked, or it would have been taken whole before.
    auto takeWhole = [&](int x, int step) {
        for (;;) {
            marks.columns[std::size_t(x)] = 1;
            runs.push_back({x, 0, height - 1});
            const int next = x + step;
            if (next < 0 || next >= width || marks.columns[std::size_t(next)] || !allOf(column(next), 0, height, chunk))
                break;
            x = next;
        }
        whole.push_back(x);
    };
    // Seeds a cell of every run of the value beside [top, bottom] of column x
    // that is not in the region yet.
    auto lookBeside = [&](int x, int top, int bottom) {
        for (const int b : {x - 1, x + 1}) {
            // A run beside that is marked all along is in the region already.
            if (b < 0 || b >= width || marks.columns[std::size_t(b)]
                || (marked(b, top) && !std::memchr(&marked(b, top), 0, std::size_t(bottom - top + 1))))
                continue;
            const qint32 *beside = column(b);
            if (allOf(beside, top, bottom + 1, chunk)) {
                if (top == 0 && bottom == height - 1) {
                    takeWhole(b, b - x);
                } else if (!marked(b, top)) {
                    pending.push_back({b, top}); // one run beside, part of the region or not yet
                }
                continue;
            }
            for (int y = top; y <= bottom; ++y) {
                if (beside[y] != target)
                    continue;
                if (!marked(b, y))
                    pending.push_back({b, y});
                while (y < bottom && beside[y + 1] == target)
                    ++y;
            }
        }
    };
    while (!pending.empty() || !whole.empty()) {
        if (!whole.empty()) {
            const int x = whole.back();
            whole.pop_back();
            lookBeside(x, 0, height - 1);
            continue;
        }
        const QPoint at = pending.back();
        pending.pop_back();
        if (marks.columns[std::size_t(at.x())] || marked(at.x(), at.y()))
            continue;
        const qint32 *pixel = column(at.x());
        if (allOf(pixel, 0, height, chunk)) {
            marks.columns[std::size_t(at.x())] = 1;
            runs.push_back({at.x(), 0, height - 1});
            lookBeside(at.x(), 0, height - 1);
            continue;
        }
        int top = at.y();
        while (top > 0 && pixel[top - 1] == target)
            --top;
        int bottom = at.y();
        while (bottom + 1 < height && pixel[bottom + 1] == target)
            ++bottom;
        std::fill(&marked(at.x(), top), &marked(at.x(), bottom) + 1, quint8(1));
        runs.push_back({at.x(), top, bottom});
        lookBeside(at.x(), top, bottom);
    }
    // Into column order by counting the runs of each column, then each
    // column's few runs by their top: sorting them all took as long as the rest.
    int first = width, last = 0;
    for (const ColumnRun &run : runs) {
        first = std::min(first, run.column);
        last = std::max(last, run.column);
    }
    std::vector<std::size_t> next(std::size_t(last - first) + 2, 0);
    for (const ColumnRun &run : runs)
        ++next[std::size_t(run.column - first) + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<ColumnRun> ordered(runs.size());
    for (const ColumnRun &run : runs)
        ordered[next[std::size_t(run.column - first)]++] = run;
    for (auto from = ordered.begin(); from != ordered.end();) {
        const auto to = std::find_if(from, ordered.end(), [&](const ColumnRun &r) { return r.column != from->column; });
        if (to - from > 1)
            std::sort(from, to, [](const ColumnRun &a, const ColumnRun &b) { return a.top < b.top; });
        from = to;
    }
    runs = std::move(ordered);
    for (const ColumnRun &run : runs)
        if (std::exchange(marks.columns[std::size_t(run.column)], quint8(0)) == 0)
            std::fill(&marked(run.column, run.top), &marked(run.column, run.bottom) + 1, quint8(0));
    return runs;
}

std::vector<ColumnRun> everywhere(const PixelGrid &grid, qint32 target)
{
    std::vector<ColumnRun> runs;
    for (int x = 0; x < grid.width(); ++x) {
        const std::span<const qint32> column = grid[x];
        for (int y = 0; y < grid.height(); ++y) {
            if (column[std::size_t(y)] != target)
                continue;
            const int top = y;
            while (y + 1 < grid.height() && column[std::size_t(y) + 1] == target)
                ++y;
            runs.push_back({x, top, y});
        }
    }
    return runs;
}

class FillGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        if (!at.paints() || !grid.contains(at.cell.x(), at.cell.y()))
            return effect;
        const qint32 target = grid[at.cell.x()][at.cell.y()];
        // A region of the button's value already changes nothing.
        if (target == at.value)
            return effect;
        if (!at.shift) {
            m_marks.cells.resize(std::size_t(grid.width()) * std::size_t(grid.height()), 0);
            m_marks.columns.resize(std::size_t(grid.width()), 0);
        }
        effect.runs = RunWrite{at.shift ? everywhere(grid, target) : region(grid, at.cell, m_marks), at.value};
        return effect;
    }
    GestureEffect move(const PixelGrid &, const GesturePoint &) override { return {}; }
    GestureEffect release(const PixelGrid &, const GesturePoint &) override { return {}; }

private:
    // Kept between fills: clearing a byte a cell of the largest grid would
    // cost more than filling a small region.
    Marks m_marks;
};

} // namespace

std::unique_ptr<Gesture> fillTool() { return std::make_unique<FillGesture>(); }

} // namespace Revadov::core
