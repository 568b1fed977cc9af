// The five recent-file slots: slot 1 the oldest name still listed, slot 5 the
// newest once all are in use.
#pragma once

#include <QString>

#include <array>

namespace Q3V::core {

inline constexpr int RecentSlots = 5;
using RecentFiles = std::array<QString, RecentSlots>;

// Names are exact, case-sensitive texts. A name takes the first free slot or,
// with none free, the oldest drops out; a name already listed leaves its slot
// first, so that it is never listed twice and is the newest again.
void enterRecentFile(RecentFiles &names, QString name);

} // namespace Q3V::core
