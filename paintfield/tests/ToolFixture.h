// A shown field of a given size, tool and zoom, driven by mouse events at
// its grid pixels, for the tool tests.
#pragma once

#include "paintfield/revadov.h"

#include <QScrollBar>
#include <QTest>

#include <memory>

namespace RevadovTest {

using Revadov::revadov;
using namespace Revadov::core;

constexpr qint32 Red = 0x00FF0000;
constexpr qint32 Blue = 0x000000FF;
constexpr QRgb BandGrey = 0xFF323232;

struct Fixture
{
    std::unique_ptr<revadov> field = std::make_unique<revadov>();

    Fixture(int width, int height, Tool tool, int zoom = 5)
    {
        field->setGeometry(0, 0, 297, 149);
        field->Init(quint32(width), quint32(height));
        revadov::SetZoom(qint8(zoom));
        field->show();
        field->Refresh();
        revadov::Werkzeug = tool;
        revadov::Select = {Red, Blue};
    }

    QWidget *view() const { return field->viewport(); }

    // The screen point in the middle of a grid pixel, for the current scroll.
    QPoint at(int column, int row) const
    {
        const int z = revadov::zoom();
        return QPoint(z * column + z / 2 - field->horizontalScrollBar()->value(),
                      z * row + z / 2 - field->verticalScrollBar()->value());
    }

    void press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(view(), b, {}, p); }
    void release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseRelease(view(), b, {}, p); }
    void move(QPoint p) { QTest::mouseMove(view(), p); }

    QList<QPoint> pixelsWith(qint32 value) const
    {
        QList<QPoint> found;
        for (int x = 0; x < field->gridWidth(); ++x)
            for (int y = 0; y < field->gridHeight(); ++y)
                if (field->pixel(x, y) == value)
                    found.append({x, y});
        return found;
    }
    // What the user sees at a viewport point: the pixels and what is shown over them.
    QRgb screen(int x, int y) const { return field->shown().pixel(x, y); }
    QRgb pixelsOnly(int x, int y) const { return field->surface().pixel(x, y); }
};

inline QList<QPoint> block(int x0, int y0, int x1, int y1)
{
    QList<QPoint> pixels;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            pixels.append({x, y});
    return pixels;
}

} // namespace RevadovTest
