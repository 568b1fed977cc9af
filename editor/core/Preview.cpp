/*
 * Keeps one image holding the day and the night picture and redraws as little of it as the changes
 * allow. previewLayout turns kind and sizes into positions, place derives a bitmap's rectangle
 * from them, and follow draws by both. Layout, image and the remembered kind and sizes are
 * replaced together, so that they stay in step.
 */
#include "editor/core/Preview.h"

#include <algorithm>
#include <cstring>

namespace Q3V::core {

namespace {

// Copies the pixels of from to the rectangle of its size at to, elsewhere in the same image.
void copyWithin(QImage &image, const QRect &from, QPoint to)
{
    // Four bytes a pixel, as ARGB32 has them. memcpy needs the two rectangles not to overlap;
    // follow shifts by whole sheets and skips the null shift.
    const std::size_t lineBytes = std::size_t(from.width()) * sizeof(QRgb);
    for (int y = 0; y < from.height(); ++y)
        std::memcpy(image.scanLine(to.y() + y) + qsizetype(to.x()) * 4,
                    image.constScanLine(from.y() + y) + qsizetype(from.x()) * 4, lineBytes);
}

} // namespace

QRect PreviewLayout::place(int k, int f, int across, int down) const
{
    const QRect bitmap = sheet.fields[std::size_t(f)];
    return bitmap.translated(at[std::size_t(k)] + QPoint(across * sheet.size.width(), down * sheet.size.height()));
}

PreviewLayout previewLayout(DocumentKind kind, const SizeValues &sizes)
{
    PreviewLayout layout;
    layout.sheet = sheetLayout(kind, sizes);
    layout.repeats = kind == DocumentKind::Landscape ? LandscapeRepeats : 1;
    layout.picture = layout.sheet.size * layout.repeats;
    layout.at = {QPoint(0, 0), QPoint(layout.picture.width() + PreviewGap, 0)};
    // A sheet 64 wide repeated 3 times makes a picture of 192; the night one starts at 192 + 8 =
    // 200 and the whole is 392 wide.
    layout.size = QSize(2 * layout.picture.width() + PreviewGap, layout.picture.height());
    return layout;
}

QRect Preview::follow(DocumentKind kind, const SizeValues &sizes, const std::vector<const PixelGrid *> &fields,
                      const std::array<QRect, 6> &changed)
{
    const bool anew = !m_drawnFor || m_drawnFor->first != kind || !(m_drawnFor->second == sizes);
    if (anew) {
        m_layout = previewLayout(kind, sizes);
        m_image = QImage(m_layout.size, QImage::Format_ARGB32);
        m_image.fill(SheetTransparent);
        m_drawnFor = std::pair(kind, sizes);
    }
    QRect redrawn;
    const int count = std::min(m_layout.sheet.fieldCount, int(fields.size()));
    for (int f = 0; f < count; ++f) {
        const PixelGrid &grid = *fields[std::size_t(f)];
        const QRect cells = QRect(0, 0, grid.width(), grid.height())
            & (anew ? QRect(0, 0, grid.width(), grid.height()) : changed[std::size_t(f)]);
        if (cells.isEmpty())
            continue;
        for (int k = 0; k < int(PreviewTimes.size()); ++k) {
            const QRect first = m_layout.place(k, f);
            drawSheetPixels(m_image, first, grid, PreviewTimes[std::size_t(k)], cells);
            // From the bitmap's cells to the image's pixels, clipped to the bitmap's place so that
            // the copies stay inside theirs too.
            const QRect drawn = cells.translated(first.topLeft()) & first;
            for (int across = 0; across < m_layout.repeats; ++across)
                for (int down = 0; down < m_layout.repeats; ++down) {
                    const QPoint shift = m_layout.place(k, f, across, down).topLeft() - first.topLeft();
                    if (!shift.isNull())
                        copyWithin(m_image, drawn, drawn.topLeft() + shift);
                    // A bounding rectangle: one changed cell yields an area reaching from the day
                    // picture across the gap into the night one.
                    redrawn |= drawn.translated(shift);
                }
        }
    }
    return redrawn;
}

} // namespace Q3V::core
