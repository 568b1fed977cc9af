/*
 * Turns a pixel grid into a block of 32-bit words and back. Writing puts out one plain word per
 * pixel; reading also expands runs, so a block may be shorter than the grid it fills. The order
 * picks one decode instance, which asks Placement where each value goes. Decoded pixels gather in
 * a vector of their own and reach the grid only once the last is in.
 */
#include "paintfield/core/BlockCodec.h"

#include <QtEndian>

namespace Revadov::core {

namespace {

constexpr quint32 RunIsTransparent = 0x00010000u;

// Where the n-th decoded value goes in the column-major grid: in column order
// straight on, in row order across the columns first.
template<BlockOrder Order> class Placement
{
public:
    Placement(int width, int height)
        : m_width(width)
        , m_height(std::size_t(height))
    {}

    // Row order steps by one column height, then restarts one row lower: a grid 3 wide and 2 high
    // gives 0, 2, 4, 1, 3, 5.
    std::size_t next()
    {
        if constexpr (Order == BlockOrder::Columns) {
            return m_index++;
        } else {
            const std::size_t at = m_index;
            m_index += m_height;
            if (++m_x == m_width) {
                m_x = 0;
                m_index = ++m_row;
            }
            return at;
        }
    }

private:
    int m_width;
    std::size_t m_height;
    std::size_t m_index = 0;
    std::size_t m_row = 0;
    int m_x = 0;
};

template<BlockOrder Order> BlockRead decode(QByteArrayView data, PixelGrid &grid)
{
    const std::size_t total = std::size_t(grid.width()) * std::size_t(grid.height());
    std::vector<qint32> pixels(total);
    Placement<Order> place(grid.width(), grid.height());
    const char *at = data.data();
    const char *const end = at + data.size();
    // Checks no bounds itself, so four bytes must be known to remain before each call.
    auto word = [&at]() {
        const quint32 value = qFromLittleEndian<quint32>(at);
        at += 4;
        return value;
    };

    std::size_t filled = 0;
    while (filled < total) {
        if (end - at < 4)
            return {BlockError::Truncated, 0};
        const quint32 code = word();
        if ((code & RunCodeMask) != RunCode) {
            pixels[place.next()] = qint32(code);
            ++filled;
            continue;
        }
        // The low byte holds the length less two: 0x00 means 2 pixels, 0xFF means 257.
        const std::size_t count = (code & 0xFFu) + 2;
        qint32 value = Transparent;
        if (!(code & RunIsTransparent)) {
            if (end - at < 4)
                return {BlockError::RunValueMissing, 0};
            value = qint32(word());
            // No pixel type has the run code's top byte, and a block could not
            // write such a pixel back: saving it would corrupt the file.
            if ((quint32(value) & RunCodeMask) == RunCode)
                return {BlockError::RunValueIsCode, 0};
        }
        // The subtraction cannot wrap, as filled is below total here. A run may cross into the
        // next row or column.
        if (count > total - filled)
            return {BlockError::RunPastEnd, 0};
        for (std::size_t n = 0; n < count; ++n)
            pixels[place.next()] = value;
        filled += count;
    }
    grid.assignColumnMajor(std::move(pixels));
    return {BlockError::None, at - data.data()};
}

} // namespace

void appendBlock(QByteArray &out, const PixelGrid &grid, BlockOrder order)
{
    const int width = grid.width();
    const int height = grid.height();
    const qsizetype start = out.size();
    // Sized once up front, so the write pointer stays valid while either order below fills the
    // added bytes.
    out.resize(start + maxBlockBytes(width, height));
    char *to = out.data() + start;
    auto put = [&to](qint32 value) {
        qToLittleEndian(quint32(value), to);
        to += 4;
    };
    if (order == BlockOrder::Columns) {
        for (qint32 value : grid.columnMajor())
            put(value);
        return;
    }
    // Rows run across the column-major storage, so each pixel is looked up by its coordinates.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(grid[x][y]);
}

BlockRead readBlock(QByteArrayView data, BlockOrder order, PixelGrid &grid)
{
    return order == BlockOrder::Rows ? decode<BlockOrder::Rows>(data, grid) : decode<BlockOrder::Columns>(data, grid);
}

} // namespace Revadov::core
