// A grid of random pixels for the field tests: every kind of pixel, the two
// markers, each listed type and two unlisted ones.
#pragma once

#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/PixelValue.h"

#include <QRandomGenerator>

namespace RevadovTest {

inline Revadov::core::PixelGrid randomGrid(QRandomGenerator &random, int width, int height)
{
    using namespace Revadov::core;
    static constexpr quint32 types[] = {0x00, 0x50, 0x51, 0x60, 0x61, 0x62, 0x64, 0x65, 0x66, 0x70, 0x80};
    PixelGrid grid(width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const quint32 roll = random.bounded(10u);
            if (roll < 3)
                grid[x][y] = Transparent;
            else if (roll < 5)
                grid[x][y] = HalfTransparent;
            else
                grid[x][y] = qint32(types[random.bounded(11u)] << 24 | (random.generate() & 0xFFFFFFu));
        }
    return grid;
}

} // namespace RevadovTest
