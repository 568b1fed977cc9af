// The language file decoder on any bytes.
#include "editor/core/LanguageFile.h"

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = languageFileLines(bytes);
    if (lines.size() > LanguageLines)
        std::abort();
    const LanguageRead read = readLanguageFile(bytes);
    if ((read.error == LanguageError::None) != (lines.size() >= 12))
        std::abort();
    if (!lines.isEmpty() && read.texts.version != shortenedAtEnd(lines.front(), MaxShownTextLength))
        std::abort();
    return 0;
}
