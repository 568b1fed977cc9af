#include "editor/core/Preview.h"

namespace Q3V::core {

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
    layout.size = QSize(2 * layout.picture.width() + PreviewGap, layout.picture.height());
    return layout;
}

QRect Preview::follow(DocumentKind kind, const SizeValues &sizes, const std::vector<const PixelGrid *> &fields)
{
    if (!m_drawnFor || m_drawnFor->first != kind || !(m_drawnFor->second == sizes)) {
        m_layout = previewLayout(kind, sizes);
        m_image = QImage(m_layout.size, QImage::Format_ARGB32);
        m_image.fill(SheetTransparent);
        m_drawnFor = std::pair(kind, sizes);
        m_drawn = {};
    }
    QRect redrawn;
    const int count = std::min(m_layout.sheet.fieldCount, int(fields.size()));
    for (int f = 0; f < count; ++f) {
        const PixelGrid &grid = *fields[std::size_t(f)];
        std::optional<Revadov::core::GridStamp> &drawn = m_drawn[std::size_t(f)];
        if (drawn == grid.stamp())
            continue;
        drawn = grid.stamp();
        for (int k = 0; k < int(PreviewTimes.size()); ++k)
            for (int across = 0; across < m_layout.repeats; ++across)
                for (int down = 0; down < m_layout.repeats; ++down) {
                    const QRect place = m_layout.place(k, f, across, down);
                    drawSheetPixels(m_image, place, grid, PreviewTimes[std::size_t(k)]);
                    redrawn |= place;
                }
    }
    return redrawn;
}

} // namespace Q3V::core
