// "Füllen": the region of pixels of the clicked pixel's value takes the
// button's value; with Shift, every pixel of that value in the field.
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

// The 4-connected region of cells holding the start's value, a column run at
// a time: each run seeds one cell of every run beside it. The writes come in
// column order, each pixel once.
std::vector<Cell> region(const PixelGrid &grid, QPoint start, qint32 value)
{
    const qint32 target = grid[start.x()][start.y()];
    const int height = grid.height();
    std::vector<quint8> inRegion(std::size_t(grid.width()) * std::size_t(height), 0);
    auto marked = [&](int x, int y) -> quint8 & {
        return inRegion[std::size_t(x) * std::size_t(height) + std::size_t(y)];
    };
    std::vector<QPoint> pending{start};
    while (!pending.empty()) {
        const QPoint at = pending.back();
        pending.pop_back();
        if (marked(at.x(), at.y()))
            continue;
        const auto column = grid[at.x()];
        int top = at.y();
        while (top > 0 && column[std::size_t(top - 1)] == target)
            --top;
        int bottom = at.y();
        while (bottom + 1 < height && column[std::size_t(bottom + 1)] == target)
            ++bottom;
        for (int y = top; y <= bottom; ++y)
            marked(at.x(), y) = 1;
        for (const int x : {at.x() - 1, at.x() + 1}) {
            if (x < 0 || x >= grid.width())
                continue;
            const auto beside = grid[x];
            // One seed for each run of the value beside this one.
            for (int y = top; y <= bottom; ++y)
                if (beside[std::size_t(y)] == target && !marked(x, y)
                    && (y == top || beside[std::size_t(y - 1)] != target))
                    pending.push_back({x, y});
        }
    }
    std::vector<Cell> writes;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < height; ++y)
            if (marked(x, y))
                writes.push_back({x, y, value});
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
        effect.writes = at.shift ? everywhere(grid, target, at.value) : region(grid, at.cell, at.value);
        return effect;
    }
    GestureEffect move(const PixelGrid &, const GesturePoint &) override { return {}; }
    GestureEffect release(const PixelGrid &, const GesturePoint &) override { return {}; }
};

} // namespace

std::unique_ptr<Gesture> fillTool() { return std::make_unique<FillGesture>(); }

} // namespace Revadov::core
