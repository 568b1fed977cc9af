// "Linie": the release paints the straight line from the press to the release.
#include "paintfield/core/Line.h"
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class LineGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &, const GesturePoint &) override { return {}; }
    GestureEffect move(const PixelGrid &, const GesturePoint &) override { return {}; }

    GestureEffect release(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        if (!at.paints() || !at.start || !grid.contains(at.cell.x(), at.cell.y()))
            return effect;
        bresenham(at.start->x(), at.start->y(), at.cell.x(), at.cell.y(), [&](int x, int y) {
            effect.writes.push_back({x, y, at.value});
        });
        return effect;
    }
};

} // namespace

std::unique_ptr<Gesture> lineTool() { return std::make_unique<LineGesture>(); }

} // namespace Revadov::core
