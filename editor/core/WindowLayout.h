// Where the window's controls stand: at the start size exactly where they
// always stood, and in a larger window the painting area takes the extra
// room, the tabs staying at the bottom. The six fields keep their
// arrangement and pack against each other with the start gaps; the room
// goes to those whose pixels need it. Positions are in the central area below
// the menu bar, that is the window's client positions less the menu bar's height.
#pragma once

#include <QRect>

#include <array>
#include <optional>

namespace Q3V::core {

inline constexpr QSize StartClientSize(540, 494);
inline constexpr int MenuHeight = 24;
inline constexpr int StatusHeight = 23;

// The places at the start size.
inline constexpr QRect Panel1Place(4, 27 - MenuHeight, 531, 305);
inline constexpr QRect Revadov1Place(4, 183 - MenuHeight, 297, 149);
inline constexpr QRect Revadov2Place(423, 27 - MenuHeight, 110, 193);
inline constexpr QRect Revadov4Place(307, 27 - MenuHeight, 110, 193);
inline constexpr QRect Revadov6Place(4, 27 - MenuHeight, 297, 149);
// Within panel1.
inline constexpr QRect Revadov3Place(303, 199, 110, 105);
inline constexpr QRect Revadov5Place(419, 199, 110, 105);
// A landscape shows only revadov1, in the painting area's corner at its own size.
inline constexpr QRect LandscapeDock(0, 0, 297, 149);
inline constexpr QRect TabControl1Place(0, 335 - MenuHeight, 540, 136);

struct WindowPlaces
{
    QRect panel1;
    // revadov1 … revadov6; those of revadov3 and revadov5 within panel1.
    std::array<QRect, 6> fields;
    QRect landscape;
    QRect tabControl1;
    std::optional<QRect> palette; // none: on its tab

    friend bool operator==(const WindowPlaces &, const WindowPlaces &) = default;
};

// The places for a client area of this size (a smaller one counts as the start
// size), where field k + 1 needs needs[k] to show all its pixels and a scroll
// bar is bar wide. A column or row of fields grows from its start size by
// what its largest field needs beyond it, as far as the room goes; where the
// room runs short, the extra is shared in proportion to the start sizes, and
// what a column or row needs less than its share goes to the others. A field
// cut short one way needs a scroll bar's room more the other way.
WindowPlaces windowPlaces(QSize client, const std::array<QSize, 6> &needs, int bar, QSize palette = {});

// The largest zoom level at which every field in use shows all its pixels
// in the places a client area of this size gives, grids[k] being the pixels
// across and down of field k + 1 (a landscape uses field 1 only); the
// smallest level where no level lets them.
int fittingZoom(QSize client, const std::array<QSize, 6> &grids, bool landscape, int bar, QSize palette = {});

// How large a field stands in its place: never larger than the place, and
// no larger than its pixels need (content) where the place is larger than
// the start size, so that its scroll bars stay beside its pixels.
QSize fieldExtent(QSize place, QSize start, QSize content);

// Where a window of this outer size goes beside the window at beside, and how
// large: to its right where it fits within the room, else to its left, else
// on the wider side, narrowed to it, where that leaves at least narrowest;
// only else over it, as far right as the room lets it. At beside's top, moved
// into the room, no taller than the room.
QRect placeBeside(QRect beside, QSize outer, QRect room, int gap, int narrowest);

} // namespace Q3V::core
