// The document file reader on any bytes, for either kind of name.
#include "editor/core/DocumentFile.h"
#include "editor/core/Version.h"

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const DocumentKind kind = data[0] & 1 ? DocumentKind::Landscape : DocumentKind::Vehicle;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const DocumentRead read = readDocument(bytes, kind);
    if (read.error != DocumentError::None) {
        if (!read.document.fields.empty())
            std::abort(); // no half-read document
        return 0;
    }
    if (!inRange(read.document.sizes, kind))
        std::abort();
    // A document that was read saves as a file that reads the same.
    const DocumentRead again = readDocument(writeDocument(read.document, ProgramVersion), kind);
    if (again.error != DocumentError::None || !(again.document == read.document))
        std::abort();
    return 0;
}
