// The pixel grid of one painting field: columns of pixel values, indexed
// [column][row], stored column after column in one block.
#pragma once

#include "paintfield/core/PixelValue.h"

#include <QRect>

#include <memory>
#include <span>
#include <variant>
#include <vector>

namespace Revadov::core {

// One pixel of a grid and the value it takes.
struct Cell
{
    int column;
    int row;
    qint32 value;

    friend bool operator==(const Cell &, const Cell &) = default;
};

// One pixel a change gave a new value.
struct CellChange
{
    int column;
    int row;
    qint32 before;
    qint32 after;

    friend bool operator==(const CellChange &, const CellChange &) = default;
};
using CellChanges = std::vector<CellChange>;

// Several writes of one pixel made into one change, first value before and
// last value after, in column-major order; pixels that end as they began drop out.
CellChanges merged(CellChanges writes);

// A rectangle of a grid's pixels on both sides of a change, column after
// column, the two equal where a pixel did not change: a large change kept
// whole rather than cell by cell.
struct BlockChange
{
    QRect area;
    std::vector<qint32> before;
    std::vector<qint32> after;
};

// A run of a column's cells, top to bottom inclusive.
struct ColumnRun
{
    int column;
    int top;
    int bottom;

    friend bool operator==(const ColumnRun &, const ColumnRun &) = default;
};

// The rectangle around runs in column order, none of them empty; how many cells they hold.
QRect boundsOf(const std::vector<ColumnRun> &runs);
qsizetype cellsIn(const std::vector<ColumnRun> &runs);

// Runs of a grid's cells, in column order and each cell once, all of one
// value before a change and all of another after it: a fill's region, kept
// as its runs rather than its pixels.
struct RunChange
{
    std::vector<ColumnRun> runs;
    qint32 before;
    qint32 after;
};

// What one gesture changed on a grid: its pixels one by one, a block or a
// fill's runs, shared, so that whoever records it keeps it without copying.
using GridChange = std::variant<CellChanges, std::shared_ptr<const BlockChange>, std::shared_ptr<const RunChange>>;

// Every cell of a block, column by column, taking one value.
std::vector<Cell> filled(const QRect &block, qint32 value);

// What a grid holds as it stands: the grid's identity and the count of its
// writes since. Whatever was worked out from a grid under one stamp holds as
// long as the grid's stamp is that one.
struct GridStamp
{
    quint64 identity;
    quint64 writes;

    friend bool operator==(const GridStamp &, const GridStamp &) = default;
};

// A number no other grid had: new for every grid made, and for one whose
// content a copy or a move replaced (the moved-from one's too).
class GridIdentity
{
public:
    GridIdentity()
        : m_value(next())
    {}
    GridIdentity(const GridIdentity &)
        : GridIdentity()
    {}
    GridIdentity(GridIdentity &&other) noexcept
        : GridIdentity()
    {
        other.m_value = next();
    }
    GridIdentity &operator=(const GridIdentity &)
    {
        m_value = next();
        return *this;
    }
    GridIdentity &operator=(GridIdentity &&other) noexcept
    {
        m_value = next();
        other.m_value = next();
        return *this;
    }
    quint64 value() const { return m_value; }

private:
    static quint64 next();
    quint64 m_value;
};

class PixelGrid
{
public:
    // A grid never has fewer than one column and one row: drawing, painting and
    // saving take the height from column 0.
    explicit PixelGrid(int width = 1, int height = 1, qint32 value = Transparent);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool contains(int column, int row) const { return column >= 0 && row >= 0 && column < m_width && row < m_height; }

    // Counts as a write when handed out: a column is written before the grid
    // is drawn or stamped again, never kept to be written later.
    std::span<qint32> operator[](int column)
    {
        ++m_writes;
        return {m_pixels.data() + std::size_t(column) * std::size_t(m_height), std::size_t(m_height)};
    }
    std::span<const qint32> operator[](int column) const
    {
        return {m_pixels.data() + std::size_t(column) * std::size_t(m_height), std::size_t(m_height)};
    }

    // Pixels that still fit keep their places; new pixels take grown, by
    // default 0 (black, type 0).
    void resize(int width, int height, qint32 grown = 0);
    void fill(qint32 value);
    // Every cell of the runs, which lie in the grid, takes value.
    void fill(const std::vector<ColumnRun> &runs, qint32 value);

    // Writes values, area's pixels column after column (area lies in the
    // grid), wherever they differ from otherSide, the same pixels' values on
    // the other side of a change: the pixels it left alone keep what they hold.
    void setChanged(const QRect &area, std::span<const qint32> values, std::span<const qint32> otherSide);

    // Area's pixels (area lies in the grid) mirrored in place, left to right
    // (horizontal) or top to bottom; whether that would leave them as they are.
    void mirror(const QRect &area, bool horizontal);
    bool mirrorsItself(const QRect &area, bool horizontal) const;

    // The values of area's pixels (area lies in the grid), column after column.
    std::vector<qint32> valuesIn(const QRect &area) const;

    // Column after column, as the column-order block stores them.
    const std::vector<qint32> &columnMajor() const { return m_pixels; }
    // Takes over width × height values in column-major order.
    void assignColumnMajor(std::vector<qint32> &&pixels);

    GridStamp stamp() const { return {m_identity.value(), m_writes}; }

    // The pixels alone: two grids holding the same are equal.
    friend bool operator==(const PixelGrid &a, const PixelGrid &b)
    {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_pixels == b.m_pixels;
    }

private:
    int m_width;
    int m_height;
    std::vector<qint32> m_pixels;
    GridIdentity m_identity;
    quint64 m_writes = 0;
};

// What writes make of the grid's types only: each cell keeps the colour the
// grid holds there and takes the type written (retyped).
std::vector<Cell> typesOnly(const PixelGrid &grid, std::vector<Cell> writes);

} // namespace Revadov::core
