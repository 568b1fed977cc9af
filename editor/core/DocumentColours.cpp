#include "editor/core/DocumentColours.h"

#include "paintfield/core/PixelValue.h"

#include <algorithm>
#include <bit>

namespace Q3V::core {

using namespace Revadov::core;

namespace {

// A value and how many pixels hold it.
struct Count
{
    quint32 value;
    quint32 pixels;
};

// The counts are gathered a part of the values at a time, each part small
// enough for its table to stay in the fastest cache: a document of a value a
// pixel then costs a few times reading its pixels, not a cache miss a pixel.
constexpr quint32 hashOf(quint32 value) { return value * 0x9E3779B1u; }

// No counted value is special: an empty slot holds one.
constexpr quint32 Empty = quint32(Transparent);

// Values used equally often in the order of their 32 bits read unsigned.
constexpr bool before(const Count &a, const Count &b)
{
    return a.pixels != b.pixels ? a.pixels > b.pixels : a.value < b.value;
}

// The most values that come first, kept as a heap whose top is the last of them.
class Leaders
{
public:
    Leaders(std::size_t most, std::size_t offered)
        : m_most(most)
    {
        m_kept.reserve(std::min(most, offered));
    }
    void offer(const Count &count)
    {
        // Most are not among them: one comparison turns them away.
        if (m_kept.size() == m_most && (m_most == 0 || !before(count, m_kept.front())))
            return;
        if (m_kept.size() < m_most) {
            m_kept.push_back(count);
            std::push_heap(m_kept.begin(), m_kept.end(), before);
        } else {
            std::pop_heap(m_kept.begin(), m_kept.end(), before);
            m_kept.back() = count;
            std::push_heap(m_kept.begin(), m_kept.end(), before);
        }
    }
    std::vector<qint32> values()
    {
        std::sort_heap(m_kept.begin(), m_kept.end(), before);
        std::vector<qint32> values;
        values.reserve(m_kept.size());
        for (const Count &count : m_kept)
            values.push_back(qint32(count.value));
        return values;
    }

private:
    std::size_t m_most;
    std::vector<Count> m_kept;
};

} // namespace

std::vector<qint32> documentColours(const Document &document, int most)
{
    // Kept from one count to the next on the thread: fresh pages for a
    // document of a value a pixel cost more than counting it.
    thread_local std::vector<Count> runs, parted, table;
    thread_local std::vector<quint32> used; // the slots a part took, in the order it took them
    // Empty areas and painted shapes stand in long runs of one value: a run
    // is counted once.
    runs.clear();
    for (const PixelGrid &grid : document.fields) {
        const std::vector<qint32> &pixels = grid.columnMajor();
        for (auto run = pixels.begin(); run != pixels.end();) {
            const qint32 value = *run;
            const auto end = std::find_if(run, pixels.end(), [value](qint32 pixel) { return pixel != value; });
            if (!isSpecial(value))
                runs.push_back({quint32(value), quint32(end - run)});
            run = end;
        }
    }
    // Parts of about a thousand runs, each counted in a table of at least
    // twice as many slots that stays in the fastest cache, found by the hash's
    // bits below those that chose the part.
    const int partBits = std::min(12, int(std::bit_width(runs.size() / 1024)));
    const auto partOf = [partBits](quint32 value) { return partBits > 0 ? hashOf(value) >> (32 - partBits) : 0u; };
    std::vector<std::size_t> partStart((std::size_t(1) << partBits) + 1, 0);
    for (const Count &run : runs)
        ++partStart[partOf(run.value) + 1];
    std::size_t largestPart = 0;
    for (std::size_t part = 1; part < partStart.size(); ++part) {
        largestPart = std::max(largestPart, partStart[part]);
        partStart[part] += partStart[part - 1];
    }
    parted.resize(runs.size());
    std::vector<std::size_t> next(partStart.begin(), partStart.end() - 1);
    for (const Count &run : runs)
        parted[next[partOf(run.value)]++] = run;

    const int tableBits = std::max(4, int(std::bit_width(2 * largestPart)));
    // Every slot is left empty after its part, and a slot taken is first
    // told in used: one that a failed count left taken is emptied here.
    for (const quint32 slot : used)
        table[slot] = {Empty, 0};
    used.clear();
    table.resize(std::max(table.size(), std::size_t(1) << tableBits), Count{Empty, 0});
    Leaders leaders(std::size_t(std::max(most, 0)), runs.size());
    for (std::size_t part = 0; part + 1 < partStart.size(); ++part) {
        const std::size_t size = partStart[part + 1] - partStart[part];
        const int bits = std::max(4, int(std::bit_width(2 * size)));
        const quint32 mask = (1u << bits) - 1;
        for (std::size_t k = partStart[part]; k < partStart[part + 1]; ++k) {
            const Count run = parted[k];
            quint32 slot = (hashOf(run.value) << partBits) >> (32 - bits);
            while (table[slot].value != run.value && table[slot].value != Empty)
                slot = (slot + 1) & mask;
            if (table[slot].value == Empty) {
                used.push_back(slot);
                table[slot].value = run.value;
            }
            table[slot].pixels += run.pixels;
        }
        for (const quint32 slot : used) {
            leaders.offer(table[slot]);
            table[slot] = {Empty, 0};
        }
        used.clear();
    }
    return leaders.values();
}

} // namespace Q3V::core
