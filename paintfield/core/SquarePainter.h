// Draws pixels' squares straight into the scanlines of a field's surface: a
// solid fill, a gradient marker (zoom above 4) or a one-pixel marker outline
// (zoom 4 or less), clipped to the surface; one at a time (SquarePainter.cpp)
// or a whole field or part of it (SquarePainter_Field.cpp).
#pragma once

#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/Shading.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace Revadov::core {

// The writable pixels of a 32-bit surface, taken once per drawing pass so that
// tens of thousands of tiny squares cost no more than their pixels.
struct SurfaceView
{
    explicit SurfaceView(QImage &surface);

    QRgb *line(int y) const { return bits + y * stride; }
    QRect rect() const { return {0, 0, width, height}; }

    QRgb *bits;
    qsizetype stride; // in pixels
    int width;
    int height;
};

// How a field shows its grid: square i, j covers the screen pixels from
// zoom · (i, j) − scroll on, zoom wide and high.
struct FieldView
{
    int zoom;
    qint8 timeOfDay;
    QPoint scroll;
    QRgb background;
};

class SquarePainter
{
public:
    // square: the pixel's square at P with width and height equal to the zoom.
    void draw(const SurfaceView &surface, const QRect &square, PixelLook look);

    // The part area of the surface as clearing it to the background and then
    // drawing every square column by column, top to bottom, would leave it, the
    // later squares painting over the outline reach of earlier ones. Each pixel
    // is written once, the margins beside the grid with the background, so the
    // cost follows the area, not the grid.
    void drawField(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view, const QRect &area);

    // Pixel column, row drawn on its own over what the surface shows: a colour
    // fills its square; nothing is drawn for a type that shows nothing; an
    // outline marker leaves its square and the pixels its outline reaches as
    // a full repaint draws them, the background inside the outline. Returns
    // the screen area it may have changed.
    QRect drawCell(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view, int column, int row);

    static void fill(const SurfaceView &surface, const QRect &area, QRgb colour);
    // A rectangle outline one screen pixel wide covering the columns x and
    // x + w and the rows y and y + h, as a one-pixel pen draws (x, y, w, h).
    static void outline(const SurfaceView &surface, int x, int y, int w, int h, QRgb colour);

    // The gradient that runs from the first colour at the square's top-left
    // corner to the second at its bottom-right corner.
    static QImage gradientMarker(int zoom, QRgb dark, QRgb light);

private:
    const QImage &marker(Look look, int zoom);
    // The two ways of drawing the squares of a part that lies within the grid's
    // screen extent: with outlines and their reach, or with gradient tiles.
    void drawOutlined(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view, const QRect &part);
    void drawGradients(const SurfaceView &surface, const PixelGrid &grid, const FieldView &view, const QRect &part);

    int m_markerZoom = 0;
    QImage m_transparentMarker;
    QImage m_halfTransparentMarker;
    // A gradient square's part of a screen row: where it goes and where in the tile it comes from.
    struct Patch
    {
        int to;
        const QRgb *from;
        int count;
    };
    // The looks of the squares of the grid last drawn with gradients over a
    // large part, row after row, a band of rows at a time as parts meet them:
    // kept while the grid holds what it held at the same time of day, so that
    // scrolling and repainting the view only lay them out.
    struct CachedLooks
    {
        GridStamp stamp{};
        qint8 timeOfDay = 0;
        QRgb background = 0;
        int width = 0;
        std::vector<QRgb> own;
        std::vector<QRgb> markers; // a row's outline colours or-ed: non-zero where it holds a marker
        std::vector<bool> bands; // the bands worked out
    };
    // The cached looks, for grid as it stands at the view's time of day and
    // background: forgotten unless they are its.
    CachedLooks &cachedLooks(const PixelGrid &grid, const FieldView &view);
    CachedLooks m_cached;
    // Scratch rows kept between passes, so that drawing allocates nothing.
    std::vector<QRgb> m_own, m_reach, m_row;
    std::vector<Patch> m_patches;
    std::vector<int> m_marked;
};

inline constexpr QRgb TransparentDark = 0xFF004600; // (0, 70, 0)
inline constexpr QRgb TransparentLight = 0xFF32E632; // (50, 230, 50)
inline constexpr QRgb HalfTransparentDark = 0xFF000046; // (0, 0, 70)
inline constexpr QRgb HalfTransparentLight = 0xFF3232E6; // (50, 50, 230)

} // namespace Revadov::core
