// The field's tools: their numbers, which the window sets and every field
// reads at each mouse event, and the one table the field dispatches its mouse
// events through. A new tool is its gesture file, its number and its row here.
#pragma once

#include "paintfield/core/Gesture.h"

#include <QtGlobal>

#include <memory>
#include <vector>

namespace Revadov::core {

// The numbers and the signed 8-bit type are those the shared tool member holds.
enum Tool : qint8 {
    Freehand = 0,
    Rectangle = 2,
    Line = 3,
    Picker = 4, // also while Ctrl is held
    Fill = 5,
    Select = 6,
};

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
