// The clipboard's exact form of pixels on any bytes: refused, or pixels that
// write back as the same bytes and that a document file can hold.
#include "editor/core/PixelClipboard.h"

#include "paintfield/core/BlockCodec.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

using namespace Q3V::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<PixelGrid> pixels = decodePixels(bytes);
    if (!pixels)
        return 0;
    if (pixels->width() > MaxPastedSide || pixels->height() > MaxPastedSide || encodePixels(*pixels) != bytes)
        std::abort();
    for (const qint32 value : pixels->columnMajor())
        if (!Revadov::core::storable(value))
            std::abort();
    return 0;
}
