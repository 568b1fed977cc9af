// q3vtool's commands: render, import, info and thumbnail. Each takes the whole
// argument list (program name first, then the command), writes what it makes
// to files and standard output and every complaint to the error stream, and
// returns the exit status: 0 done, 1 an input was damaged or refused (the
// other inputs of the call are still processed), 2 wrong usage.
#pragma once

#include "tool/ToolTexts.h"

#include <QStringList>
#include <QTextStream>

namespace Q3V::tool {

int runCommand(const QStringList &arguments, const Texts &texts, QTextStream &out, QTextStream &err);

} // namespace Q3V::tool
