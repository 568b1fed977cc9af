// A selection on one field's grid: a block of whole pixels, and the pixels
// lifted from it or pasted that float over the field until they are set down.
// While they float the grid is untouched; setting them down is one change.
#pragma once

#include "paintfield/core/PixelGrid.h"

#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>
#include <vector>

namespace Revadov::core {

// Pixels that float over the field.
struct Floating
{
    // Shared by every selection moved from the same: a move shifts at, and
    // never copies a block of millions of pixels.
    std::shared_ptr<const PixelGrid> pixels;
    QPoint at; // the grid cell under their top-left one; they may reach beyond the grid
    // Where they were lifted from, left transparent when they are set down;
    // none for pasted pixels.
    std::optional<QRect> hole;

    QRect block() const { return {at, QSize(pixels->width(), pixels->height())}; }
    // The pixels compared only when they are not the same block.
    friend bool operator==(const Floating &a, const Floating &b)
    {
        return a.at == b.at && a.hole == b.hole && (a.pixels == b.pixels || *a.pixels == *b.pixels);
    }
};

struct Selection
{
    // The selected block of cells; while pixels float, the block they cover.
    std::optional<QRect> area;
    std::optional<Floating> floating;

    bool empty() const { return !area; }
    bool contains(QPoint cell) const { return area && area->contains(cell); }
    friend bool operator==(const Selection &, const Selection &) = default;
};

// The grid's pixels in a block, which must lie on it.
PixelGrid pixelsIn(const PixelGrid &grid, const QRect &block);
// The selection's pixels floating where they lay, their place a hole.
Selection lifted(const Selection &selection, const PixelGrid &grid);
// Pasted pixels floating at a cell.
Selection pasted(PixelGrid pixels, QPoint at);
// The selection moved by whole cells; a block that does not float is lifted first.
Selection movedBy(const Selection &selection, QPoint offset, const PixelGrid &grid);
// What setting the floating pixels down writes: the hole transparent, then
// every floating pixel that lands on the grid. The selection that stays is
// the block they landed on, as far as it lies on the grid.
std::vector<Cell> setDownWrites(const Selection &selection, const PixelGrid &grid);
Selection setDown(const Selection &selection, const PixelGrid &grid);

// A rectangle of a grid's pixels taking values, column after column.
struct RectangleWrite
{
    QRect area;
    std::vector<qint32> values;
};
// The same writes as the rectangle around them, the grid's own values where
// none lands, when they fill most of it: a paste, a move beside or over its
// hole. None where they lie far apart, or where nothing lands or is left.
std::optional<RectangleWrite> setDownBlock(const Selection &selection, const PixelGrid &grid);
// The part of the selection that lies on a grid of this size; floating
// pixels keep their place.
Selection clippedTo(const Selection &selection, QSize grid);

} // namespace Revadov::core
