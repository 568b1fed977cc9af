// Bresenham's line between two grid pixels, both ends included, start first.
#pragma once

#include <cstdlib>

namespace Revadov::core {

// Calls visit(x, y) for each pixel in order. An error term of exactly 0 takes
// the straight step, so the pixels can depend on which end the line starts from.
template<typename Visit> void bresenham(int xstart, int ystart, int xend, int yend, Visit &&visit)
{
    int dx = xend - xstart;
    int dy = yend - ystart;
    const int incx = (dx > 0) - (dx < 0);
    const int incy = (dy > 0) - (dy < 0);
    dx = std::abs(dx);
    dy = std::abs(dy);

    int straightX = 0, straightY = incy, es = dx, el = dy;
    if (dx > dy) {
        straightX = incx;
        straightY = 0;
        es = dy;
        el = dx;
    }

    int x = xstart, y = ystart;
    int err = el / 2;
    visit(x, y);
    for (int step = 0; step < el; ++step) {
        err -= es;
        if (err < 0) {
            err += el;
            x += incx;
            y += incy;
        } else {
            x += straightX;
            y += straightY;
        }
        visit(x, y);
    }
}

} // namespace Revadov::core
