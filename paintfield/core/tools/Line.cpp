// "Linie": while it is dragged the line shows itself over the field; the
// release paints it from the press to the release.
#include "paintfield/core/Line.h"
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class LineGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &, const GesturePoint &) override { return {}; }

    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override
    {
        // Off the grid the line stays where the pointer last was on it.
        if (!at.paints() || !at.start || !grid.contains(at.cell.x(), at.cell.y()))
            return {};
        GestureEffect effect;
        effect.overlay = Overlay{std::nullopt, lineCells(at)};
        return effect;
    }

    GestureEffect release(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        effect.overlay = Overlay{}; // the preview goes, whatever the release does
        if (at.paints() && at.start && grid.contains(at.cell.x(), at.cell.y()))
            effect.writes = lineCells(at);
        return effect;
    }

private:
    static std::vector<Cell> lineCells(const GesturePoint &at)
    {
        std::vector<Cell> cells;
        bresenham(at.start->x(), at.start->y(), at.cell.x(), at.cell.y(), [&](int x, int y) {
            cells.push_back({x, y, at.value});
        });
        return cells;
    }
};

} // namespace

std::unique_ptr<Gesture> lineTool() { return std::make_unique<LineGesture>(); }

} // namespace Revadov::core
