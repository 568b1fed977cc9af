// The field's pixel writes: a gesture's, kept for the edit record cell by
// cell or as a block, and the editor's own, each drawn as a full repaint
// would draw what it changed.
#include "paintfield/revadov.h"

#include "paintfield/core/FieldGeometry.h"

namespace Revadov {

using namespace core;

void revadov::SetColor(qint16 x, qint16 y, Qt::MouseButtons Button)
{
    const int side = Button == Qt::LeftButton ? 0 : Button == Qt::RightButton ? 1 : -1;
    if (side >= 0 && writeCell(x, y, Select[std::size_t(side)])) {
        Repaint(quint32(x), quint32(y));
        emit pixelsChanged(QRect(x, y, 1, 1));
    }
}

// Inlined into the loop of a fill's tens of thousands of cells.
inline bool revadov::writeCell(int column, int row, qint32 value)
{
    qint32 &pixel = ColField[column][row];
    // Only a real change is kept for the edit record and drawn: a stroke goes
    // over its own pixels again and again.
    if (pixel == value)
        return false;
    if (m_gestureBlock || m_gestureRuns) [[unlikely]]
        recordCellByCell();
    m_gestureWrites.push_back({column, row, pixel, value});
    pixel = value;
    m_hoveredChanged = m_hoveredChanged || QPoint(column, row) == m_hoveredCell;
    return true;
}

void revadov::writeCells(const std::vector<Cell> &cells)
{
    const bool inStep = surfaceInStep();
    // Room for the most that may change, growing as a vector grows: a stroke
    // adds a few cells at each move.
    const std::size_t most = m_gestureWrites.size() + cells.size();
    if (most > m_gestureWrites.capacity())
        m_gestureWrites.reserve(std::max(most, 2 * m_gestureWrites.capacity()));
    const std::size_t before = m_gestureWrites.size();
    qsizetype written = 0;
    for (const Cell &cell : cells)
        if (ColField.contains(cell.column, cell.row) && writeCell(cell.column, cell.row, cell.value))
            ++written;
    if (written > 0) {
        emit pixelsChanged(drawWrittenCells(cells, written));
        emit pixelsWritten(std::span(m_gestureWrites).subspan(before));
    }
    drewWritten(inStep);
}

void revadov::writeRuns(const RunWrite &write)
{
    if (write.runs.empty())
        return;
    // In the types view the tools paint types, each pixel keeping its colour.
    const bool typesOnly = Tageszeit == TypesScene;
    if (!m_gestureWrites.empty() || m_gestureBlock || m_gestureRuns) {
        // After other writes of the gesture: cell by cell, as they are.
        std::vector<Cell> cells;
        for (const ColumnRun &run : write.runs)
            for (int y = run.top; y <= run.bottom; ++y)
                cells.push_back({run.column, y, write.value});
        writeCells(typesOnly ? core::typesOnly(ColField, std::move(cells)) : cells);
        return;
    }
    const bool inStep = surfaceInStep();
    const QRect area = boundsOf(write.runs);
    if (typesOnly) {
        writeRetyped(write, area);
    } else {
        const qint32 before = std::as_const(ColField)[write.runs.front().column][write.runs.front().top];
        if (before == write.value)
            return;
        // Every cell of the runs holds before: each one changes.
        ColField.fill(write.runs, write.value);
        m_hoveredChanged =
            m_hoveredChanged || std::any_of(write.runs.cbegin(), write.runs.cend(), [&](const ColumnRun &r) {
                return r.column == m_hoveredCell.x() && r.top <= m_hoveredCell.y() && m_hoveredCell.y() <= r.bottom;
            });
        m_gestureRuns = std::make_shared<RunChange>(RunChange{write.runs, before, write.value});
        drawWrittenRuns(write.runs, area, cellsIn(write.runs));
        emit pixelsChanged(area);
    }
    drewWritten(inStep);
}

void revadov::writeRetyped(const RunWrite &write, const QRect &area)
{
    auto block = std::make_shared<BlockChange>(BlockChange{area, ColField.valuesIn(area), {}});
    qsizetype written = 0;
    for (const ColumnRun &run : write.runs) {
        qint32 *pixel = ColField[run.column].data();
        for (int y = run.top; y <= run.bottom; ++y) {
            const qint32 value = retyped(pixel[y], write.value);
            written += pixel[y] != value;
            pixel[y] = value;
        }
    }
    if (written == 0)
        return;
    block->after = ColField.valuesIn(area);
    if (area.contains(m_hoveredCell)) {
        const std::size_t k = std::size_t(m_hoveredCell.x() - area.left()) * std::size_t(area.height())
            + std::size_t(m_hoveredCell.y() - area.top());
        m_hoveredChanged = m_hoveredChanged || block->before[k] != block->after[k];
    }
    m_gestureBlock = std::move(block);
    // Pixels far apart, as every pixel of a value across the field: their
    // rectangle would keep mostly pixels that did not change.
    if (std::size_t(area.width()) * std::size_t(area.height()) >= 2 * std::size_t(written))
        recordCellByCell();
    drawWrittenRuns(write.runs, area, written);
    emit pixelsChanged(area);
}

void revadov::recordCellByCell()
{
    if (const std::shared_ptr<const RunChange> change = std::exchange(m_gestureRuns, nullptr))
        for (const ColumnRun &run : change->runs)
            for (int y = run.top; y <= run.bottom; ++y)
                m_gestureWrites.push_back({run.column, y, change->before, change->after});
    const std::shared_ptr<const BlockChange> block = std::exchange(m_gestureBlock, nullptr);
    if (!block)
        return;
    std::size_t k = 0;
    for (int x = block->area.left(); x <= block->area.right(); ++x)
        for (int y = block->area.top(); y <= block->area.bottom(); ++y, ++k)
            if (block->before[k] != block->after[k])
                m_gestureWrites.push_back({x, y, block->before[k], block->after[k]});
}

void revadov::setCells(const std::vector<Cell> &cells)
{
    // The grid first, then one drawing pass. Undo writes tens of thousands of
    // cells: the loop does nothing else.
    const bool inStep = surfaceInStep();
    const int width = ColField.width();
    const int height = ColField.height();
    qint32 *pixels = ColField[0].data(); // the whole grid, column after column
    qsizetype written = 0;
    for (const Cell &each : cells) {
        const Cell cell = each; // read once: the write below might alias it
        if (unsigned(cell.column) >= unsigned(width) || unsigned(cell.row) >= unsigned(height))
            continue;
        pixels[qsizetype(cell.column) * height + cell.row] = cell.value;
        ++written;
    }
    if (written > 0)
        emit pixelsChanged(drawWrittenCells(cells, written));
    drewWritten(inStep);
    retellPointer();
}

void revadov::setBlock(const QRect &area, std::span<const qint32> values, std::span<const qint32> otherSide)
{
    const std::size_t pixels = std::size_t(area.width()) * std::size_t(area.height());
    if (!QRect(0, 0, ColField.width(), ColField.height()).contains(area) || values.size() != pixels
        || otherSide.size() != pixels)
        return;
    const bool inStep = surfaceInStep();
    ColField.setChanged(area, values, otherSide);
    const FieldView view = fieldView();
    const QRect shown = cellsOnScreen(area, Zoom, view.scroll) & EV.rect();
    m_painter.drawField(SurfaceView(EV), ColField, view, shown);
    drewWritten(inStep);
    markChanged(shown);
    emit pixelsChanged(area);
    retellPointer();
}

void revadov::mirrorBlock(const QRect &area, bool horizontal)
{
    if (!QRect(0, 0, ColField.width(), ColField.height()).contains(area))
        return;
    const bool inStep = surfaceInStep();
    ColField.mirror(area, horizontal);
    const QRect shown = drawCells(area);
    drewWritten(inStep);
    markChanged(shown);
    emit pixelsChanged(area);
    retellPointer();
}

void revadov::setRuns(const std::vector<ColumnRun> &runs, qint32 value)
{
    const QRect grid(0, 0, ColField.width(), ColField.height());
    if (runs.empty() || !std::all_of(runs.cbegin(), runs.cend(), [&](const ColumnRun &r) {
            return r.top <= r.bottom && grid.contains(r.column, r.top) && grid.contains(r.column, r.bottom);
        }))
        return;
    const bool inStep = surfaceInStep();
    ColField.fill(runs, value);
    const QRect area = boundsOf(runs);
    drawWrittenRuns(runs, area, cellsIn(runs));
    drewWritten(inStep);
    emit pixelsChanged(area);
    retellPointer();
}

bool revadov::drewInOnePass(const QRect &bounds, qsizetype count)
{
    // A cell drawn on its own costs about as much as this many squares of a
    // pass. A pass over the rectangle costs what its squares do, so that no
    // write costs more than a larger one, at any zoom.
    constexpr qsizetype CellCost = 8;
    const QRect written = cellsOnScreen(bounds, Zoom, scrollOffset()) & EV.rect();
    const qsizetype squares = qsizetype(written.width() / Zoom + 2) * (written.height() / Zoom + 2);
    if (!written.isEmpty() && count * CellCost < squares)
        return false;
    if (!written.isEmpty()) {
        m_painter.drawField(SurfaceView(EV), ColField, fieldView(), written);
        markChanged(written);
    }
    return true;
}

QRect revadov::drawCells(const QRect &cells)
{
    const FieldView view = fieldView();
    const QRect square = cellsOnScreen(cells, Zoom, view.scroll) & EV.rect();
    if (!square.isEmpty())
        m_painter.drawField(SurfaceView(EV), ColField, view, square);
    return square;
}

QRect revadov::drawWrittenCells(const std::vector<Cell> &cells, qsizetype count)
{
    int left = ColField.width(), right = -1, top = ColField.height(), bottom = -1;
    for (const Cell &cell : cells)
        if (ColField.contains(cell.column, cell.row)) {
            left = std::min(left, cell.column);
            right = std::max(right, cell.column);
            top = std::min(top, cell.row);
            bottom = std::max(bottom, cell.row);
        }
    const QRect bounds(QPoint(left, top), QPoint(right, bottom));
    if (drewInOnePass(bounds, count))
        return bounds;
    QRect drawn;
    for (const Cell &cell : cells)
        if (ColField.contains(cell.column, cell.row))
            drawn |= drawCells(QRect(cell.column, cell.row, 1, 1));
    markChanged(drawn);
    return bounds;
}

void revadov::drawWrittenRuns(const std::vector<ColumnRun> &runs, const QRect &bounds, qsizetype count)
{
    if (drewInOnePass(bounds, count))
        return;
    QRect drawn;
    for (const ColumnRun &run : runs)
        drawn |= drawCells(QRect(QPoint(run.column, run.top), QPoint(run.column, run.bottom)));
    markChanged(drawn);
}

} // namespace Revadov
