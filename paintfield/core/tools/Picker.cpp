// "Farbpipette": the pressing button takes the value of the pixel under the pointer.
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

namespace {

class PickerGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        if (at.paints() && grid.contains(at.cell.x(), at.cell.y()))
            effect.picked = grid[at.cell.x()][at.cell.y()];
        return effect;
    }
    GestureEffect move(const PixelGrid &, const GesturePoint &) override { return {}; }
    GestureEffect release(const PixelGrid &, const GesturePoint &) override { return {}; }
};

} // namespace

std::unique_ptr<Gesture> pickerTool() { return std::make_unique<PickerGesture>(); }

} // namespace Revadov::core
