#include "editor/core/LanguageFile.h"

#include <QFile>
#include <QStringDecoder>

namespace Q3V::core {

namespace {

// The value of a modified-base64 character, or -1.
int base64Value(uchar c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    // Inside a run '+' is a digit; it opens a run only outside one.
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // A break at the very end adds no empty last line: "a\r\nb\n" gives "a" and "b".
    while (start < size && lines.size() < LastTextLine) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(start, end - start));
        // CRLF must count as one break, or each line would be followed by an empty one and the
        // meanings would shift.
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace

std::optional<QString> languageFileFor(const QString &entry)
{
    if (entry == GermanEntry)
        return QStringLiteral("Deutsch.Q3V_Lang");
    if (entry == EnglishEntry)
        return QStringLiteral("English.Q3V_Lang");
    if (entry == UserDefinedEntry)
        return QStringLiteral("Nutzerdefiniert.Q3V_Lang");
    return std::nullopt;
}

QLocale localeFor(const QString &languageFile, const QLocale &system)
{
    const QLocale::Language language =
        languageFile == QStringLiteral("English.Q3V_Lang") ? QLocale::English : QLocale::German;
    return system.language() == language ? system : QLocale(language);
}

// Example: "+APw-" carries 0, 15 and 48, which make 1008 in 18 bits; the upper 16 are 252, so "ü"
// comes out and two padding bits remain.
QString decodeUtf7(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    bool shifted = false;
    bool justShifted = false; // directly after the '+' that opened the run
    quint32 bits = 0;
    int bitCount = 0;
    for (const char ch : bytes) {
        const uchar c = uchar(ch);
        if (shifted) {
            const int value = c < 0x80 ? base64Value(c) : -1;
            if (value >= 0) {
                justShifted = false;
                // At most 14 bits wait here, so with six more 24 are enough; the mask drops bits
                // already put out.
                bits = (bits << 6 | quint32(value)) & 0xFFFFFF;
                bitCount += 6;
                if (bitCount >= 16) {
                    bitCount -= 16;
                    out.append(QChar(char16_t(bits >> bitCount & 0xFFFF)));
                }
                continue;
            }
            // Any other byte ends the run; a '-' that ends it is absorbed, and
            // "+-" stands for a plus sign.
            shifted = false;
            // Leftover padding bits are dropped. Unless it is '-', the byte that ended the run is
            // text itself and is appended below.
            bitCount = 0;
            if (c == '-') {
                if (justShifted)
                    out.append(u'+');
                continue;
            }
        } else if (c == '+') {
            shifted = true;
            justShifted = true;
            bits = 0;
            bitCount = 0;
            continue;
        }
        out.append(QChar(char16_t(c)));
    }
    return out;
}

QStringList languageFileLines(QByteArrayView bytes)
{
    // Finds only a byte-order mark, so UTF-8 without one is read as UTF-7, each byte from 128 up
    // becoming its own character.
    const std::optional<QStringConverter::Encoding> bom = QStringConverter::encodingForData(bytes);
    if (!bom)
        return splitLines(decodeUtf7(bytes));
    QStringDecoder decoder(*bom); // skips the byte-order mark
    return splitLines(decoder.decode(bytes));
}

LanguageRead readLanguageFile(QByteArrayView bytes)
{
    const QStringList lines = languageFileLines(bytes);
    LanguageTexts texts;
    qsizetype next = 0;
    auto line = [&]() { return next < lines.size() ? shortenedAtEnd(lines[next++], MaxShownTextLength) : QString(); };
    texts.version = line();
    // Twelve lines are the version and the eleven farbtyp names.
    if (lines.size() < 12)
        return {LanguageError::EndsBeforeLine13, texts};
    // The array sizes fix the positions: 1 + 11 + 10 + 18 + 9 = 49, or LanguageLines. Resizing one
    // moves every later text.
    for (QString &t : texts.farbtyp)
        t = line();
    for (QString &t : texts.statusbar)
        t = line();
    for (QString &t : texts.menubar)
        t = line();
    for (QString &t : texts.sonstige)
        t = line();
    // A message may have paragraphs; a line of the file cannot hold a line break.
    for (const QString &sentence : lines.mid(LanguageLines))
        texts.more.append(
            shortenedAtEnd(sentence, MaxShownSentenceLength).replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    return {LanguageError::None, texts};
}

QString LanguageTexts::text(Text line) const { return more.value(qsizetype(indexOf(line))); }

LanguageTexts withFallback(LanguageTexts texts, const LanguageTexts &fallback)
{
    // An empty line after 49 is no text, as a text editor leaves such lines at a file's end.
    for (qsizetype at = 0; at < texts.more.size() && at < fallback.more.size(); ++at)
        if (texts.more[at].isEmpty())
            texts.more[at] = fallback.more[at];
    // Appending in order keeps each text at its line's index.
    for (qsizetype at = texts.more.size(); at < fallback.more.size(); ++at)
        texts.more.append(fallback.more[at]);
    return texts;
}

const LanguageTexts &builtInTexts()
{
    // Read at the first call only; later calls return the same object.
    static const LanguageTexts german = [] {
        QFile file(QStringLiteral(":/lang/Deutsch.Q3V_Lang"));
        file.open(QIODevice::ReadOnly);
        return readLanguageFile(file.readAll()).texts;
    }();
    return german;
}

// Also empty when texts lacks the sentence's line.
QString describe(LanguageError error, const LanguageTexts &texts)
{
    switch (error) {
    case LanguageError::None: return {};
    case LanguageError::EndsBeforeLine13: return texts.text(Text::LanguageEndsBeforeLine13);
    }
    return {};
}

} // namespace Q3V::core
