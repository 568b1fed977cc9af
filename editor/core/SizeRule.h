// The four size values and what follows from them: the ranges of their
// fields, every painting field's size by document kind, and the millimetre
// length shown beside each value.
#pragma once

#include <QLocale>
#include <QSize>
#include <QString>

#include <array>

namespace Q3V::core {

enum class DocumentKind { Vehicle, Landscape };

// size1 … size4 as the settings page shows them (size 4 on top).
struct SizeValues
{
    int size1 = 0;
    int size2 = 0;
    int size3 = 0;
    int size4 = 0;

    friend bool operator==(const SizeValues &, const SizeValues &) = default;
};

struct SizeRange
{
    int minimum;
    int maximum;

    constexpr bool contains(int value) const { return value >= minimum && value <= maximum; }
};

// number: 1 … 4. Sizes 1 and 2 go down to 0 in landscape documents.
constexpr SizeRange sizeRange(int number, DocumentKind kind)
{
    const bool landscape = kind == DocumentKind::Landscape;
    switch (number) {
    case 1: return {landscape ? 0 : 8, 56};
    case 2: return {landscape ? 0 : 16, 64};
    case 3: return {8, 56};
    default: return {32, 1024};
    }
}
bool inRange(const SizeValues &sizes, DocumentKind kind);

// The largest value of every size: the largest document of a kind.
constexpr SizeValues largestSizes(DocumentKind kind)
{
    return {sizeRange(1, kind).maximum, sizeRange(2, kind).maximum, sizeRange(3, kind).maximum,
            sizeRange(4, kind).maximum};
}

// Half of size 4, rounded to the nearest whole number, ties to the even one.
constexpr int halfOf(int size4)
{
    const int half = size4 / 2;
    return (size4 % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

// Width × height of painting field 1 … 6 (revadov1 … revadov6). In a landscape
// document only field 1 is in use.
constexpr QSize fieldSize(int field, DocumentKind kind, const SizeValues &sizes)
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

// One graphic pixel stands for 116.75 mm; shortest form, ASCII digits with
// the locale's decimal separator, no digit grouping.
QString millimetres(int size, const QLocale &locale);

} // namespace Q3V::core
