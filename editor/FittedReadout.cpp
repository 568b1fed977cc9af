#include "editor/FittedReadout.h"

#include <QFontMetrics>

namespace Q3V {

namespace {

// The texts told apart at most: beyond, the measures start anew.
constexpr qsizetype MaxMeasured = 1024;

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString FittedReadout::fitted(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (width != m_width || font != m_font || m_fits.size() >= MaxMeasured) {
        m_fits.clear();
        m_font = font;
        m_width = width;
        m_widestDigit = u'0';
        for (char16_t c = u'1'; c <= u'9'; ++c)
            if (metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(m_widestDigit))
                m_widestDigit = QChar(c);
    }
    QString widest = text;
    for (QChar &c : widest)
        if (isDigit(c))
            c = m_widestDigit;
    auto fits = m_fits.constFind(widest);
    // A character's width to spare, for the pairs of characters a font sets closer or wider.
    if (fits == m_fits.cend())
        fits = m_fits.insert(widest, metrics.horizontalAdvance(widest) + metrics.averageCharWidth() <= width);
    return *fits ? text : metrics.elidedText(text, Qt::ElideRight, width);
}

} // namespace Q3V
