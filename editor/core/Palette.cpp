/*
 * Converts colours to and from their typed form, keeps a short list of recent values and counts
 * pixels by type. A TypeTally counts a whole document once; after that its owner reports each
 * change through add, and counts turns the slots into an ordered list.
 */
#include "editor/core/Palette.h"

#include "paintfield/core/TypeColours.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace Q3V::core {

using namespace Revadov::core;

QString hexColour(qint32 value)
{
    // The mask drops the type byte and the padding keeps six digits: 0x01000A12 gives "#000A12".
    return u'#' + QStringLiteral("%1").arg(quint32(value) & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QColor> parseHexColour(const QString &typed)
{
    static const QRegularExpression form(QStringLiteral("\\A\\s*#([0-9A-Fa-f]{6})\\s*\\z"));
    const QRegularExpressionMatch match = form.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    return QColor::fromRgb(QRgb(match.captured(1).toUInt(nullptr, 16)));
}

void RecentValues::use(qint32 value)
{
    const auto found = std::find(m_values.begin(), m_values.end(), value);
    if (found != m_values.end())
        m_values.erase(found);
    m_values.insert(m_values.begin(), value);
    // One call adds at most one value, so dropping one is enough to keep the limit.
    if (m_values.size() > std::size_t(Most))
        m_values.pop_back();
}

namespace {

constexpr std::size_t TransparentSlot = 256;
constexpr std::size_t HalfTransparentSlot = 257;

// The two special values by themselves, every other value by its type byte.
std::size_t slotOf(qint32 value)
{
    // The special values are compared first, or they would be counted under their top byte. The
    // unsigned cast keeps the shift within 0 to 255 for negative values.
    return value == Transparent    ? TransparentSlot
        : value == HalfTransparent ? HalfTransparentSlot
                                   : quint32(value) >> 24;
}

} // namespace

TypeTally::TypeTally(const Document &document)
{
    for (const PixelGrid &grid : document.fields)
        for (const qint32 value : grid.columnMajor())
            ++m_counts[slotOf(value)];
}

void TypeTally::add(qint32 value, qint64 n) { m_counts[slotOf(value)] += n; }

std::vector<TypeCount> TypeTally::counts() const
{
    std::vector<TypeCount> counts;
    const auto add = [&counts](qint32 type, qint64 count) {
        if (count > 0)
            counts.push_back({type, count});
    };
    add(Transparent, m_counts[TransparentSlot]);
    add(HalfTransparent, m_counts[HalfTransparentSlot]);
    std::array<bool, 256> listed{};
    for (const TypeColour &entry : TypeMapPalette)
        if (!isSpecial(entry.type)) {
            // Marks the byte as reported, so that the last loop does not list it again.
            listed[quint32(entry.type) >> 24] = true;
            add(entry.type, m_counts[quint32(entry.type) >> 24]);
        }
    for (quint32 byte = 0; byte < 256; ++byte)
        if (!listed[byte])
            add(typeCode(byte), m_counts[byte]);
    return counts;
}

std::vector<TypeCount> typeCounts(const Document &document) { return TypeTally(document).counts(); }

} // namespace Q3V::core
