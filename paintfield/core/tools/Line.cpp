// "Linie": while it is dragged the line shows itself over the field; the
// release paints it from the press to the release.
#include "paintfield/core/Line.h"
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class LineGesture final : public DragGesture
{
protected:
    std::vector<Cell> cells(const GesturePoint &at) const override
    {
        std::vector<Cell> cells;
        bresenham(at.start->x(), at.start->y(), at.cell.x(), at.cell.y(), [&](int x, int y) {
            cells.push_back({x, y, at.value});
        });
        return cells;
    }
    Overlay preview(const GesturePoint &at) const override { return {std::nullopt, cells(at)}; }
};

} // namespace

std::unique_ptr<Gesture> lineTool() { return std::make_unique<LineGesture>(); }

} // namespace Revadov::core
