// "Frei zeichnen": paints the pixels the pointer passes over while a button is held.
#include "paintfield/core/Line.h"
#include "paintfield/core/ToolTable.h"

#include <utility>

namespace Revadov::core {

namespace {

class FreehandGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &grid, const GesturePoint &at) override
    {
        m_last = at.cell;
        GestureEffect effect;
        if (at.paints() && grid.contains(at.cell.x(), at.cell.y()))
            effect.writes.push_back({at.cell.x(), at.cell.y(), at.value});
        return effect;
    }

    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        if (!at.paints())
            return effect;
        // Consecutive pointer positions are joined by a line, so that a fast
        // stroke has no gaps; only the part of it on the grid is painted, so
        // that a stroke that leaves the grid and comes back in elsewhere
        // paints where the pointer went and nothing between. The pixel painted
        // last is not painted again.
        auto paint = [&](int x, int y) {
            if (grid.contains(x, y))
                effect.writes.push_back({x, y, at.value});
        };
        if (m_last) {
            bool first = true;
            bresenham(m_last->x(), m_last->y(), at.cell.x(), at.cell.y(), [&](int x, int y) {
                if (!std::exchange(first, false))
                    paint(x, y);
            });
        } else {
            paint(at.cell.x(), at.cell.y());
        }
        m_last = at.cell;
        return effect;
    }

    GestureEffect release(const PixelGrid &, const GesturePoint &) override
    {
        m_last.reset();
        return {};
    }

    void interrupt() override { m_last.reset(); }

private:
    std::optional<QPoint> m_last; // where the pointer was at the stroke's last event
};

} // namespace

std::unique_ptr<Gesture> freehandTool() { return std::make_unique<FreehandGesture>(); }

} // namespace Revadov::core
