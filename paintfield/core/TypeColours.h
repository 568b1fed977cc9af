// The fixed colour of each pixel type: the exported type map codes the types
// in them, and the field's types view shows every pixel in its type's colour.
// The fields' scene is a time of day or that view.
#pragma once

#include "paintfield/core/PixelValue.h"
#include "paintfield/core/Shading.h"

#include <QRgb>

#include <array>

namespace Revadov::core {

struct TypeColour
{
    qint32 type; // Transparent, HalfTransparent or type byte << 24
    QRgb colour;
};

constexpr qint32 typeCode(quint32 typeByte) { return qint32(typeByte << 24); }

// The two special values keep the colours of the field's markers, and the
// lights whose night colour is fixed show that colour; the rest are picked to
// stand apart from each other and from every grey, which any other type
// byte t is: (t, t, t). So every colour stands for one type.
inline constexpr std::array<TypeColour, 11> TypeMapPalette{{
    {Transparent, TransparentOutline},
    {HalfTransparent, HalfTransparentOutline},
    {typeCode(0x00), 0xFFF0E8D8}, // (240, 232, 216)
    {typeCode(0x50), LightColour},
    {typeCode(0x51), LampColour},
    {typeCode(0x60), YellowWindow},
    {typeCode(0x61), 0xFFE0B020}, // (224, 176, 32)
    {typeCode(0x62), 0xFF806000}, // (128, 96, 0)
    {typeCode(0x64), 0xFF40B0A0}, // (64, 176, 160)
    {typeCode(0x65), 0xFF40A0E0}, // (64, 160, 224)
    {typeCode(0x66), 0xFF2060A0}, // (32, 96, 160)
}};

// By type byte, looked up once per pixel of a whole type map or types view.
inline constexpr std::array<QRgb, 256> ColourOfTypeByte = [] {
    std::array<QRgb, 256> colours{};
    for (quint32 byte = 0; byte < 256; ++byte)
        colours[byte] = 0xFF000000u | byte << 16 | byte << 8 | byte;
    for (const TypeColour &entry : TypeMapPalette)
        if (!isSpecial(entry.type))
            colours[quint32(entry.type) >> 24] = entry.colour;
    return colours;
}();

// A pixel value's type colour; always opaque.
constexpr QRgb typeColour(qint32 value)
{
    if (value == Transparent)
        return TypeMapPalette[0].colour;
    if (value == HalfTransparent)
        return TypeMapPalette[1].colour;
    return ColourOfTypeByte[quint32(value) >> 24];
}

// The scene after the four times of day: every pixel in its type's colour,
// markers included, and the tools paint types.
inline constexpr qint8 TypesScene = 4;

// What the field shows of a pixel in a scene. Not for the field's loops over
// many squares, which choose the scene once (RowLooks.h).
constexpr PixelLook shownLook(qint32 value, qint8 scene)
{
    return scene == TypesScene ? PixelLook{Look::Fill, typeColour(value)} : lookOf(value, scene);
}

} // namespace Revadov::core
