// Draws pixels' squares straight into the scanlines of a field's surface: a
// solid fill, a gradient marker (zoom above 4) or a one-pixel marker outline
// (zoom 4 or less), clipped to the surface; one at a time (SquarePainter.cpp)
// or a whole field or part of it (SquarePainter_Field.cpp).
#pragma once

#include "paintfield/core/FieldGeometry.h"
#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/RowLooks.h"
#include "paintfield/core/Shading.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace Revadov::core {

class RingSurface;

// Where row y of rows stride pixels apart starts in a ring of pixels whose
// row 0 starts at origin: past its end, the rows go on from its start.
constexpr qsizetype ringLine(qsizetype origin, int y, qsizetype stride, qsizetype ring)
{
    const qsizetype at = origin + y * stride;
    return at < ring ? at : at - ring;
}

// The writable pixels of a 32-bit surface, taken once per drawing pass so that
// tens of thousands of tiny squares cost no more than their pixels.
struct SurfaceView
{
    explicit SurfaceView(QImage &surface);
    explicit SurfaceView(RingSurface &surface);

    QRgb *line(int y) const { return bits + ringLine(origin, y, stride, ring); }
    QRect rect() const { return {0, 0, width, height}; }

    QRgb *bits;
    qsizetype stride; // in pixels
    int width;
    int height;
    qsizetype origin; // where row 0 starts
    qsizetype ring; // the pixels after which the rows go on from the start
};

// How a field shows its grid: square i, j covers the screen pixels from
// zoom · (i, j) − scroll on, zoom wide and high.
struct FieldView
{
    int zoom;
    qint8 timeOfDay;
    QPoint scroll;
    QRgb background;

    friend bool operator==(const FieldView &, const FieldView &) = default;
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
    // The looks of the squares of the grid last drawn over a large part, row
    // after row, worked out a block of a band of rows at a time as parts meet
    // them: kept while the grid holds what it held at the same time of day,
    // so that scrolling and repainting the view only lay them out. A row holds
    // a column beside the grid on either side, and a row above and below it,
    // which draw nothing.
    struct CachedLooks
    {
        static constexpr int BlockColumns = 64;

        GridStamp stamp{};
        qint8 timeOfDay = 0;
        QRgb nothing = 0;
        rowlooks::Kept form = rowlooks::Kept::Own;
        int width = 0, height = 0; // the grid's
        std::vector<QRgb> own, reach; // the reach only with outlines
        std::vector<rowlooks::RowMarks> marks; // each grid row's, block by block
        std::vector<bool> done; // each band's blocks worked out

        // Where row j's column −1 starts, for j from −1 to the height.
        qsizetype at(int j) const { return qsizetype(j + 1) * (width + 2); }
        int blocks() const { return (width + 2 + BlockColumns - 1) / BlockColumns; }
    };
    // Whether the looks of the squares columns × rows from column, row on
    // (at most one beyond the grid on each side) are worth caching.
    static bool caches(const PixelGrid &grid, int firstColumn, int columns, int firstRow, int lastRow);
    // The cached looks, for grid as it stands at the view's time of day in
    // the given form: forgotten unless they are its.
    const CachedLooks &cachedLooks(const PixelGrid &grid, const FieldView &view, rowlooks::Kept form);
    // Makes sure the looks of the squares first … first + count − 1 of grid
    // rows firstRow … lastRow are cached, each band's blocks worked out once.
    template<rowlooks::Kept Form>
    void cacheRows(const PixelGrid &grid, const FieldView &view, int firstRow, int lastRow, int first, int count);
    // What the cached looks of grid row j's squares first … first + count − 1 hold (at least).
    rowlooks::RowMarks cachedMarks(int j, int first, int count) const;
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
