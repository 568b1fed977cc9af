#include "paintfield/core/PixelGrid.h"

#include <algorithm>
#include <cassert>

namespace Revadov::core {

PixelGrid::PixelGrid(int width, int height, qint32 value)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), value)
{}

void PixelGrid::resize(int width, int height, qint32 grown)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == m_width && height == m_height)
        return;
    std::vector<qint32> pixels(std::size_t(width) * std::size_t(height), grown);
    const int keptColumns = std::min(width, m_width);
    const int keptRows = std::min(height, m_height);
    for (int column = 0; column < keptColumns; ++column) {
        const auto from = m_pixels.begin() + std::ptrdiff_t(column) * m_height;
        std::copy(from, from + keptRows, pixels.begin() + std::ptrdiff_t(column) * height);
    }
    m_width = width;
    m_height = height;
    m_pixels = std::move(pixels);
}

CellChanges merged(CellChanges writes)
{
    std::stable_sort(writes.begin(), writes.end(), [](const CellChange &a, const CellChange &b) {
        return std::pair(a.column, a.row) < std::pair(b.column, b.row);
    });
    CellChanges changes;
    for (const CellChange &write : writes) {
        if (!changes.empty() && changes.back().column == write.column && changes.back().row == write.row)
            changes.back().after = write.after;
        else
            changes.push_back(write);
    }
    std::erase_if(changes, [](const CellChange &c) { return c.before == c.after; });
    return changes;
}

void PixelGrid::fill(qint32 value) { std::fill(m_pixels.begin(), m_pixels.end(), value); }

void PixelGrid::assignColumnMajor(std::vector<qint32> &&pixels)
{
    assert(pixels.size() == m_pixels.size());
    m_pixels = std::move(pixels);
}

} // namespace Revadov::core
