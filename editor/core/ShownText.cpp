#include "editor/core/ShownText.h"

namespace Q3V::core {

namespace {

constexpr char16_t Ellipsis = u'…';

// The first count units of text, one fewer where a surrogate pair would be split.
QString head(const QString &text, qsizetype count)
{
    if (count > 0 && text[count - 1].isHighSurrogate())
        --count;
    return text.first(count);
}

// The last count units of text, one fewer where a surrogate pair would be split.
QString tail(const QString &text, qsizetype count)
{
    if (count > 0 && text[text.size() - count].isLowSurrogate())
        --count;
    return text.last(count);
}

} // namespace

QString shortenedAtEnd(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    return head(text, maxLength - 1) + Ellipsis;
}

QString shortenedInMiddle(const QString &text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    const qsizetype kept = maxLength - 1;
    return head(text, kept - kept / 2) + Ellipsis + tail(text, kept / 2);
}

} // namespace Q3V::core
