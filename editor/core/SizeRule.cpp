#include "editor/core/SizeRule.h"

namespace Q3V::core {

bool inRange(const SizeValues &sizes, DocumentKind kind)
{
    return sizeRange(1, kind).contains(sizes.size1) && sizeRange(2, kind).contains(sizes.size2)
        && sizeRange(3, kind).contains(sizes.size3) && sizeRange(4, kind).contains(sizes.size4);
}

QString millimetres(int size, const QLocale &locale)
{
    // The digits stay ASCII in every locale, like the "px" and "mm" around
    // them; only the decimal separator is the user's.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(size * 116.75, 'f', QLocale::FloatingPointShortest).replace(u'.', locale.decimalPoint());
}

} // namespace Q3V::core
