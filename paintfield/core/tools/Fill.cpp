// "Füllen": the region of pixels of the clicked pixel's value takes the
// button's value; with Shift, every pixel of that value in the field.
#include "paintfield/core/ToolTable.h"

#include <algorithm>
#include <span>

namespace Revadov::core {

namespace {

// The 4-connected region of cells holding the start's value, a column run at
// a time: each run seeds one cell of every run beside it. The writes come in
// column order, each pixel once. marks is one byte a cell of the grid, all 0,
// and is left so: it is cleared run by run, so that a small region costs what
// its cells cost, not what the grid's do.
std::vector<Cell> region(const PixelGrid &grid, QPoint start, qint32 value, std::vector<quint8> &marks)
{
    const qint32 target = grid[start.x()][start.y()];
    const int height = grid.height();
    const std::span<const qint32> pixels = grid.columnMajor();
    auto marked = [&](int x, int y) -> quint8 & {
        return marks[std::size_t(x) * std::size_t(height) + std::size_t(y)];
    };
    struct Run
    {
        int column, top, bottom;
    };
    std::vector<Run> runs;
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        if (marked(at.x(), at.y()))
            continue;
        const qint32 *column = pixels.data() + std::size_t(at.x()) * std::size_t(height);
        int top = at.y();
        while (top > 0 && column[top - 1] == target)
            --top;
        int bottom = at.y();
        while (bottom + 1 < height && column[bottom + 1] == target)
            ++bottom;
        std::fill(&marked(at.x(), top), &marked(at.x(), bottom) + 1, quint8(1));
        runs.push_back({at.x(), top, bottom});
        for (const int x : {at.x() - 1, at.x() + 1}) {
            if (x < 0 || x >= grid.width())
                continue;
            const qint32 *beside = pixels.data() + std::size_t(x) * std::size_t(height);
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
    std::sort(runs.begin(), runs.end(),
              [](const Run &a, const Run &b) { return std::pair(a.column, a.top) < std::pair(b.column, b.top); });
    std::size_t count = 0;
    for (const Run &run : runs)
        count += std::size_t(run.bottom - run.top + 1);
    std::vector<Cell> writes(count);
    Cell *write = writes.data();
    for (const Run &run : runs) {
        for (int y = run.top; y <= run.bottom; ++y)
            *write++ = {run.column, y, value};
        std::fill(&marked(run.column, run.top), &marked(run.column, run.bottom) + 1, quint8(0));
    }
    return writes;
}

std::vector<Cell> everywhere(const PixelGrid &grid, qint32 target, qint32 value)
{
    std::vector<Cell> writes;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            if (grid[x][y] == target)
                writes.push_back({x, y, value});
    return writes;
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
        effect.writes = at.shift ? everywhere(grid, target, at.value) : region(grid, at.cell, at.value, m_marks);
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
