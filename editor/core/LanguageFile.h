// Language files: 49 lines of text whose meaning is their line number alone.
// Without a byte-order mark a file is UTF-7 whose bytes of 128 and above stand
// for U+0080 … U+00FF, so that umlauts stored as single Latin-1 bytes read right.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

namespace Q3V::core {

inline constexpr int LanguageLines = 49;

// UTF-7 as RFC 2152 defines it, bytes of 128 and above read as Latin-1.
QString decodeUtf7(QByteArrayView bytes);

// Decodes by the byte-order mark (UTF-8, UTF-16, UTF-32) or else as UTF-7, and
// returns at most the first 49 lines, ended by CR, LF or CRLF, nothing trimmed.
QStringList languageFileLines(QByteArrayView bytes);

struct LanguageTexts
{
    QString version;
    std::array<QString, 11> farbtyp;
    std::array<QString, 10> statusbar;
    std::array<QString, 18> menubar;
    std::array<QString, 9> sonstige;
};

enum class LanguageError {
    None,
    EndsBeforeLine13, // not even every pixel-type name is there
};

struct LanguageRead
{
    LanguageError error;
    LanguageTexts texts;
};

// Lines from 13 on that the file does not have count as empty texts. The
// version line is read even from a file that is refused.
LanguageRead readLanguageFile(QByteArrayView bytes);

} // namespace Q3V::core
