// The field's tools by their numbers: the one table the field dispatches
// its mouse events through. A new tool is one file and one row here.
#pragma once

#include "paintfield/core/Gesture.h"
#include "paintfield/core/Tool.h"

#include <memory>
#include <vector>

namespace Revadov::core {

std::unique_ptr<Gesture> freehandTool();
std::unique_ptr<Gesture> rectangleTool();
std::unique_ptr<Gesture> lineTool();
std::unique_ptr<Gesture> pickerTool();
std::unique_ptr<Gesture> fillTool();
std::unique_ptr<Gesture> selectTool();

struct ToolRow
{
    Tool tool;
    std::unique_ptr<Gesture> (*make)();
};

inline constexpr ToolRow ToolTable[] = {
    {Freehand, freehandTool}, {Rectangle, rectangleTool}, {Line, lineTool},
    {Picker, pickerTool},     {Fill, fillTool},           {Select, selectTool},
};

// One gesture of each tool, as one field keeps them.
struct ToolSet
{
    ToolSet();
    // The gesture of a tool number; none for a number no tool has.
    Gesture *find(qint8 tool) const;

private:
    std::vector<std::pair<qint8, std::unique_ptr<Gesture>>> m_tools;
};

} // namespace Revadov::core
