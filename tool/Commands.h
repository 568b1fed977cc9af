// q3vtool's commands: render, import, info and thumbnail. Each takes the whole
// command line (program name first, then the command), writes what it makes
// to files and standard output and every complaint to the error stream, and
// returns the exit status: 0 done, 1 an input was damaged or refused or an
// output could not be written (the other inputs of the call are still
// processed), 2 wrong usage or an output that may not be written (then
// nothing is written at all).
#pragma once

#include "editor/core/CommandLine.h"
#include "tool/ToolTexts.h"

#include <QTextStream>

namespace Q3V::tool {

using core::CommandLine;

int runCommand(const CommandLine &line, const Texts &texts, QTextStream &out, QTextStream &err);

} // namespace Q3V::tool
