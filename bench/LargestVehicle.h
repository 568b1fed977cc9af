// The largest vehicle document: size 4 = 1024, the other sizes at their
// maxima, every pixel a random value of a listed or unlisted type.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QRandomGenerator>

inline Q3V::core::Document largestVehicle()
{
    using namespace Q3V::core;
    Document document{DocumentKind::Vehicle, {56, 64, 56, 1024}, QStringLiteral("(kopiert von M2:1-Daten)"), {}};
    QRandomGenerator random(3);
    for (int field = 1; field <= 6; ++field) {
        const QSize size = fieldSize(field, DocumentKind::Vehicle, document.sizes);
        PixelGrid grid(size.width(), size.height());
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = qint32(random.generate() & 0x66FFFFFFu);
        document.fields.push_back(std::move(grid));
    }
    return document;
}
