// What one pixel looks like at a time of day: its own colour by day, the night
// grey or a fixed light colour at dusk and night, markers for the two special
// values at every time, and nothing at all for unlisted types after dark.
#pragma once

#include "paintfield/core/PixelValue.h"

#include <QRgb>

namespace Revadov::core {

// Time of day: 0 day, 1 and 2 the two dusk states, 3 (and any other value) night.
enum TimeOfDay : qint8 { Day = 0, Dusk1 = 1, Dusk2 = 2, Night = 3 };

enum class Look { Fill = 0, TransparentMarker = 1, HalfTransparentMarker = 2, Nothing = 3 };

struct PixelLook
{
    Look look;
    QRgb colour; // the fill, or the marker's outline colour

    friend bool operator==(const PixelLook &, const PixelLook &) = default;
};

// (R + G + B) / 8 in every channel.
constexpr QRgb nightGrey(qint32 value)
{
    const int grey = (redOf(value) + greenOf(value) + blueOf(value)) / 8;
    return qRgb(grey, grey, grey);
}

inline constexpr QRgb TransparentOutline = 0xFF198219; // (25, 130, 25)
inline constexpr QRgb HalfTransparentOutline = 0xFF191982; // (25, 25, 130)
inline constexpr QRgb LightColour = 0xFFFCFCA8; // (252, 252, 168)
inline constexpr QRgb LampColour = 0xFFFC3014; // (252, 48, 20)
inline constexpr QRgb YellowWindow = 0xFFB09000; // (176, 144, 0)
inline constexpr QRgb NeonWindow = 0xFFA0AC9C; // (160, 172, 156)

// What a pixel of a type other than the two special values shows after dark.
constexpr PixelLook afterDark(qint32 value, qint8 timeOfDay)
{
    const QRgb grey = nightGrey(value);
    QRgb colour = 0;
    switch (quint32(value) & 0xFF000000u) {
    case 0x00000000u: colour = grey; break;
    case 0x50000000u: colour = LightColour; break;
    case 0x51000000u: colour = LampColour; break;
    case 0x60000000u: colour = YellowWindow; break;
    case 0x61000000u: colour = timeOfDay == Dusk1 ? YellowWindow : grey; break;
    case 0x62000000u: colour = timeOfDay == Dusk2 ? YellowWindow : grey; break;
    case 0x64000000u: colour = NeonWindow; break;
    case 0x65000000u: colour = timeOfDay == Dusk1 ? NeonWindow : grey; break;
    case 0x66000000u: colour = timeOfDay == Dusk2 ? NeonWindow : grey; break;
    default: return {Look::Nothing, 0};
    }
    return {Look::Fill, colour};
}

// Inline: a full repaint asks it for every square in view.
constexpr PixelLook lookOf(qint32 value, qint8 timeOfDay)
{
    const PixelLook own = timeOfDay == Day ? PixelLook{Look::Fill, 0xFF000000u | (quint32(value) & 0xFFFFFFu)}
                                           : afterDark(value, timeOfDay);
    // Masked rather than branched: by day a grid that mixes markers and
    // colours would otherwise mispredict at nearly every square of a full repaint.
    const quint32 transparent = 0u - quint32(value == Transparent);
    const quint32 halfTransparent = 0u - quint32(value == HalfTransparent);
    const quint32 other = ~(transparent | halfTransparent);
    return {Look((quint32(own.look) & other) | (1u & transparent) | (2u & halfTransparent)),
            (own.colour & other) | (TransparentOutline & transparent) | (HalfTransparentOutline & halfTransparent)};
}

} // namespace Revadov::core
