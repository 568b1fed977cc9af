// The colours a document uses, as the editor offers them to take for a
// colour button: each distinct pixel value of its fields, the most used first.
#pragma once

#include "editor/core/DocumentFile.h"

#include <vector>

namespace Q3V::core {

// No more are offered: a strip of them stays small enough to choose from.
inline constexpr int MaxDocumentColours = 32;

// The distinct values of every field's pixels, the most used first; values
// used equally often in the order of their 32 bits read unsigned, so that the
// normal type comes first and the order does not depend on where the pixels
// lie. Transparent and half-transparent are left out: they carry no colour,
// and the pixel-type list offers each of them itself. At most most values.
// Counted in parts, each on a thread of Qt's global pool: as many as suit
// the machine and the document, or as many as parts says (1 to 12).
std::vector<qint32> documentColours(const Document &document, int most = MaxDocumentColours, int parts = 0);

} // namespace Q3V::core
