#include "editor/core/RecentFiles.h"

#include <algorithm>

namespace Q3V::core {

void enterRecentFile(RecentFiles &names, const QString &name)
{
    for (QString &slot : names) {
        if (slot.isEmpty() || slot == name) {
            slot = name;
            return;
        }
    }
    std::shift_left(names.begin(), names.end(), 1);
    names.back() = name;
}

} // namespace Q3V::core
