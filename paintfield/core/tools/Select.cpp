// "Selektieren": a drag selects a block of whole pixels; a drag inside the
// selection lifts its pixels and moves them, floating over the field until
// they are set down. A click without a drag drops the selection.
#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/ToolTable.h"

#include <algorithm>

namespace Revadov::core {

namespace {

QPoint clampedTo(const PixelGrid &grid, QPoint cell)
{
    return {std::clamp(cell.x(), 0, grid.width() - 1), std::clamp(cell.y(), 0, grid.height() - 1)};
}

class SelectGesture final : public Gesture
{
public:
    GestureEffect press(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        m_mode = Mode::None;
        m_moved = false;
        if (!at.paints())
            return effect;
        const Selection current = at.selection ? *at.selection : Selection{};
        if (current.contains(at.cell)) {
            m_mode = Mode::Moving;
            m_from = at.cell;
            m_base = current;
            return effect;
        }
        // Anywhere else the floating pixels are set down and a new block begins.
        if (current.floating)
            effect.settled = current;
        if (!grid.contains(at.cell.x(), at.cell.y())) {
            effect.selection = Selection{};
            return effect;
        }
        m_mode = Mode::Selecting;
        m_from = at.cell;
        effect.selection = Selection{QRect(at.cell, QSize(1, 1)), std::nullopt};
        return effect;
    }

    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override
    {
        GestureEffect effect;
        if (!at.paints())
            return effect;
        if (m_mode == Mode::Selecting) {
            const QPoint corner = clampedTo(grid, at.cell);
            m_moved = m_moved || corner != m_from;
            effect.selection = Selection{blockBetween(m_from, corner), std::nullopt};
        } else if (m_mode == Mode::Moving) {
            const QPoint offset = at.cell - m_from;
            m_moved = m_moved || offset != QPoint(0, 0);
            if (m_moved)
                effect.selection = movedBy(m_base, offset, grid);
        }
        return effect;
    }

    GestureEffect release(const PixelGrid &, const GesturePoint &) override
    {
        GestureEffect effect;
        // A click: a new block of one pixel, or a resting selection clicked in, goes.
        if (!m_moved && (m_mode == Mode::Selecting || (m_mode == Mode::Moving && !m_base.floating)))
            effect.selection = Selection{};
        m_mode = Mode::None;
        m_base = {};
        return effect;
    }

    void interrupt() override
    {
        m_mode = Mode::None;
        m_base = {};
    }

private:
    enum class Mode { None, Selecting, Moving };
    Mode m_mode = Mode::None;
    QPoint m_from; // where the block began, or where the move took hold
    bool m_moved = false;
    Selection m_base; // the selection a move started from
};

} // namespace

std::unique_ptr<Gesture> selectTool() { return std::make_unique<SelectGesture>(); }

} // namespace Revadov::core
