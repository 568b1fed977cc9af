// The palette's pure parts: a colour written as "#RRGGBB" and back, the last
// values the two sides painted with, and the pixel types a document uses
// with their counts, for the types view's legend.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QColor>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace Q3V::core {

// "#RRGGBB" of a value's colour bits, upper case.
QString hexColour(qint32 value);
// A colour as typed: "#" and six hexadecimal digits, spaces around allowed;
// anything else is none.
std::optional<QColor> parseHexColour(const QString &typed);

// The values used last, the newest first, each once.
class RecentValues
{
public:
    static constexpr int Most = 8;

    // value is the newest now; one used before moves to the front.
    void use(qint32 value);
    const std::vector<qint32> &values() const { return m_values; }

private:
    std::vector<qint32> m_values;
};

struct TypeCount
{
    qint32 type; // Transparent, HalfTransparent or type byte << 24, as in the type map
    qint64 count;

    friend bool operator==(const TypeCount &, const TypeCount &) = default;
};
// How many pixels have each type, kept up to date through the writes made
// since it was counted: a stroke's move is a few cells, a count 187,392.
class TypeTally
{
public:
    explicit TypeTally(const Document &document);
    // n more pixels (fewer where negative) hold value.
    void add(qint32 value, qint64 n);
    // The types in the type map's order (the listed ones first, then any
    // other type byte upwards), only those used.
    std::vector<TypeCount> counts() const;

private:
    // The type bytes' counts and, last, the two special values'.
    std::array<qint64, 258> m_counts{};
};

// The pixel types of the document's fields, as TypeTally::counts gives them.
std::vector<TypeCount> typeCounts(const Document &document);

} // namespace Q3V::core
