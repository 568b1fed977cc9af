// What a tool is: a gesture (press, moves, release) on one field's grid that
// says which pixels to write and what to show over the field meanwhile. The
// field turns mouse events into gesture points and carries the effects out.
#pragma once

#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/Selection.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

namespace Revadov::core {

// The pointer as a tool sees it.
struct GesturePoint
{
    // The grid pixel under the pointer, by whole squares; it may lie outside
    // the grid while a drag goes beyond it.
    QPoint cell;
    // Where this gesture's press hit the grid; none when it was pressed
    // outside the grid, or that pixel no longer lies on it.
    std::optional<QPoint> start;
    // The mouse button that acts, 0 left or 1 right; -1 for any other, for
    // several at once, or none.
    int side = -1;
    qint32 value = 0; // what the side paints with
    bool shift = false;
    const Selection *selection = nullptr; // the field's, as it stands

    bool paints() const { return side >= 0; }
};

// What is only shown, over the field's pixels and never in them: when it is
// gone, the field's own pixels show again.
struct Overlay
{
    // A block of cells outlined in grey on its outermost screen pixels.
    std::optional<QRect> band;
    // Cells shown with values of their own.
    std::vector<Cell> cells;

    bool empty() const { return !band && cells.empty(); }
    friend bool operator==(const Overlay &, const Overlay &) = default;
};

// Cells all of one value that all take another, a column's run at a time, in
// column order, each cell once and on the grid: a fill's region, written at once.
struct RunWrite
{
    std::vector<ColumnRun> runs;
    qint32 value = 0;
};

struct GestureEffect
{
    std::vector<Cell> writes; // in order; cells outside the grid are left out
    std::optional<RunWrite> runs; // written after writes
    std::optional<Overlay> overlay; // what to show from now on; none keeps what is shown
    std::optional<qint32> picked; // the value the pointer's side takes
    // Floating pixels to be set down, before the selection changes.
    std::optional<Selection> settled;
    std::optional<Selection> selection; // the field's selection from now on
};

class Gesture
{
public:
    virtual ~Gesture() = default;
    virtual GestureEffect press(const PixelGrid &grid, const GesturePoint &at) = 0;
    // Every move over the field, with buttons held or not.
    virtual GestureEffect move(const PixelGrid &grid, const GesturePoint &at) = 0;
    virtual GestureEffect release(const PixelGrid &grid, const GesturePoint &at) = 0;
    // What follows is a gesture of its own, even with the button still held.
    virtual void interrupt() {}
};

// A gesture from its press on the grid to its release on it, as the line and
// the rectangle are: what it would paint is shown meanwhile, the release paints it.
class DragGesture : public Gesture
{
public:
    GestureEffect press(const PixelGrid &grid, const GesturePoint &at) override;
    GestureEffect move(const PixelGrid &grid, const GesturePoint &at) override;
    GestureEffect release(const PixelGrid &grid, const GesturePoint &at) override;

protected:
    // From at.start to at.cell, both on the grid.
    virtual std::vector<Cell> cells(const GesturePoint &at) const = 0;
    virtual Overlay preview(const GesturePoint &at) const = 0;
};

} // namespace Revadov::core
