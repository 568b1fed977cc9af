// The pixel readout's text fitted to the readout's width: cut at its end
// where it does not fit. Measuring a text lays it out as drawing it does, and
// the readout's text changes at every move of the pointer, so the texts
// alike but for their digits are measured once, with the widest digit in
// each place of one.
#pragma once

#include <QFont>
#include <QHash>
#include <QString>

namespace Q3V {

class FittedReadout
{
public:
    // text as it fits width pixels in font: the whole of it, or its start and an ellipsis.
    QString fitted(const QString &text, const QFont &font, int width);

private:
    // Whether the texts with each digit the widest one fit, by that text; for this font and width.
    QHash<QString, bool> m_fits;
    QFont m_font;
    int m_width = -1;
    QChar m_widestDigit;
};

} // namespace Q3V
