// Where the window's controls stand at its start size. Positions are in the
// central area below the menu bar, that is the window's client positions less
// the menu bar's height.
#pragma once

#include <QRect>

namespace Q3V::core {

inline constexpr QSize StartClientSize(540, 494);
inline constexpr int MenuHeight = 24;
inline constexpr int StatusHeight = 23;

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

} // namespace Q3V::core
