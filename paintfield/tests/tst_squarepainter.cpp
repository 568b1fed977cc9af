#include "paintfield/core/SquarePainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTest>

using namespace Revadov::core;

class tst_SquarePainter : public QObject
{
    Q_OBJECT

private slots:
    void outlineCoversZoomPlusOnePixels()
    {
        QImage surface(12, 12, QImage::Format_RGB32);
        surface.fill(Qt::white);
        SquarePainter::outline(SurfaceView(surface), 2, 3, 5, 5, qRgb(1, 2, 3));
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 12; ++y) {
                const bool onEdge =
                    ((x == 2 || x == 7) && y >= 3 && y <= 8) || ((y == 3 || y == 8) && x >= 2 && x <= 7);
                QCOMPARE(surface.pixel(x, y), onEdge ? qRgb(1, 2, 3) : qRgb(255, 255, 255));
            }
    }

    void drawingIsClippedToTheSurface()
    {
        QImage surface(4, 4, QImage::Format_RGB32);
        surface.fill(Qt::white);
        SquarePainter painter;
        const SurfaceView view(surface);
        painter.draw(view, QRect(-3, -3, 5, 5), {Look::Fill, qRgb(9, 9, 9)});
        painter.draw(view, QRect(2, 2, 20, 20), lookOf(Transparent, Day));
        painter.draw(view, QRect(-2, 3, 3, 3), lookOf(HalfTransparent, Night));
        QCOMPARE(surface.pixel(1, 1), qRgb(9, 9, 9));
        QCOMPARE(surface.pixel(2, 0), qRgb(255, 255, 255));
        const QImage tile = SquarePainter::gradientMarker(20, TransparentDark, TransparentLight);
        QCOMPARE(surface.pixel(3, 3), tile.pixel(1, 1));
        QCOMPARE(surface.pixel(1, 3), HalfTransparentOutline);
        QCOMPARE(surface.pixel(0, 3), HalfTransparentOutline);
    }

    void gradientRunsDarkToLightAcrossTheSquare()
    {
        const QImage tile = SquarePainter::gradientMarker(20, TransparentDark, TransparentLight);
        const QColor topLeft = tile.pixelColor(0, 0);
        const QColor bottomRight = tile.pixelColor(19, 19);
        QVERIFY(topLeft.green() < 80);
        QVERIFY(bottomRight.green() > 210);
        // Constant along lines perpendicular to the diagonal.
        QCOMPARE(tile.pixel(19, 0), tile.pixel(0, 19));
        QCOMPARE(tile.pixel(12, 3), tile.pixel(3, 12));
    }

    void markerMatchesAGradientDrawnInPlace()
    {
        for (int zoom : {5, 10, 20}) {
            QImage fast(60, 60, QImage::Format_RGB32);
            QImage plain(60, 60, QImage::Format_RGB32);
            fast.fill(Qt::black);
            plain.fill(Qt::black);
            const QRect square(17, 23, zoom, zoom);
            SquarePainter painter;
            painter.draw(SurfaceView(fast), square, lookOf(HalfTransparent, Night));
            QPainter p(&plain);
            QLinearGradient gradient(square.topLeft(), square.topLeft() + QPoint(zoom, zoom));
            gradient.setColorAt(0, QColor::fromRgb(HalfTransparentDark));
            gradient.setColorAt(1, QColor::fromRgb(HalfTransparentLight));
            p.fillRect(square, gradient);
            p.end();
            QCOMPARE(fast, plain);
        }
    }
};

QTEST_GUILESS_MAIN(tst_SquarePainter)
#include "tst_squarepainter.moc"
