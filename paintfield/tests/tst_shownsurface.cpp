// A repaint from what the surface was drawn from leaves it as it stands; any
// of the six things a picture is drawn from makes the next repaint draw anew,
// as drawing every square the plain way draws it.
#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/revadov.h"
#include "paintfield/tests/RandomGrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using Revadov::revadov;
using namespace Revadov::core;
using RevadovTest::randomGrid;

namespace {

QPoint scrollOf(const revadov &field)
{
    return {field.horizontalScrollBar()->value(), field.verticalScrollBar()->value()};
}

QImage plainPicture(const revadov &field)
{
    QImage plain(field.surface().size(), QImage::Format_RGB32);
    Revadov::reference::drawEverySquare(plain, field.grid(), revadov::zoom(), revadov::Tageszeit, scrollOf(field),
                                        field.palette().color(QPalette::Window));
    return plain;
}

// Every change below alters the picture of this field: scrolled sideways at
// zoom 3, with the background below its pixels.
std::unique_ptr<revadov> randomField(QRandomGenerator &random)
{
    auto field = std::make_unique<revadov>();
    revadov::SetZoom(3);
    field->setGeometry(0, 0, 297, 149);
    field->Init(144, 40);
    field->show();
    field->setPixels(randomGrid(random, 144, 40));
    field->horizontalScrollBar()->setValue(40);
    field->verticalScrollBar()->setValue(20);
    return field;
}

} // namespace

class tst_ShownSurface : public QObject
{
    Q_OBJECT

private slots:
    void init() { revadov::Tageszeit = Day; }

    // The surface is written through bits(), which changes the image's cache
    // key: an unchanged key tells that nothing was drawn.
    void anUnchangedRepaintDrawsNothing()
    {
        QRandomGenerator random(3);
        auto field = randomField(random);
        field->Refresh();
        const qint64 drawn = field->surface().cacheKey();
        field->Refresh();
        QCOMPARE(field->surface().cacheKey(), drawn);
        QCOMPARE(field->surface(), plainPicture(*field));
    }

    void eachThingDrawnFromDrawsAnew_data()
    {
        QTest::addColumn<std::function<void(revadov &)>>("change");
        using Change = std::function<void(revadov &)>;
        QTest::newRow("pixels") << Change([](revadov &f) { f.Reset(); });
        QTest::newRow("zoom") << Change([](revadov &) { revadov::SetZoom(5); });
        QTest::newRow("time of day") << Change([](revadov &) { revadov::Tageszeit = Night; });
        QTest::newRow("scroll") << Change([](revadov &f) {
            f.horizontalScrollBar()->blockSignals(true); // no repaint of its own
            f.horizontalScrollBar()->setValue(70);
            f.horizontalScrollBar()->blockSignals(false);
        });
        QTest::newRow("size") << Change([](revadov &f) {
            f.setGeometry(0, 0, 350, 149);
            QApplication::processEvents();
        });
        QTest::newRow("background") << Change([](revadov &f) {
            QPalette palette = f.palette();
            palette.setColor(QPalette::Window, QColor(12, 34, 56));
            f.setPalette(palette);
        });
    }
    void eachThingDrawnFromDrawsAnew()
    {
        QFETCH(std::function<void(revadov &)>, change);
        QRandomGenerator random(7);
        auto field = randomField(random);
        field->Refresh();
        const QImage before = field->surface().copy();
        change(*field);
        field->Refresh();
        QVERIFY(field->surface() != before);
        QCOMPARE(field->surface(), plainPicture(*field));
    }

    // Written pixels drawn as a full repaint draws them keep the surface in
    // step: the next repaint draws nothing and shows them.
    void writtenPixelsKeepTheSurfaceInStep_data()
    {
        QTest::addColumn<int>("zoom");
        for (int zoom : ZoomLevels)
            QTest::addRow("zoom %d", zoom) << zoom;
    }
    void writtenPixelsKeepTheSurfaceInStep()
    {
        QFETCH(int, zoom);
        QRandomGenerator random{quint32(zoom)};
        auto field = randomField(random);
        revadov::SetZoom(qint8(zoom));
        field->Refresh();
        const QPoint first = scrollOf(*field) / zoom;
        field->setCells({{first.x() + 2, first.y() + 1, HalfTransparent}, {first.x() + 3, first.y() + 1, 0x00FF8000}});
        const std::vector<qint32> values(12, 0x6100A0FF), other(12, 0);
        field->setBlock(QRect(first + QPoint(5, 2), QSize(4, 3)), values, other);
        const qint64 drawn = field->surface().cacheKey();
        field->Refresh();
        QCOMPARE(field->surface().cacheKey(), drawn);
        QCOMPARE(field->surface(), plainPicture(*field));
    }

    // A pixel drawn on its own at another time of day is not what a full
    // repaint draws: once the time is back, the repaint draws anew.
    void aPixelDrawnOnItsOwnMakesTheNextRepaintDrawAnew()
    {
        QRandomGenerator random(11);
        auto field = randomField(random);
        field->setCells({{20, 10, qint32(0x70FF0000)}}); // shows nothing at night
        field->Refresh();
        revadov::Tageszeit = Night;
        const QPoint first = scrollOf(*field) / revadov::zoom();
        for (int i = first.x(); i < first.x() + 40; ++i)
            for (int j = first.y(); j < first.y() + 20; ++j)
                field->Repaint(quint32(i), quint32(j));
        revadov::Tageszeit = Day;
        field->Refresh();
        QCOMPARE(field->surface(), plainPicture(*field));
    }
};

QTEST_MAIN(tst_ShownSurface)
#include "tst_shownsurface.moc"
