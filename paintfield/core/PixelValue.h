// Pixel values: one signed 32-bit word per pixel, pixel type in the top byte,
// red, green and blue below it.
#pragma once

#include <QtGlobal>

#include <array>

namespace Revadov::core {

// Recognised only by all 32 bits; their low 24 bits are not a colour.
inline constexpr qint32 Transparent = qint32(0x80000001u);
inline constexpr qint32 HalfTransparent = qint32(0x80000002u);
// One of the two values above, which carry no colour.
constexpr bool isSpecial(qint32 value) { return value == Transparent || value == HalfTransparent; }

constexpr qint32 packPixel(int red, int green, int blue, qint8 type)
{
    // A negative type keeps only its low eight bits, as the sign bits shift out.
    return qint32(quint32(quint8(type)) << 24 | quint32(red & 0xFF) << 16 | quint32(green & 0xFF) << 8
                  | quint32(blue & 0xFF));
}

constexpr int redOf(qint32 value) { return int(quint32(value) >> 16 & 0xFF); }
constexpr int greenOf(qint32 value) { return int(quint32(value) >> 8 & 0xFF); }
constexpr int blueOf(qint32 value) { return int(quint32(value) & 0xFF); }
constexpr qint8 typeOf(qint32 value) { return qint8(quint8(quint32(value) >> 24)); }

// The pixel types a pixel-type list offers, by list position. Positions 0 and 1
// select the two special whole values; the others pack the chosen colour.
inline constexpr int PixelTypePositions = 11;
inline constexpr std::array<qint8, PixelTypePositions> TypeCodeAtPosition{-128, -128, 0,   80,  81, 96,
                                                                          97,   98,   100, 101, 102};
inline constexpr int NormalTypePosition = 2;

// The list position that selects a value's type: the special values by their
// whole value, the other values by their type byte; none for an unlisted type.
constexpr int positionOfValue(qint32 value)
{
    if (value == Transparent)
        return 0;
    if (value == HalfTransparent)
        return 1;
    for (int position = NormalTypePosition; position < PixelTypePositions; ++position)
        if (TypeCodeAtPosition[std::size_t(position)] == typeOf(value))
            return position;
    return -1;
}

constexpr qint32 pixelForPosition(int position, int red, int green, int blue)
{
    if (position == 0)
        return Transparent;
    if (position == 1)
        return HalfTransparent;
    return packPixel(red, green, blue, TypeCodeAtPosition[std::size_t(position)]);
}

// A colour chosen for a side keeps the side's pixel type, except that the two
// special values and every type of 0x80 and above take the normal type.
constexpr bool recolourTakesNormalType(qint32 value) { return value < 0; }
constexpr qint32 recoloured(qint32 value, int red, int green, int blue)
{
    return packPixel(red, green, blue, recolourTakesNormalType(value) ? 0 : typeOf(value));
}

// A pixel given painted's type, keeping its colour: a value without colour of
// its own (either special value) is taken whole, and so is any value painted
// onto a pixel that has no colour to keep.
constexpr qint32 retyped(qint32 pixel, qint32 painted)
{
    if (isSpecial(painted) || isSpecial(pixel))
        return painted;
    return packPixel(redOf(pixel), greenOf(pixel), blueOf(pixel), typeOf(painted));
}

} // namespace Revadov::core
