// "Rechteck": a band shows the block while it is dragged; the release fills it.
#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class RectangleGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &, const GesturePoint &) override { return {}; }

    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override
    {
        // Off the grid the band stays where the pointer last was on it.
        if (!at.paints() || !at.start || !grid.contains(at.cell.x(), at.cell.y()))
            return {};
        GestureEffect effect;
        effect.overlay = Overlay{blockBetween(*at.start, at.cell), {}};
        return effect;
    }

    GestureEffect release(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        effect.overlay = Overlay{}; // the band goes, whatever the release does
        if (!at.paints() || !at.start || !grid.contains(at.cell.x(), at.cell.y()))
            return effect;
        const QRect block = blockBetween(*at.start, at.cell);
        for (int x = block.left(); x <= block.right(); ++x)
            for (int y = block.top(); y <= block.bottom(); ++y)
                effect.writes.push_back({x, y, at.value});
        return effect;
    }
};

} // namespace

std::unique_ptr<Gesture> rectangleTool() { return std::make_unique<RectangleGesture>(); }

} // namespace Revadov::core
