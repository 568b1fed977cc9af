// "Rechteck": a band shows the block while it is dragged; the release fills it.
#include "paintfield/core/ToolTable.h"

#include <algorithm>

namespace Revadov::core {

namespace {

// The block with corners a and b, whichever way round (QRect::normalized()
// would shift a block drawn up or left by a cell).
QRect blockBetween(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

class RectangleGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &, const GesturePoint &) override { return {}; }

    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override
    {
        // Off the grid the band stays where the pointer last was on it.
        if (!at.paints() || !at.start || !grid.contains(at.cell.x(), at.cell.y()))
            return {};
        return {{}, Overlay{blockBetween(*at.start, at.cell), {}}, {}};
    }

    GestureEffect release(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect{{}, Overlay{}, {}};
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
