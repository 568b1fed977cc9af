// Screen ↔ grid arithmetic of a painting field: which squares meet the
// viewport, which pixel a content position hits, and the rubber band's
// outline.
#pragma once

#include <QRect>

#include <algorithm>
#include <array>

namespace Revadov::core {

// An inclusive range of columns or rows; empty when last < first.
struct CellRange
{
    int first;
    int last;

    bool empty() const { return last < first; }
    bool contains(int cell) const { return cell >= first && cell <= last; }
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// The cells along one axis whose squares, with the marker outline's reach of
// one screen pixel beyond them, meet screen pixels 0 … viewLength − 1.
constexpr CellRange visibleCells(int scroll, int viewLength, int zoom, int count)
{
    // Cell c covers screen zoom·c − scroll … zoom·c − scroll + zoom, reach included.
    const int first = scroll > 0 ? (scroll - 1) / zoom : 0;
    const int last = viewLength > 0 ? (scroll + viewLength - 1) / zoom : -1;
    return {std::max(first, 0), std::min(last, count - 1)};
}

// The zoom levels the window offers, smallest first.
inline constexpr std::array<int, 6> ZoomLevels{1, 2, 3, 5, 10, 20};

// The level steps away from zoom (up for positive steps), kept within the levels.
constexpr int zoomStepped(int zoom, int steps)
{
    int at = 0;
    while (at + 1 < int(ZoomLevels.size()) && ZoomLevels[std::size_t(at)] < zoom)
        ++at;
    return ZoomLevels[std::size_t(std::clamp(at + steps, 0, int(ZoomLevels.size()) - 1))];
}

// The grid pixel whose square holds a content position along one axis, by
// whole squares also before and beyond the grid (-1 just before it).
constexpr int cellOf(int content, int zoom) { return content >= 0 ? content / zoom : -((zoom - 1 - content) / zoom); }

// The block of cells with corners a and b, whichever way round. Not
// QRect(a, b).normalized(): that shifts a block drawn up or left by a cell.
constexpr QRect blockBetween(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// The band's outline on the outermost screen pixels of the block spanned by
// the start and pointer pixels; QRect's right and bottom are inclusive.
constexpr QRect bandOutline(QPoint startCell, QPoint pointerCell, int zoom, QPoint scroll)
{
    const int left = zoom * std::min(startCell.x(), pointerCell.x()) - scroll.x();
    const int top = zoom * std::min(startCell.y(), pointerCell.y()) - scroll.y();
    const int right = zoom * (std::max(startCell.x(), pointerCell.x()) + 1) - 1 - scroll.x();
    const int bottom = zoom * (std::max(startCell.y(), pointerCell.y()) + 1) - 1 - scroll.y();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The screen pixels a rectangle of cells covers, with the outline of a marker
// (zoom 4 or less) reaching one pixel beyond its last column and row.
constexpr QRect cellsOnScreen(const QRect &cells, int zoom, QPoint scroll)
{
    const int reach = zoom <= 4 ? 1 : 0;
    return bandOutline(cells.topLeft(), cells.bottomRight(), zoom, scroll).adjusted(0, 0, reach, reach);
}

} // namespace Revadov::core
