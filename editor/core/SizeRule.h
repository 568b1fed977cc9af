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

    bool contains(int value) const { return value >= minimum && value <= maximum; }
};

// number: 1 … 4. Sizes 1 and 2 go down to 0 in landscape documents.
SizeRange sizeRange(int number, DocumentKind kind);
bool inRange(const SizeValues &sizes, DocumentKind kind);

// Half of size 4, rounded to the nearest whole number, ties to the even one.
constexpr int halfOf(int size4)
{
    const int half = size4 / 2;
    return (size4 % 2 != 0 && half % 2 != 0) ? half + 1 : half;
}

// Width × height of painting field 1 … 6 (revadov1 … revadov6). In a landscape
// document only field 1 is in use.
QSize fieldSize(int field, DocumentKind kind, const SizeValues &sizes);

// One graphic pixel stands for 116.75 mm; shortest form, ASCII digits with
// the locale's decimal separator, no digit grouping.
QString millimetres(int size, const QLocale &locale);

} // namespace Q3V::core
