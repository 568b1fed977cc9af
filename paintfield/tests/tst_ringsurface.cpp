// A surface whose origin moves: after any run of scrolls each pixel kept in
// view shows what it showed where it was, drawing through its view writes
// where copying and painting it read, and the painter draws a field onto it
// as onto a plain image.
#include "paintfield/core/RingSurface.h"

#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/tests/RandomGrid.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

using namespace Revadov::core;

namespace {

// Every pixel a value of its own, so that a pixel in the wrong place shows.
void numberPixels(RingSurface &surface, quint32 round)
{
    const SurfaceView view(surface);
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            view.line(y)[x] = 0xFF000000u | (round << 20) | quint32(y << 10) | quint32(x);
}

QImage painted(const RingSurface &surface, const QRect &area)
{
    QImage image(surface.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    surface.drawTo(painter, area);
    painter.end();
    return image.copy(area);
}

} // namespace

class tst_RingSurface : public QObject
{
    Q_OBJECT

private slots:
    // Steps of every size in both directions, beyond the surface too, on
    // surfaces of odd and even sizes, one row and one column among them.
    void aScrollKeepsWhatStaysInView_data()
    {
        QTest::addColumn<QSize>("size");
        for (QSize size : {QSize(297, 149), QSize(64, 40), QSize(1, 9), QSize(13, 1), QSize(7, 5)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void aScrollKeepsWhatStaysInView()
    {
        QFETCH(QSize, size);
        QRandomGenerator random(quint32(size.width() * 1000 + size.height()));
        RingSurface surface;
        surface.resize(size);
        for (quint32 round = 0; round < 60; ++round) {
            // Some steps draw anew first, as a full repaint does; others keep scrolling what moved.
            if (round % 7 == 0)
                numberPixels(surface, round % 4);
            const QImage before = surface.copy();
            const int far = round % 5 == 0 ? 2 : 0; // now and then beyond the surface
            const QPoint by(random.bounded(-(size.width() << far), (size.width() << far) + 1),
                            random.bounded(-(size.height() << far), (size.height() << far) + 1));
            surface.scroll(by);
            const QImage after = surface.copy();
            QCOMPARE(after.size(), size);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (before.rect().contains(QPoint(x, y) + by))
                        QCOMPARE(after.pixel(x, y), before.pixel(QPoint(x, y) + by));
            // What is painted to the screen is what it shows, in any part.
            QCOMPARE(painted(surface, surface.rect()), after);
            const QRect part(random.bounded(size.width()), random.bounded(size.height()),
                             1 + random.bounded(size.width()), 1 + random.bounded(size.height()));
            QCOMPARE(painted(surface, part & surface.rect()), after.copy(part & surface.rect()));
        }
    }

    // The field drawn onto a surface scrolled anywhere is the plain picture,
    // read back through a copy and through painting it.
    void aFieldDrawnOntoAMovedOriginIsThePlainOne_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("zoom %d", zoom) << zoom;
    }
    void aFieldDrawnOntoAMovedOriginIsThePlainOne()
    {
        QFETCH(int, zoom);
        QRandomGenerator random{quint32(zoom)};
        const PixelGrid grid = RevadovTest::randomGrid(random, 90, 60);
        const QSize size(151, 83);
        RingSurface surface;
        surface.resize(size);
        SquarePainter painter;
        for (int round = 0; round < 8; ++round) {
            surface.scroll(QPoint(random.bounded(-400, 400), random.bounded(-200, 200)));
            const FieldView view{zoom, qint8(round % 2 ? Night : Day), QPoint(random.bounded(40), random.bounded(30)),
                                 0xFFF0F0F0};
            painter.drawField(SurfaceView(surface), grid, view, surface.rect());
            QImage plain(size, QImage::Format_RGB32);
            Revadov::reference::drawEverySquare(plain, grid, zoom, view.timeOfDay, view.scroll,
                                                QColor::fromRgb(view.background));
            QCOMPARE(surface.copy(), plain);
            QCOMPARE(painted(surface, surface.rect()), plain);
        }
    }

    // A new size starts over; the same size keeps what it shows.
    void aResizeToTheSameSizeKeepsThePixels()
    {
        RingSurface surface;
        QCOMPARE(surface.size(), QSize(0, 0));
        surface.scroll(QPoint(3, 4)); // nothing to move
        surface.resize(QSize(20, 10));
        numberPixels(surface, 1);
        surface.scroll(QPoint(5, -3));
        const QImage shown = surface.copy();
        const qint64 key = surface.key();
        surface.resize(QSize(20, 10));
        QCOMPARE(surface.key(), key);
        QCOMPARE(surface.copy(), shown);
        surface.resize(QSize(21, 10));
        QCOMPARE(surface.size(), QSize(21, 10));
        QCOMPARE(surface.copy().size(), QSize(21, 10));
        QVERIFY(surface.key() != key);
    }
};

QTEST_GUILESS_MAIN(tst_RingSurface)
#include "tst_ringsurface.moc"
