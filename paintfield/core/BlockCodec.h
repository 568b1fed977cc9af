// A field's block of a document file: its pixel values as little-endian words,
// row after row or column after column, with nothing before or after them.
// The reader also understands run codes, which the writer never produces.
#pragma once

#include "paintfield/core/PixelGrid.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Revadov::core {

enum class BlockOrder { Rows, Columns };

// A block holds a pixel as its own word unless that word's top byte is the
// run code's, 0xC0: a reader would take it for a run. No pixel type has that
// byte, and no grid may hold such a value, or its file would be damaged.
inline constexpr quint32 RunCodeMask = 0xFF000000u;
inline constexpr quint32 RunCode = 0xC0000000u;
constexpr bool storable(qint32 value) { return (quint32(value) & RunCodeMask) != RunCode; }

enum class BlockError {
    None,
    Truncated, // the data ends before every pixel has its value
    RunValueMissing, // a run code that needs a value word is the last word
    RunPastEnd, // a run reaches past the last pixel
    RunValueIsCode, // a run's value word is itself a run code
};

// Appends exactly 4 × width × height bytes.
void appendBlock(QByteArray &out, const PixelGrid &grid, BlockOrder order);

// The most bytes a block of this size can take: one word per pixel.
constexpr qsizetype maxBlockBytes(int width, int height) { return qsizetype(4) * width * height; }

struct BlockRead
{
    BlockError error;
    qsizetype consumed; // bytes of the block, on success
};

// Decodes one block at the start of data into a grid of grid's size. On success
// every pixel of grid is replaced; on failure grid is left exactly as it was.
BlockRead readBlock(QByteArrayView data, BlockOrder order, PixelGrid &grid);

} // namespace Revadov::core
