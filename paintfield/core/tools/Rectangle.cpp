// "Rechteck": a band shows the block while it is dragged; the release fills it.
#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class RectangleGesture final : public DragGesture
{
protected:
    std::vector<Cell> cells(const GesturePoint &at) const override
    {
        return filled(blockBetween(*at.start, at.cell), at.value);
    }
    Overlay preview(const GesturePoint &at) const override { return {blockBetween(*at.start, at.cell), {}}; }
};

} // namespace

std::unique_ptr<Gesture> rectangleTool() { return std::make_unique<RectangleGesture>(); }

} // namespace Revadov::core
