#include "editor/core/Palette.h"

#include "paintfield/core/TypeColours.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace Q3V::core {

using namespace Revadov::core;

QString hexColour(qint32 value)
{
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
    if (m_values.size() > std::size_t(Most))
        m_values.pop_back();
}

std::vector<TypeCount> typeCounts(const Document &document)
{
    // The two special values by themselves, every other value by its type byte.
    std::array<qint64, 256> byType{};
    qint64 transparent = 0, halfTransparent = 0;
    for (const PixelGrid &grid : document.fields)
        for (const qint32 value : grid.columnMajor()) {
            if (value == Transparent)
                ++transparent;
            else if (value == HalfTransparent)
                ++halfTransparent;
            else
                ++byType[quint32(value) >> 24];
        }
    std::vector<TypeCount> counts;
    const auto add = [&counts](qint32 type, qint64 count) {
        if (count > 0)
            counts.push_back({type, count});
    };
    add(Transparent, transparent);
    add(HalfTransparent, halfTransparent);
    std::array<bool, 256> listed{};
    for (const TypeColour &entry : TypeMapPalette)
        if (!isSpecial(entry.type)) {
            listed[quint32(entry.type) >> 24] = true;
            add(entry.type, byType[quint32(entry.type) >> 24]);
        }
    for (quint32 byte = 0; byte < 256; ++byte)
        if (!listed[byte])
            add(typeCode(byte), byType[byte]);
    return counts;
}

} // namespace Q3V::core
