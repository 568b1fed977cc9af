#include "BlockCodec.h"

#include <QtEndian>

namespace Revadov::core {

namespace {

constexpr quint32 RunCodeMask = 0xFF000000u;
constexpr quint32 RunCode = 0xC0000000u;
constexpr quint32 RunIsTransparent = 0x00010000u;

// Maps the n-th decoded value to its place in the column-major grid.
class Placement
{
public:
    Placement(BlockOrder order, int width, int height)
        : m_rows(order == BlockOrder::Rows)
        , m_width(width)
        , m_height(height)
    {
    }

    std::size_t next()
    {
        if (!m_rows)
            return m_index++;
        const std::size_t at = std::size_t(m_x) * std::size_t(m_height) + std::size_t(m_y);
        if (++m_x == m_width) {
            m_x = 0;
            ++m_y;
        }
        return at;
    }

private:
    bool m_rows;
    int m_width;
    int m_height;
    std::size_t m_index = 0;
    int m_x = 0;
    int m_y = 0;
};

} // namespace

void appendBlock(QByteArray &out, const PixelGrid &grid, BlockOrder order)
{
    const int width = grid.width();
    const int height = grid.height();
    const qsizetype start = out.size();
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
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            put(grid[x][y]);
}

BlockRead readBlock(QByteArrayView data, BlockOrder order, PixelGrid &grid)
{
    const std::size_t total = std::size_t(grid.width()) * std::size_t(grid.height());
    std::vector<qint32> pixels(total);
    Placement place(order, grid.width(), grid.height());
    const char *at = data.data();
    const char *const end = at + data.size();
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
        if (count > total - filled)
            return {BlockError::RunPastEnd, 0};
        for (std::size_t n = 0; n < count; ++n)
            pixels[place.next()] = value;
        filled += count;
    }
    grid.assignColumnMajor(std::move(pixels));
    return {BlockError::None, at - data.data()};
}

} // namespace Revadov::core
