#include "editor/core/RecentFiles.h"

#include <algorithm>

namespace Q3V::core {

void enterRecentFile(RecentFiles &names, QString name)
{
    // A name listed already is the newest now: it leaves its slot, the newer
    // ones close up behind it, and it is entered as a new name.
    if (const auto listed = std::find(names.begin(), names.end(), name); listed != names.end()) {
        std::shift_left(listed, names.end(), 1);
        names.back().clear();
    }
    for (QString &slot : names) {
        if (slot.isEmpty()) {
            slot = std::move(name);
            return;
        }
    }
    std::shift_left(names.begin(), names.end(), 1);
    names.back() = std::move(name);
}

} // namespace Q3V::core
