/*
 * Draws the grid afresh with QPainter and replaces the surface's image with the result. Each value
 * passes through shownLook, which decides whether its square stays background, is filled or
 * becomes a marker. Squares land on a larger canvas, from which the surface's area is cut at the
 * end.
 */
#include "paintfield/reference/PlainFieldPainter.h"

#include "paintfield/core/Shading.h"
#include "paintfield/core/SquarePainter.h"
#include "paintfield/core/TypeColours.h"

#include <QLinearGradient>
#include <QPainter>

namespace Revadov::reference {

using namespace core;

void drawEverySquare(QImage &surface, const PixelGrid &grid, int zoom, qint8 timeOfDay, QPoint scroll,
                     QColor background)
{
    // QPainter drops the closing corner of an outline clipped at the left edge,
    // so the squares are drawn onto a canvas with room around the surface.
    const int margin = zoom + 1;
    QImage canvas(surface.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    // Right and lower neighbours come later, so any that draw there cover the outline pixels
    // reaching into them.
    for (int i = 0; i < grid.width(); ++i) {
        for (int j = 0; j < grid.height(); ++j) {
            // At zoom 4 and scroll 4, column 0 starts at 0 - 4 + 5 = 1; its outline ends at 5, the
            // surface's first column.
            const QPoint p(zoom * i - scroll.x() + margin, zoom * j - scroll.y() + margin);
            const QRect square(p, QSize(zoom, zoom));
            const PixelLook look = shownLook(grid[i][j], timeOfDay);
            if (look.look == Look::Nothing)
                continue;
            if (look.look == Look::Fill) {
                painter.fillRect(square, QBrush(QColor::fromRgb(look.colour)));
                continue;
            }
            const bool transparent = look.look == Look::TransparentMarker;
            if (zoom > 4) {
                QLinearGradient gradient(p, p + QPoint(zoom, zoom));
                gradient.setColorAt(0, QColor::fromRgb(transparent ? TransparentDark : HalfTransparentDark));
                gradient.setColorAt(1, QColor::fromRgb(transparent ? TransparentLight : HalfTransparentLight));
                painter.fillRect(square, QBrush(gradient));
                continue;
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor::fromRgb(transparent ? TransparentOutline : HalfTransparentOutline), 1));
            painter.drawRect(square);
        }
    }
    painter.end();
    // The surface keeps its size but takes on the canvas's RGB32 format.
    surface = canvas.copy(QRect(QPoint(margin, margin), surface.size()));
}

} // namespace Revadov::reference
