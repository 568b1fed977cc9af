// Documents whose fields hold every kind of pixel value, and PNG bytes of
// images, for the sheet tests.
#pragma once

#include "editor/core/DocumentFile.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>

namespace SheetFixture {

using namespace Q3V::core;
using Revadov::core::HalfTransparent;
using Revadov::core::Transparent;

// Listed types, unlisted ones (0x70, 0x80, 0xFF) and values close to the two
// special ones that are ordinary pixels all the same.
inline constexpr quint32 TypeBytes[] = {0x00, 0x50, 0x51, 0x60, 0x61, 0x62, 0x64, 0x65, 0x66, 0x70, 0x80, 0xFF};
inline constexpr quint32 NearSpecial[] = {0x80000000u, 0x80000003u, 0x80FFFFFFu};

// Small documents of each kind: a vehicle sheet of 72 × 28, a landscape of 8 × 40.
inline const SizeValues smallVehicle{8, 16, 12, 36};
inline const SizeValues smallLandscape{0, 0, 8, 40};

inline qint32 randomValue(QRandomGenerator &random)
{
    const quint32 roll = random.bounded(16u);
    if (roll < 3)
        return Transparent;
    if (roll < 5)
        return HalfTransparent;
    if (roll == 5)
        return qint32(NearSpecial[random.bounded(3u)]);
    const quint32 type = TypeBytes[random.bounded(quint32(std::size(TypeBytes)))];
    return qint32(type << 24 | (random.generate() & 0xFFFFFFu));
}

inline Document randomDocument(DocumentKind kind, SizeValues sizes, quint32 seed)
{
    QRandomGenerator random(seed);
    Document document{kind, sizes, QStringLiteral("Prüfwagen"), {}};
    const int count = kind == DocumentKind::Vehicle ? 6 : 1;
    for (int field = 1; field <= count; ++field) {
        const QSize size = fieldSize(field, kind, sizes);
        PixelGrid grid(size.width(), size.height());
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                grid[x][y] = randomValue(random);
        document.fields.push_back(std::move(grid));
    }
    return document;
}

inline QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        qFatal("cannot write a PNG: %s", qPrintable(writer.errorString()));
    return bytes;
}

} // namespace SheetFixture
