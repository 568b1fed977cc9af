// The painting field: the pixel grid of one bitmap, shown enlarged by the
// shared zoom, painted with the mouse, and read and written as a block of a
// document file. The editor window places six of them; the tool, the two
// selected pixel values, the time of day, the document kind and the zoom are
// shared by all fields of the process.
#pragma once

#include "paintfield/core/BlockCodec.h"
#include "paintfield/core/Gesture.h"
#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/RingSurface.h"
#include "paintfield/core/SquarePainter.h"
#include "paintfield/core/ToolTable.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>

#include <array>
#include <optional>
#include <vector>

#if defined(REVADOV_LIBRARY)
#define REVADOV_EXPORT Q_DECL_EXPORT
#else
#define REVADOV_EXPORT Q_DECL_IMPORT
#endif

class QDataStream;

namespace Revadov {

class REVADOV_EXPORT revadov : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit revadov(QWidget *parent = nullptr);

    // Pixel values
    static qint32 IntFromColorAdd(QColor Col, qint8 Add);
    static QColor ColorFromInt(qint32 Color);
    static qint8 AddFromInt(qint32 Color);

    // Lifecycle
    void Init(quint32 x, quint32 y);
    // Resizes the grid, keeping what fits. Hides QWidget::resize: the field's
    // screen size is set with setGeometry or setFixedSize.
    void resize(quint32 x, quint32 y);
    // The same with the new pixels taking grown instead of 0, in one repaint.
    void resize(quint32 x, quint32 y, qint32 grown);
    void Reset();
    static void SetZoom(qint8 zoom);

    // Drawing
    void zeichnePX(quint32 i, quint32 j);
    void Repaint(quint32 i, quint32 j);
    void Refresh();

    // Tools
    void SetColor(qint16 x, qint16 y, Qt::MouseButtons Button);
    void gbham(qint32 xstart, qint32 ystart, qint32 xend, qint32 yend, Qt::MouseButtons Button);

    // Blocks of a document file, little-endian whatever the stream's byte order.
    void Speichern(QDataStream &BW1) const;
    void SpeichernF(QDataStream &BW1) const;
    bool Laden(QDataStream &BR1);
    bool LadenF(QDataStream &BR1);

    // Read access for the editor and for tests; the grid itself stays private.
    const core::PixelGrid &grid() const { return ColField; }
    qint32 pixel(int column, int row) const { return ColField[column][row]; }
    int gridWidth() const { return ColField.width(); }
    int gridHeight() const { return ColField.height(); }
    // Replaces every pixel with a grid of the field's size (a document's decoded
    // block) and repaints once; a grid of another size is refused.
    bool setPixels(const core::PixelGrid &pixels);
    // Replaces the grid, its size included, and repaints once.
    void setGrid(const core::PixelGrid &grid);
    // Gives pixels their values and draws the part in view that they cover as
    // a full repaint would; cells outside the grid are left out. Nothing is
    // reported as an edit.
    void setCells(const std::vector<core::Cell> &cells);
    // Gives a rectangle of pixels values, column after column, wherever they
    // differ from otherSide, and draws the rectangle once; a rectangle that
    // does not lie in the grid is refused.
    void setBlock(const QRect &area, std::span<const qint32> values, std::span<const qint32> otherSide);
    // Mirrors a rectangle of pixels in place, left to right (horizontal) or
    // top to bottom, and draws it once; a rectangle that does not lie in the
    // grid is refused.
    void mirrorBlock(const QRect &area, bool horizontal);
    // Gives every cell of the runs value and draws them once; runs that do
    // not lie in the grid are refused.
    void setRuns(const std::vector<core::ColumnRun> &runs, qint32 value);
    // Ends the gesture in progress for the edit record: what it changed so far
    // is reported now, and what follows is a gesture of its own.
    void finishGesture();
    // Another tool was chosen: what the gesture in progress showed goes, and
    // its release does nothing.
    void toolChanged();
    // The surface the field draws its pixels onto, as the screen shows it.
    QImage surface() const { return EV.copy(); }
    // Changes whenever something may have been drawn onto the surface.
    qint64 surfaceKey() const { return EV.key(); }
    // What the user sees: the surface with what is only shown over it.
    QImage shown() const;
    const core::Overlay &overlay() const { return m_overlay; }
    // The block selected on this field and the pixels floating over it, shown
    // over the field; the field never writes them itself.
    const core::Selection &selection() const { return m_selection; }
    // A thin line between the pixels at zoom 10 and 20, shown over them.
    void showGrid(bool shown);
    void setSelection(core::Selection selection);
    QSize scrollExtent() const { return m_scrollExtent; }
    static qint8 zoom() { return Zoom; }
    // The least size that shows every pixel, with the scroll bars the room
    // needs where they do not fit; never larger than room.
    QSize fittingSize(QSize room) const;
    // After the shared zoom changed from oldZoom, at which the field was
    // scrolled by oldScroll (a resize since may have cut its scroll short):
    // the graphic point under viewPoint stays there, and the field is drawn again.
    void rescaleAround(QPointF viewPoint, int oldZoom, QPoint oldScroll);
    // The view point a zoom keeps when no pointer says which: the centre of
    // the part of the grid in view, or the grid's start along an axis whose
    // pixels are all in view.
    QPointF zoomAnchor() const;
    // A value as a field draws it in a scene, the markers included, in a square of side pixels.
    static QImage swatch(qint32 value, int side, qint8 scene = Tageszeit);

    static std::array<qint32, 2> Select;
    static qint8 Werkzeug;
    static qint8 Tageszeit; // a TimeOfDay, or TypesScene: the types view
    static bool Fahrzeug;

signals:
    // A gesture (press to release) of the tool with that number changed these pixels.
    void edited(const Revadov::core::GridChange &change, qint8 tool);
    // The picker took a pixel's value for a side: 0 left, 1 right.
    void picked(int side, qint32 value);
    // Ctrl and the wheel over the field: steps up (positive) or down, at viewPoint.
    void zoomRequested(int steps, QPointF viewPoint);
    // The pointer is over grid pixel (column, row), or over none (-1, -1).
    void hovered(int column, int row);
    // Floating pixels are to be set down, as the selection tool asks.
    void selectionSettled(const Revadov::core::Selection &selection);
    void selectionChanged();
    // A gesture's event wrote these pixels, each from its value before to the
    // one after; a region written as a block is told by pixelsChanged alone.
    void pixelsWritten(std::span<const Revadov::core::CellChange> writes);
    // The pixels in cells may hold other values: told of every write of the
    // grid, a gesture's or one asked for, its size's change included.
    void pixelsChanged(const QRect &cells);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    // A second press within the double-click time is a press like any other.
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QPoint scrollOffset() const;
    // The zoom, time of day, scroll position and background the field draws with.
    core::FieldView fieldView() const;
    // The grid pixel under the event's pointer, whose place is kept for retellPointer().
    bool pointerCell(const QMouseEvent *e, int &column, int &row);
    bool cellUnder(QPoint viewPoint, int &column, int &row) const;
    bool startPixel(int &column, int &row) const;
    // The pointer as the tools see it, for the side of buttons.
    core::GesturePoint gesturePoint(const QMouseEvent *e, Qt::MouseButtons buttons) const;
    core::Gesture *currentTool() const { return m_tools.find(Werkzeug); }
    // Writes, shows and takes what a gesture's event brought.
    void carryOut(const core::GestureEffect &effect, int side);
    // Gives a pixel a value for the gesture under way; true if it changed.
    bool writeCell(int column, int row, qint32 value);
    void writeCells(const std::vector<core::Cell> &cells);
    // A region written at once: the gesture's record keeps its runs and the
    // value before and after, unless the gesture wrote cells already.
    void writeRuns(const core::RunWrite &write);
    // The same in the types view, each pixel keeping its colour: the record
    // keeps the rectangle, or the cells where they lie far apart.
    void writeRetyped(const core::RunWrite &write, const QRect &area);
    // The gesture's record from now on cell by cell, its block or runs taken apart.
    void recordCellByCell();
    // How many squares the viewport shows at the shared zoom.
    void updateScrollExtent();
    // The screen pixels the grid takes at the shared zoom.
    QSize contentExtent() const;
    // The viewport a field of this size has beside the scroll bars its pixels need.
    QSize viewRoom(QSize fieldSize) const;
    void drawSurface();
    // Where only the scroll changed since the surface was drawn in full, moves
    // its origin and draws only what scrolled into view; whether it did.
    bool drewScrolled();
    // What a full repaint would draw the surface from now.
    struct Shown
    {
        core::GridStamp stamp;
        core::FieldView view;
        QSize size;

        friend bool operator==(const Shown &, const Shown &) = default;
    };
    Shown shownNow() const { return {ColField.stamp(), fieldView(), EV.size()}; }
    // Whether the surface shows what a full repaint would draw now; true
    // before pixels are written tells that drawing what they changed keeps it so.
    bool surfaceInStep() const { return m_shown == shownNow(); }
    // Pixels were written and what they changed drawn as a full repaint would:
    // the surface is in step again where it was before the writes.
    void drewWritten(bool wasInStep);
    void setOverlay(core::Overlay overlay);
    // The screen area an overlay covers, and a selection with its floating pixels.
    QRect overlayArea(const core::Overlay &overlay) const;
    QRect selectionArea(const core::Selection &selection) const;
    void drawSelection(const core::SurfaceView &view, QPoint scroll) const;
    void drawGrid(const core::SurfaceView &view, QPoint scroll) const;
    // Draws the overlay onto an image whose top-left lies at origin in the viewport.
    void drawOverlay(QImage &image, QPoint origin) const;
    // Draws what count written cells changed as a full repaint would: their
    // rectangle in one pass, or each cell on its own where they lie far apart.
    // Returns the grid's cells they lie in.
    QRect drawWrittenCells(const std::vector<core::Cell> &cells, qsizetype count);
    // The same for the cells of runs, which lie within bounds: each run on its own where they lie far apart.
    void drawWrittenRuns(const std::vector<core::ColumnRun> &runs, const QRect &bounds, qsizetype count);
    // Draws the part of the surface where count written cells within bounds
    // lie in one pass, unless drawing each on its own costs less; whether it did.
    bool drewInOnePass(const QRect &bounds, qsizetype count);
    // Draws a block of cells as a full repaint would; the part of the surface drawn.
    QRect drawCells(const QRect &cells);
    // Has the changed part of the surface copied to the screen.
    void markChanged(const QRect &area);
    void reportHover(int column, int row);
    // Reports the pixel under the pointer again: what lies beneath it changed.
    void retellPointer();
    bool loadBlock(QDataStream &stream, core::BlockOrder order);

    // Collects the screen area changed by a run of pixel draws into one update.
    class Batch
    {
    public:
        explicit Batch(revadov &field);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        revadov &m_field;
    };

    static QRect Rect;
    core::RingSurface EV;
    QPoint Start;
    core::PixelGrid ColField;
    static qint8 Zoom;

    core::SquarePainter m_painter;
    // The overlay's own, so that drawing a selection's blocks never takes the
    // place of the field's looks the other keeps.
    mutable core::SquarePainter m_overlayPainter;
    // The background of the last full repaint, which single pixels are drawn
    // against: looking the palette up costs more than drawing a pixel.
    QRgb m_background = 0;
    // What the surface was last drawn from in full, kept as written pixels
    // are drawn over it: a repaint from the same leaves it as it stands.
    // None once something was drawn over it that a full repaint might not draw.
    std::optional<Shown> m_shown;
    QSize m_scrollExtent;
    bool m_drawing = false;
    core::ToolSet m_tools;
    // This gesture's press hit the grid at Start.
    bool m_started = false;
    qint8 m_gestureTool = core::Freehand; // the tool the gesture's writes come from
    core::Overlay m_overlay;
    core::Selection m_selection;
    bool m_gridShown = false;
    core::CellChanges m_gestureWrites;
    // Or, for a gesture that wrote a region as a block, and nothing else, the block.
    std::shared_ptr<core::BlockChange> m_gestureBlock;
    // Or, for a fill's region of one value, its runs.
    std::shared_ptr<const core::RunChange> m_gestureRuns;
    int m_batchDepth = 0;
    QRect m_pendingUpdate;
    int m_wheelAngle = 0; // what the wheel turned short of a whole step
    std::optional<QPoint> m_pointer; // over the viewport; none once it has left
    QPoint m_hoveredCell{-1, -1}; // as last told through hovered()
    bool m_hoveredChanged = false; // its value changed since
};

} // namespace Revadov
