// Sheets of the largest vehicle: rendering beside a plain copy of the
// image's bytes and beside drawing each pixel with QPainter; importing beside
// decoding the same PNG alone; the thumbnail.
#include "bench/LargestVehicle.h"
#include "bench/PlainCopy.h"
#include "editor/core/DocumentSheet.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

using namespace Q3V::core;

namespace {

// Encodes in memory, so no disk access enters the import figures. The buffer writes into bytes,
// which must therefore outlive it.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return bytes;
}

// The document is built before the loop, so only rendering and the allocation of the returned
// image are timed.
void BM_RenderSheet(benchmark::State &state)
{
    const Document document = largestVehicle();
    const auto time = qint8(state.range(0));
    const int scale = int(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderSheet(document, time, scale).constBits());
}
// The second and third pairs each change one argument of {0, 1}, so the cost of another time or a
// larger scale can be read off separately.
BENCHMARK(BM_RenderSheet)
    ->ArgNames({"time", "scale"})
    ->Args({0, 1})
    ->Args({3, 1})
    ->Args({0, 4})
    ->Unit(benchmark::kMicrosecond);

void BM_RenderTypeMap(benchmark::State &state)
{
    const Document document = largestVehicle();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderTypeMap(document).constBits());
}
BENCHMARK(BM_RenderTypeMap)->Unit(benchmark::kMicrosecond);

// Copying the finished sheet's bytes once: what no renderer can beat.
void BM_PlainCopyOfASheet(benchmark::State &state)
{
    // Time 0 at the default scale. The byte array made from it takes its own copy of the pixels,
    // and its length covers whole scan lines.
    const QImage sheet = renderSheet(largestVehicle(), 0);
    copyBytesOnce(state, QByteArray(reinterpret_cast<const char *>(sheet.constBits()), sheet.sizeInBytes()));
}
BENCHMARK(BM_PlainCopyOfASheet)->Unit(benchmark::kMicrosecond);

// The obvious way: clear an image, then one QPainter::fillRect per pixel.
void BM_NaivePainterSheet(benchmark::State &state)
{
    const Document document = largestVehicle();
    const SheetLayout layout = sheetLayout(document.kind, document.sizes);
    for (auto _ : state) {
        // Made anew in each round, because renderSheet also returns a new image each time. A fresh
        // QImage has undefined contents, so the fill is needed for whatever lies outside the
        // fields.
        QImage image(layout.size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Source stores each colour together with its alpha, where the default mode would blend it
        // with what is already there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Field f of the document belongs to rectangle f of the layout, so document.fields must
        // hold at least fieldCount grids. A field whose rectangle starts at (10, 20) puts its
        // pixel (3, 4) at (13, 24).
        for (int f = 0; f < layout.fieldCount; ++f) {
            const PixelGrid &grid = document.fields[std::size_t(f)];
            const QPoint origin = layout.fields[std::size_t(f)].topLeft();
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y)
                    painter.fillRect(origin.x() + x, origin.y() + y, 1, 1,
                                     QColor::fromRgba(sheetColour(grid[x][y], 0)));
        }
        // Finishes the drawing before the image's bytes are read, and keeps that work inside the
        // timed round.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_NaivePainterSheet)->Unit(benchmark::kMillisecond);

void BM_ImportSheet(benchmark::State &state)
{
    const Document document = largestVehicle();
    const QByteArray sheet = pngOf(renderSheet(document, 0));
    const QByteArray map = pngOf(renderTypeMap(document));
    // Carries only the kind and the sizes; text and fields are empty, so the pixels can come from
    // nowhere but the two PNGs.
    const Document like{document.kind, document.sizes, {}, {}};
    for (auto _ : state)
        benchmark::DoNotOptimize(importSheet(sheet, map, like).error);
}
BENCHMARK(BM_ImportSheet)->Unit(benchmark::kMillisecond);

// Decoding the same two PNGs and nothing else: the import's floor.
void BM_DecodeTwoPngs(benchmark::State &state)
{
    // The PNGs are made exactly as in BM_ImportSheet, so the difference between the two times is
    // what the import does beyond decoding.
    const Document document = largestVehicle();
    const QByteArray sheet = pngOf(renderSheet(document, 0));
    const QByteArray map = pngOf(renderTypeMap(document));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QImage::fromData(sheet, "png").constBits());
        benchmark::DoNotOptimize(QImage::fromData(map, "png").constBits());
    }
}
BENCHMARK(BM_DecodeTwoPngs)->Unit(benchmark::kMillisecond);

// Uses the full document at a fixed 256, so the time includes reducing the largest vehicle, not
// just drawing a small image.
void BM_Thumbnail(benchmark::State &state)
{
    const Document document = largestVehicle();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderThumbnail(document, 256).constBits());
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMicrosecond);

} // namespace
