// The tool numbers the window sets and every field reads at each mouse event.
// The numbers and the signed 8-bit type are those the shared tool member holds.
#pragma once

#include <QtGlobal>

namespace Revadov::core {

enum Tool : qint8 {
    Freehand = 0,
    Rectangle = 2,
    Line = 3,
    Picker = 4, // also while Ctrl is held
    Fill = 5,
    Select = 6,
};

} // namespace Revadov::core
