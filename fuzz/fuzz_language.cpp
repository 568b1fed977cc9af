// The language file decoder on any bytes, and the shortening of what it reads.
#include "editor/core/LanguageFile.h"

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

namespace {

// A high surrogate without its low one after it, or a low one without its high one before it.
bool hasLoneSurrogate(const QString &text)
{
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (text[k].isHighSurrogate() && !(k + 1 < text.size() && text[k + 1].isLowSurrogate()))
            return true;
        if (text[k].isLowSurrogate() && !(k > 0 && text[k - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

// Shortened at either place: never longer than asked, and no surrogate pair
// cut in two where the line had none.
void checkShortening(const QString &line)
{
    for (const qsizetype length : {qsizetype(3), qsizetype(8), MaxShownPathLength}) {
        for (const QString &shortened : {shortenedAtEnd(line, length), shortenedInMiddle(line, length)}) {
            if (shortened.size() > length || (shortened.size() < line.size()) != (shortened != line))
                std::abort();
            if (hasLoneSurrogate(shortened) && !hasLoneSurrogate(line))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = languageFileLines(bytes);
    if (lines.size() > LastTextLine)
        std::abort();
    const LanguageRead read = readLanguageFile(bytes);
    if ((read.error == LanguageError::None) != (lines.size() >= 12))
        std::abort();
    if ((read.error == LanguageError::None) != describe(read.error).isEmpty())
        std::abort();
    if (!lines.isEmpty() && read.texts.version != shortenedAtEnd(lines.front(), MaxShownTextLength))
        std::abort();
    for (const QString &line : lines)
        checkShortening(line);
    for (const QString &text : read.texts.menubar)
        if (text.size() > MaxShownTextLength)
            std::abort();
    for (const QString &text : read.texts.more)
        if (text.size() > MaxShownSentenceLength)
            std::abort();
    return 0;
}
