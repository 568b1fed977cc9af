// The field block reader on any bytes, for any field size the editor uses.
#include "paintfield/core/BlockCodec.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>

using namespace Revadov::core;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 5)
        return 0;
    // Width and height from the first words, within the largest field's 57,344 pixels.
    const int width = 1 + (data[0] | data[1] << 8) % 1024;
    int height = 1 + (data[2] | data[3] << 8) % 1024;
    if (width * height > 57344)
        height = 57344 / width;
    const BlockOrder order = data[4] & 1 ? BlockOrder::Columns : BlockOrder::Rows;
    const QByteArrayView block(reinterpret_cast<const char *>(data + 5), qsizetype(size - 5));

    PixelGrid grid(width, height, 0x12345678);
    const PixelGrid before = grid;
    const BlockRead read = readBlock(block, order, grid);
    if (read.error != BlockError::None) {
        if (!(grid == before))
            std::abort(); // a refused block must leave the grid as it was
        return 0;
    }
    if (read.consumed < 4 || read.consumed > block.size())
        std::abort();
    // What was read writes back as a block that reads the same.
    QByteArray written;
    appendBlock(written, grid, order);
    PixelGrid again(width, height);
    if (readBlock(written, order, again).error != BlockError::None || !(again == grid))
        std::abort();
    return 0;
}
