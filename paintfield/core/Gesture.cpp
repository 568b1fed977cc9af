#include "paintfield/core/Gesture.h"

namespace Revadov::core {

namespace {

bool reaches(const PixelGrid &grid, const GesturePoint &at)
{
    return at.paints() && at.start && grid.contains(at.cell.x(), at.cell.y());
}

} // namespace

GestureEffect DragGesture::press(const PixelGrid &, const GesturePoint &) { return {}; }

GestureEffect DragGesture::move(const PixelGrid &grid, const GesturePoint &at)
{
    // Off the grid the preview stays where the pointer last was on it.
    GestureEffect effect;
    if (reaches(grid, at))
        effect.overlay = preview(at);
    return effect;
}

GestureEffect DragGesture::release(const PixelGrid &grid, const GesturePoint &at)
{
    GestureEffect effect;
    effect.overlay = Overlay{}; // the preview goes, whatever the release does
    if (reaches(grid, at))
        effect.writes = cells(at);
    return effect;
}

} // namespace Revadov::core
