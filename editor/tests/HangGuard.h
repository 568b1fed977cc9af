// The bound of a test that guards against a hang (a pipe read that never
// ends, work that grows without bound): many seconds, so that a busy machine
// or a sanitizer build never reaches it. How fast the work is belongs in a
// benchmark (bench/), beside its plain reference.
#pragma once

#include <QtGlobal>

namespace Q3VTest {

inline constexpr qint64 HangGuardMs = 30000;

} // namespace Q3VTest
