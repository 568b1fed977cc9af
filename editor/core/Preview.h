// The live preview's pure parts: where the whole document stands at 100 % by
// day and at night side by side (a vehicle's six bitmaps as the sheet lays
// them out, a landscape tile repeated 3 × 3 so that its seams show), and the
// picture itself, drawn by the sheet's own drawing and brought up to the
// fields by redrawing only the cells they changed.
#pragma once

#include "editor/core/DocumentSheet.h"

#include <QImage>

#include <array>
#include <optional>
#include <vector>

namespace Q3V::core {

// Between the day and the night picture.
inline constexpr int PreviewGap = 8;
inline constexpr int LandscapeRepeats = 3;

struct PreviewLayout
{
    SheetLayout sheet; // one time's bitmaps, as a sheet at scale 1
    int repeats = 1; // across and down: a landscape's tile 3 × 3
    QSize picture; // one time's picture: the sheet, repeated
    std::array<QPoint, 2> at{}; // the day picture's top-left, the night one's
    QSize size;

    // Where the bitmap of field index f (revadov f + 1) stands in the picture
    // of time k (0 day, 1 night), its repeat across and down.
    QRect place(int k, int f, int across = 0, int down = 0) const;
};

PreviewLayout previewLayout(DocumentKind kind, const SizeValues &sizes);

// The two times the preview shows.
inline constexpr std::array<qint8, 2> PreviewTimes{Revadov::core::Day, Revadov::core::Night};

class Preview
{
public:
    // Brings the picture up to the bitmaps as shown (fields[f] is revadov
    // f + 1, with its floating pixels set down), changed[f] holding every cell
    // of bitmap f that may show otherwise than when it was last drawn: a new
    // kind or size draws it anew, else only those cells, a landscape's tile
    // once and copied to its repeats. Returns the area redrawn.
    QRect follow(DocumentKind kind, const SizeValues &sizes, const std::vector<const PixelGrid *> &fields,
                 const std::array<QRect, 6> &changed);
    // ARGB32, each pixel as the sheet draws it; transparent between and around the bitmaps.
    const QImage &image() const { return m_image; }
    const PreviewLayout &layout() const { return m_layout; }

private:
    QImage m_image;
    PreviewLayout m_layout;
    std::optional<std::pair<DocumentKind, SizeValues>> m_drawnFor;
};

} // namespace Q3V::core
