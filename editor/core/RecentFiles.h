// The five recent-file slots: slot 1 the oldest name still listed, slot 5 the
// newest once all are in use.
#pragma once

#include <QString>

#include <array>

namespace Q3V::core {

inline constexpr int RecentSlots = 5;
using RecentFiles = std::array<QString, RecentSlots>;

// Names are exact, case-sensitive texts. A name already listed keeps its slot;
// otherwise it takes the first free slot or, with none free, the oldest drops out.
void enterRecentFile(RecentFiles &names, const QString &name);

} // namespace Q3V::core
