#include "editor/core/Preview.h"

#include <algorithm>

namespace Q3V::core {

namespace {

// The cells in which two grids of one size differ; empty where none does,
// all of now where their sizes differ.
QRect cellsDiffering(const Revadov::core::PixelGrid &before, const Revadov::core::PixelGrid &now)
{
    const QRect all(0, 0, now.width(), now.height());
    if (before.width() != now.width() || before.height() != now.height())
        return all;
    const std::vector<qint32> &a = before.columnMajor();
    const std::vector<qint32> &b = now.columnMajor();
    QRect differing;
    for (auto at = std::mismatch(a.begin(), a.end(), b.begin()); at.first != a.end();
         at = std::mismatch(at.first + 1, a.end(), at.second + 1)) {
        const auto index = int(at.first - a.begin());
        differing |= QRect(index / now.height(), index % now.height(), 1, 1);
    }
    return differing;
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
        Revadov::core::PixelGrid &before = m_drawnPixels[std::size_t(f)];
        const QRect part = drawn ? cellsDiffering(before, grid) : QRect(0, 0, grid.width(), grid.height());
        drawn = grid.stamp();
        if (part.isEmpty())
            continue;
        before = grid;
        for (int k = 0; k < int(PreviewTimes.size()); ++k)
            for (int across = 0; across < m_layout.repeats; ++across)
                for (int down = 0; down < m_layout.repeats; ++down) {
                    const QRect place = m_layout.place(k, f, across, down);
                    drawSheetPixels(m_image, place, grid, PreviewTimes[std::size_t(k)], part);
                    redrawn |= part.translated(place.topLeft()) & place;
                }
    }
    return redrawn;
}

} // namespace Q3V::core
