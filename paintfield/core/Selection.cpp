/*
 * Moves a block of pixels about without touching the grid, and works out what setting it down
 * would write. lifted or pasted makes the pixels float, movedBy shifts them, and setDownWrites or
 * setDownBlock gives the change as cells or as one rectangle. Both need the selection while it
 * still floats: the one setDown returns has no pixels left to write.
 */
#include "paintfield/core/Selection.h"

#include <algorithm>

namespace Revadov::core {

PixelGrid pixelsIn(const PixelGrid &grid, const QRect &block)
{
    PixelGrid pixels(block.width(), block.height());
    for (int x = 0; x < block.width(); ++x) {
        const auto from = grid[block.left() + x].subspan(std::size_t(block.top()), std::size_t(block.height()));
        std::copy(from.begin(), from.end(), pixels[x].begin());
    }
    return pixels;
}

// The block must lie on the grid, as pixelsIn does not clip; clippedTo cuts a selection to a
// grid's size.
Selection lifted(const Selection &selection, const PixelGrid &grid)
{
    if (selection.floating || !selection.area)
        return selection;
    const QRect block = *selection.area;
    return {block, Floating{std::make_shared<const PixelGrid>(pixelsIn(grid, block)), block.topLeft(), block}};
}

Selection pasted(PixelGrid pixels, QPoint at)
{
    Floating floating{std::make_shared<const PixelGrid>(std::move(pixels)), at, std::nullopt};
    // Read before the return moves floating away, which would leave no pixels to measure.
    const QRect block = floating.block();
    return {block, std::move(floating)};
}

Selection movedBy(const Selection &selection, QPoint offset, const PixelGrid &grid)
{
    Selection moved = lifted(selection, grid);
    if (!moved.floating)
        return moved;
    // Only the position moves; the hole stays where the pixels were first lifted, however many
    // moves follow.
    moved.floating->at += offset;
    moved.area = moved.floating->block();
    return moved;
}

std::vector<Cell> setDownWrites(const Selection &selection, const PixelGrid &grid)
{
    if (!selection.floating)
        return {};
    const Floating &floating = *selection.floating;
    // The hole goes first: where a short move makes the pixels land on their own hole, the cell is
    // listed twice and the later write has to win.
    std::vector<Cell> writes = floating.hole ? filled(*floating.hole, Transparent) : std::vector<Cell>{};
    // Beyond the grid's edge the pixels are dropped.
    const QRect landed = floating.block() & QRect(0, 0, grid.width(), grid.height());
    const PixelGrid &pixels = *floating.pixels;
    for (int x = landed.left(); x <= landed.right(); ++x)
        for (int y = landed.top(); y <= landed.bottom(); ++y)
            writes.push_back({x, y, pixels[x - floating.at.x()][y - floating.at.y()]});
    return writes;
}

std::optional<RectangleWrite> setDownBlock(const Selection &selection, const PixelGrid &grid)
{
    if (!selection.floating)
        return std::nullopt;
    const Floating &floating = *selection.floating;
    const QRect whole(0, 0, grid.width(), grid.height());
    const QRect landed = floating.block() & whole;
    const QRect hole = floating.hole ? *floating.hole & whole : QRect();
    const QRect area = landed | hole;
    // Eight bytes a pixel of the rectangle kept, against sixteen a change.
    auto pixels = [](const QRect &r) { return qsizetype(r.width()) * qsizetype(r.height()); };
    // A 10 × 10 block moved 10 columns spans 200 pixels, under 2 · (100 + 100), so it is a
    // rectangle; moved 30 columns it spans 400 and is left to setDownWrites.
    if (area.isEmpty() || pixels(area) >= 2 * (pixels(landed) + pixels(hole)))
        return std::nullopt;
    // Starting from the grid's own values means that cells neither in the hole nor landed on are
    // written back unchanged.
    RectangleWrite write{area, grid.valuesIn(area)};
    // Values run down each column in turn: in an area 4 high from (2, 3), cell (4, 5) is at 2 · 4
    // + 2 = 10.
    auto column = [&](int x, int top) {
        return write.values.begin() + std::ptrdiff_t(x - area.left()) * area.height() + (top - area.top());
    };
    for (int x = hole.left(); x <= hole.right(); ++x)
        std::fill_n(column(x, hole.top()), hole.height(), Transparent);
    for (int x = landed.left(); x <= landed.right(); ++x) {
        const auto from = (*floating.pixels)[x - floating.at.x()].subspan(std::size_t(landed.top() - floating.at.y()),
                                                                          std::size_t(landed.height()));
        std::copy(from.begin(), from.end(), column(x, landed.top()));
    }
    return write;
}

Selection setDown(const Selection &selection, const PixelGrid &grid)
{
    if (!selection.floating)
        return selection;
    const QRect landed = selection.floating->block() & QRect(0, 0, grid.width(), grid.height());
    return landed.isEmpty() ? Selection{} : Selection{landed, std::nullopt};
}

Selection clippedTo(const Selection &selection, QSize grid)
{
    if (selection.floating || !selection.area)
        return selection;
    const QRect kept = *selection.area & QRect(QPoint(0, 0), grid);
    return kept.isEmpty() ? Selection{} : Selection{kept, std::nullopt};
}

} // namespace Revadov::core
