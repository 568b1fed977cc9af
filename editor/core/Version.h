// The program's version, from the project's one version number in CMake. It
// goes into the title, the About box, the header of every saved document and
// the check of language files.
#pragma once

#include <QString>

namespace Q3V::core {

inline const QString ProgramVersion = QStringLiteral(Q3V_VERSION);

} // namespace Q3V::core
