// The plain way to draw a field: every grid square, one QPainter call each,
// with a fresh brush or pen per square. Tests check the fast surface drawing
// against it; benchmarks measure the ratio.
#pragma once

#include "paintfield/core/PixelGrid.h"

#include <QImage>
#include <QPoint>

namespace Revadov::reference {

void drawEverySquare(QImage &surface, const core::PixelGrid &grid, int zoom, qint8 timeOfDay, QPoint scroll,
                     QColor background);

} // namespace Revadov::reference
