// The surface a field draws onto, whose screen origin moves through its
// pixels: a scroll moves the origin instead of the pixels, so that only what
// comes into view is drawn. Screen row y starts origin + y · width pixels into
// a buffer of width · height pixels, counted round from its start; the one row
// that runs past the buffer's end goes on into a spare row after it, whose
// pixels are put back in their place before the origin moves.
#pragma once

#include "paintfield/core/SquarePainter.h"

#include <QImage>
#include <QRect>

class QPainter;

namespace Revadov::core {

class RingSurface
{
public:
    QSize size() const { return m_size; }
    QRect rect() const { return {QPoint(0, 0), m_size}; }
    // At another size its pixels hold any value, its origin at the start.
    void resize(QSize size);
    // Screen pixel p shows what p + by showed; the pixels that showed
    // nothing in view hold any value.
    void scroll(QPoint by);
    // The part area of what it shows, as an image of its own.
    QImage copy(const QRect &area) const;
    QImage copy() const { return copy(rect()); }
    // Paints area of it at the same place of the painter's device.
    void drawTo(QPainter &painter, const QRect &area) const;
    // Changes whenever its pixels may have been written.
    qint64 key() const { return m_pixels.cacheKey(); }

private:
    friend struct SurfaceView;
    // Where screen row y starts in the buffer.
    qsizetype lineAt(int y) const { return ringLine(m_origin, y, m_size.width(), pixelCount()); }
    qsizetype pixelCount() const { return qsizetype(m_size.width()) * m_size.height(); }
    // How many pixels of the spare row belong to the row that runs past the end.
    qsizetype spare() const { return m_size.width() > 0 ? m_origin % m_size.width() : 0; }

    QImage m_pixels; // width × (height + 1), the spare row last
    QSize m_size{0, 0};
    qsizetype m_origin = 0; // where screen row 0 starts
};

} // namespace Revadov::core
