// "Füllen": the region of pixels of the clicked pixel's value takes the
// button's value; with Shift, every pixel of that value in the field.
#include "paintfield/core/ToolTable.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <span>

namespace Revadov::core {

namespace {

// Whether column[from, to) all hold target: a chunk at a time, or-ed without
// a branch so that it runs in vectors, and ended at the first chunk of
// another value, so that a tall column costs what its run does.
bool allOf(const qint32 *column, int from, int to, qint32 target)
{
    constexpr int Chunk = 64;
    for (; from < to; from += Chunk) {
        const int end = std::min(to, from + Chunk);
        qint32 differs = 0;
        for (int y = from; y < end; ++y)
            differs |= column[y] ^ target;
        if (differs != 0)
            return false;
    }
    return true;
}

// The 4-connected region of cells holding the start's value, a column run at
// a time: each run seeds one cell of every run beside it. The runs come in
// column order, each pixel once. marks is one byte a cell of the grid, all 0,
// and is left so: it is cleared run by run, so that a small region costs what
// its cells cost, not what the grid's do.
std::vector<ColumnRun> region(const PixelGrid &grid, QPoint start, std::vector<quint8> &marks)
{
    const qint32 target = grid[start.x()][start.y()];
    const int width = grid.width();
    const int height = grid.height();
    const std::span<const qint32> pixels = grid.columnMajor();
    auto marked = [&](int x, int y) -> quint8 & {
        return marks[std::size_t(x) * std::size_t(height) + std::size_t(y)];
    };
    std::vector<ColumnRun> runs;
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        if (marked(at.x(), at.y()))
            continue;
        const qint32 *column = pixels.data() + std::size_t(at.x()) * std::size_t(height);
        // A column all of the value, as in a large even area, is told by one
        // count that runs in vectors; only another is walked cell by cell.
        int top = 0, bottom = height - 1;
        if (!allOf(column, 0, height, target)) {
            top = at.y();
            while (top > 0 && column[top - 1] == target)
                --top;
            bottom = at.y();
            while (bottom + 1 < height && column[bottom + 1] == target)
                ++bottom;
        }
        std::fill(&marked(at.x(), top), &marked(at.x(), bottom) + 1, quint8(1));
        runs.push_back({at.x(), top, bottom});
        for (const int x : {at.x() - 1, at.x() + 1}) {
            if (x < 0 || x >= width)
                continue;
            // A run beside that is marked all along is in the region already.
            if (!std::memchr(&marked(x, top), 0, std::size_t(bottom - top + 1)))
                continue;
            const qint32 *beside = pixels.data() + std::size_t(x) * std::size_t(height);
            if (allOf(beside, top, bottom + 1, target)) {
                // One run beside, part of the region or not yet.
                if (!marked(x, top))
                    pending.push_back({x, top});
                continue;
            }
            // One seed for each run of the value beside this one, unless
            // it is in the region already.
            for (int y = top; y <= bottom; ++y) {
                if (beside[y] != target)
                    continue;
                if (!marked(x, y))
                    pending.push_back({x, y});
                while (y < bottom && beside[y + 1] == target)
                    ++y;
            }
        }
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
        if (!at.shift)
            m_marks.resize(std::size_t(grid.width()) * std::size_t(grid.height()), 0);
        effect.runs = RunWrite{at.shift ? everywhere(grid, target) : region(grid, at.cell, m_marks), at.value};
        return effect;
    }
    GestureEffect move(const PixelGrid &, const GesturePoint &) override { return {}; }
    GestureEffect release(const PixelGrid &, const GesturePoint &) override { return {}; }

private:
    // Kept between fills: clearing a byte a cell of the largest grid would
    // cost more than filling a small region.
    std::vector<quint8> m_marks;
};

} // namespace

std::unique_ptr<Gesture> fillTool() { return std::make_unique<FillGesture>(); }

} // namespace Revadov::core
