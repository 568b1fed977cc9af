/*
 * Makes each table row's gesture once, so every lookup of a number returns the same object.
 */
#include "paintfield/core/ToolTable.h"

namespace Revadov::core {

ToolSet::ToolSet()
{
    for (const ToolRow &row : ToolTable)
        m_tools.emplace_back(row.tool, row.make());
}

// The set keeps ownership of the returned gesture.
Gesture *ToolSet::find(qint8 tool) const
{
    for (const auto &[number, gesture] : m_tools)
        if (number == tool)
            return gesture.get();
    return nullptr;
}

} // namespace Revadov::core
