#include "editor/core/SizeRule.h"

namespace Q3V::core {

SizeRange sizeRange(int number, DocumentKind kind)
{
    const bool landscape = kind == DocumentKind::Landscape;
    switch (number) {
    case 1: return {landscape ? 0 : 8, 56};
    case 2: return {landscape ? 0 : 16, 64};
    case 3: return {8, 56};
    default: return {32, 1024};
    }
}

bool inRange(const SizeValues &sizes, DocumentKind kind)
{
    return sizeRange(1, kind).contains(sizes.size1) && sizeRange(2, kind).contains(sizes.size2)
        && sizeRange(3, kind).contains(sizes.size3) && sizeRange(4, kind).contains(sizes.size4);
}

QSize fieldSize(int field, DocumentKind kind, const SizeValues &sizes)
{
    if (kind == DocumentKind::Landscape)
        return {sizes.size3, sizes.size4};
    switch (field) {
    case 1:
    case 6: return {sizes.size4, sizes.size3};
    case 2:
    case 4: return {sizes.size2, halfOf(sizes.size4)};
    default: return {sizes.size2, sizes.size1};
    }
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
