// A pasted image's PNG bytes, as another program puts them on the clipboard:
// refused, with its size when too large, or pixels within the pasted bounds
// that a document file can hold and that come back the same from their image.
#include "editor/core/PixelClipboard.h"

#include "paintfield/core/BlockCodec.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const PastedImage pasted = pixelsFromPng(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (pasted.error == PastedImageError::TooLarge) {
        if (pasted.size.width() <= MaxPastedSide && pasted.size.height() <= MaxPastedSide)
            std::abort();
        return 0;
    }
    if (pasted.error != PastedImageError::None) {
        if (!(pasted.pixels == PixelGrid()))
            std::abort(); // no half-read pixels
        return 0;
    }
    const PixelGrid &pixels = pasted.pixels;
    if (pixels.width() < 1 || pixels.height() < 1 || pixels.width() > MaxPastedSide || pixels.height() > MaxPastedSide
        || QSize(pixels.width(), pixels.height()) != pasted.size)
        std::abort();
    for (const qint32 value : pixels.columnMajor())
        if (!Revadov::core::storable(value) || (!Revadov::core::isSpecial(value) && quint32(value) >> 24 != 0))
            std::abort(); // every opaque pixel Normal
    const PastedImage again = pixelsFromImage(imageOfPixels(pixels));
    if (again.error != PastedImageError::None || !(again.pixels == pixels))
        std::abort();
    return 0;
}
