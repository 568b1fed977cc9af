#include "editor/core/DocumentColours.h"

#include "paintfield/core/PixelValue.h"

#include <QHash>

#include <algorithm>

namespace Q3V::core {

using namespace Revadov::core;

std::vector<qint32> documentColours(const Document &document, int most)
{
    QHash<quint32, qint64> counts;
    for (const PixelGrid &grid : document.fields) {
        const std::vector<qint32> &pixels = grid.columnMajor();
        // Empty areas and painted shapes stand in long runs of one value: one
        // look-up a run keeps the count near the cost of reading the pixels.
        for (auto run = pixels.begin(); run != pixels.end();) {
            const qint32 value = *run;
            const auto end = std::find_if(run, pixels.end(), [value](qint32 pixel) { return pixel != value; });
            if (!isSpecial(value))
                counts[quint32(value)] += end - run;
            run = end;
        }
    }
    std::vector<std::pair<quint32, qint64>> used(counts.keyValueBegin(), counts.keyValueEnd());
    const auto first = [](const std::pair<quint32, qint64> &a, const std::pair<quint32, qint64> &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    const auto kept = used.begin() + std::clamp<qsizetype>(most, 0, qsizetype(used.size()));
    std::partial_sort(used.begin(), kept, used.end(), first);
    std::vector<qint32> colours;
    colours.reserve(std::size_t(kept - used.begin()));
    for (auto entry = used.begin(); entry != kept; ++entry)
        colours.push_back(qint32(entry->first));
    return colours;
}

} // namespace Q3V::core
