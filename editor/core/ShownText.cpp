/*
 * Turns text from outside into strings of bounded length that can be displayed. Cutting rests on
 * two helpers that never split a surrogate pair, and the line, label, message and path functions
 * build on it. Lengths count UTF-16 units, the ellipsis included. No state outlasts a call.
 */
#include "editor/core/ShownText.h"

#include <QDir>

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

// Letters are compared in lower case across the whole list, so the order of texts decides who gets
// which: "File", "Format" become "&File", "F&ormat". A text whose letters are all taken stays
// unmarked.
QStringList withMnemonics(const QStringList &texts)
{
    QStringList marked;
    QString taken;
    for (const QString &text : texts) {
        QString escaped = text;
        escaped.replace(u'&', QStringLiteral("&&"));
        for (qsizetype k = 0; k < escaped.size(); ++k) {
            const QChar c = escaped[k].toLower();
            if (escaped[k] == u'&') {
                ++k; // the doubled "&" of the text itself
                continue;
            }
            if (c.isLetter() && !taken.contains(c)) {
                taken.append(c);
                escaped.insert(k, u'&');
                break;
            }
        }
        marked.append(escaped);
    }
    return marked;
}

QString withControlsShown(const QString &name)
{
    QString out;
    out.reserve(name.size());
    // Goes unit by unit, so surrogates match no branch above the last and pass through unchanged.
    for (const QChar c : name) {
        if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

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
    // One unit is set aside for the ellipsis, and the start gets the odd one: for 120, kept is
    // 119, split into 60 and 59.
    const qsizetype kept = maxLength - 1;
    return head(text, kept - kept / 2) + Ellipsis + tail(text, kept / 2);
}

QString shownPath(const QString &path, qsizetype maxLength)
{
    // Controls are written out before the cut, since one unit can grow to six and would otherwise
    // exceed maxLength.
    return shortenedInMiddle(withControlsShown(QDir::toNativeSeparators(path)), maxLength);
}

QString withLinesBounded(const QString &text, int maxLines, qsizetype maxLineLength)
{
    QStringList lines = text.split(u'\n');
    const bool cut = lines.size() > maxLines;
    if (cut)
        lines.resize(maxLines);
    for (QString &line : lines)
        line = shortenedAtEnd(line, maxLineLength);
    // A last line already at the limit makes room for the ellipsis: 1000 units become 1001, then
    // 999 and the ellipsis.
    if (cut && !lines.last().endsWith(Ellipsis))
        lines.last() = shortenedAtEnd(lines.last() + Ellipsis, maxLineLength);
    return lines.join(u'\n');
}

QString shownMessage(const QString &text) { return withLinesBounded(text, MaxShownLines, MaxShownLineLength); }

QString shownLabel(const QString &text, qsizetype maxLength) { return withLinesBounded(text, 1, maxLength); }

QString shownDateTime(const QDateTime &moment, const QLocale &locale)
{
    // A short date's year of two digits could be any century's.
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // Without this check, "yyyy" would be matched twice and grow to eight letters.
    if (!date.contains(QStringLiteral("yyyy")))
        date.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(moment.date(), date) + QStringLiteral(", ")
        + locale.toString(moment.time(), QLocale::ShortFormat);
}

} // namespace Q3V::core
