/*
 * Keeps a picture in a ring of pixels, so that a scroll costs two copies of less than a row each.
 * Writers go through a SurfaceView, which takes the pointer and the origin as they stand, so a new
 * one is needed after a resize or scroll. copy and drawTo read through constBits, which leaves
 * key() as it is.
 */
#include "paintfield/core/RingSurface.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace Revadov::core {

// ring leaves out the spare row: a row starting at or past width · height goes back to the start,
// one starting just before runs on into the spare row.
SurfaceView::SurfaceView(RingSurface &surface)
    : bits(reinterpret_cast<QRgb *>(surface.m_pixels.bits()))
    , stride(surface.m_size.width())
    , width(surface.m_size.width())
    , height(surface.m_size.height())
    , origin(surface.m_origin)
    , ring(surface.pixelCount())
{}

void RingSurface::resize(QSize size)
{
    if (size == m_size)
        return;
    m_size = size.expandedTo(QSize(0, 0));
    m_origin = 0;
    m_pixels = m_size.isEmpty() ? QImage() : QImage(m_size.width(), m_size.height() + 1, QImage::Format_RGB32);
    // Rows of 32-bit pixels are never padded: a row's end is the next one's start.
    Q_ASSERT(m_pixels.isNull() || m_pixels.bytesPerLine() == qsizetype(sizeof(QRgb)) * m_size.width());
}

void RingSurface::scroll(QPoint by)
{
    const qsizetype count = pixelCount();
    if (count == 0)
        return;
    QRgb *pixels = reinterpret_cast<QRgb *>(m_pixels.bits());
    QRgb *spareRow = pixels + count;
    std::memcpy(pixels, spareRow, std::size_t(spare()) * sizeof(QRgb));
    // With 10 × 4 pixels and the origin at 13, by (−5, −2) gives −12, since % keeps the sign, and
    // so 28.
    const qsizetype moved = (m_origin + qsizetype(by.y()) * m_size.width() + by.x()) % count;
    m_origin = moved < 0 ? moved + count : moved;
    // spare() now follows the new origin: at 28, 8 pixels run past the end.
    std::memcpy(spareRow, pixels, std::size_t(spare()) * sizeof(QRgb));
}

QImage RingSurface::copy(const QRect &area) const
{
    const QRect part = area & rect();
    QImage image(part.size(), QImage::Format_RGB32);
    const QRgb *pixels = reinterpret_cast<const QRgb *>(m_pixels.constBits());
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(image.scanLine(y - part.top()), pixels + lineAt(y) + part.left(),
                    std::size_t(part.width()) * sizeof(QRgb));
    return image;
}

void RingSurface::drawTo(QPainter &painter, const QRect &area) const
{
    const qsizetype count = pixelCount();
    if (count == 0)
        return;
    const int width = m_size.width();
    const int height = m_size.height();
    // The rows up to the one that runs into the spare row follow each other
    // from the origin on, the rows after it from the buffer's start.
    const int first = int(std::min<qsizetype>(height, (count - m_origin + width - 1) / width));
    const auto piece = [&](int top, int rows, qsizetype at) {
        const QRect part = area & QRect(0, top, width, rows);
        if (part.isEmpty())
            return;
        const QImage image(m_pixels.constBits() + at * qsizetype(sizeof(QRgb)), width, rows,
                           qsizetype(sizeof(QRgb)) * width, QImage::Format_RGB32);
        painter.drawImage(part.topLeft(), image, part.translated(0, -top));
    };
    piece(0, first, m_origin);
    // With 10 × 4 pixels and the origin at 13, first is 3 (27 pixels, rounded up) and this is one
    // row from pixel 3. With the origin at 0 it has no rows and draws nothing.
    piece(first, height - first, m_origin + qsizetype(first) * width - count);
}

} // namespace Revadov::core
