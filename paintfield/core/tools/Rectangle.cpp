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
        std::vector<Cell> cells;
        const QRect block = blockBetween(*at.start, at.cell);
        for (int x = block.left(); x <= block.right(); ++x)
            for (int y = block.top(); y <= block.bottom(); ++y)
                cells.push_back({x, y, at.value});
        return cells;
    }
    Overlay preview(const GesturePoint &at) const override { return {blockBetween(*at.start, at.cell), {}}; }
};

} // namespace

std::unique_ptr<Gesture> rectangleTool() { return std::make_unique<RectangleGesture>(); }

} // namespace Revadov::core
