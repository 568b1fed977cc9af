#include "editor/core/WindowLayout.h"

#include <QTest>

using namespace Q3V::core;

namespace {

// A field's place in the central area (revadov3 and revadov5 stand in panel1).
QRect inArea(const WindowPlaces &p, int field)
{
    const QRect place = p.fields[std::size_t(field - 1)];
    return field == 3 || field == 5 ? place.translated(p.panel1.topLeft()) : place;
}

} // namespace

class tst_WindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void atTheStartSizeEveryPlaceIsTheOldOne_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("start") << StartClientSize;
        QTest::newRow("smaller counts as the start") << QSize(300, 200);
    }
    void atTheStartSizeEveryPlaceIsTheOldOne()
    {
        QFETCH(QSize, client);
        const WindowPlaces p = windowPlaces(client);
        QCOMPARE(p.panel1, QRect(4, 3, 531, 305));
        QCOMPARE(p.fields[0], QRect(4, 159, 297, 149));
        QCOMPARE(p.fields[1], QRect(423, 3, 110, 193));
        QCOMPARE(p.fields[2], QRect(303, 199, 110, 105));
        QCOMPARE(p.fields[3], QRect(307, 3, 110, 193));
        QCOMPARE(p.fields[4], QRect(419, 199, 110, 105));
        QCOMPARE(p.fields[5], QRect(4, 3, 297, 149));
        QCOMPARE(p.landscape, QRect(0, 0, 297, 149));
        QCOMPARE(p.tabControl1, QRect(0, 311, 540, 136));
    }

    void aLargerWindowGivesThePaintingAreaTheRoom_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider") << QSize(640, 494);
        QTest::newRow("taller") << QSize(540, 594);
        QTest::newRow("odd growth") << QSize(541, 497);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("full HD") << QSize(1920, 1057);
    }
    void aLargerWindowGivesThePaintingAreaTheRoom()
    {
        QFETCH(QSize, client);
        const WindowPlaces p = windowPlaces(client);
        const int dx = client.width() - 540;
        const int dy = client.height() - 494;
        // The tabs keep their height at the bottom; the margins stay.
        QCOMPARE(p.tabControl1, QRect(0, 311 + dy, client.width(), 136));
        QCOMPARE(p.panel1.size(), QSize(531 + dx, 305 + dy));
        QCOMPARE(inArea(p, 6).left(), 4);
        QCOMPARE(inArea(p, 2).right(), client.width() - 8); // 7 pixels to the right edge, as at start
        QCOMPARE(inArea(p, 1).bottom(), inArea(p, 3).bottom() + 1); // as at start: 331 and 330
        QCOMPARE(inArea(p, 1).bottom() + 4, p.tabControl1.top());
        // The arrangement holds: two large ones on the left, the 2 × 2 block on the right.
        QCOMPARE(inArea(p, 6).bottom() + 8, inArea(p, 1).top());
        QCOMPARE(inArea(p, 6).right() + 7, inArea(p, 4).left());
        QCOMPARE(inArea(p, 4).right() + 7, inArea(p, 2).left());
        QCOMPARE(inArea(p, 4).bottom() + 7, inArea(p, 3).top());
        QCOMPARE(inArea(p, 3).left(), inArea(p, 4).left());
        QCOMPARE(inArea(p, 5).left(), inArea(p, 2).left());
        // Shared in proportion to the start sizes, within a pixel.
        const double across = double(inArea(p, 6).width()) / inArea(p, 4).width();
        QVERIFY2(qAbs(across - 297.0 / 110) < 0.05 || dx < 20, qPrintable(QString::number(across)));
        QVERIFY(qAbs(inArea(p, 6).height() - inArea(p, 1).height()) <= 1);
        const double down = double(inArea(p, 4).height()) / inArea(p, 3).height();
        QVERIFY2(qAbs(down - 193.0 / 105) < 0.05 || dy < 20, qPrintable(QString::number(down)));
        // A landscape takes all the extra room.
        QCOMPARE(p.landscape, QRect(0, 0, 297 + dx, 149 + dy));
    }

    void aFieldKeepsToItsPixels_data()
    {
        QTest::addColumn<QSize>("place");
        QTest::addColumn<QSize>("content");
        QTest::addColumn<QSize>("extent");
        const QSize start(110, 105);
        QTest::newRow("start place, small content") << start << QSize(20, 20) << start;
        QTest::newRow("start place, large content") << start << QSize(900, 900) << start;
        QTest::newRow("large place, small content") << QSize(400, 300) << QSize(81, 181) << QSize(110, 181);
        QTest::newRow("large place, large content") << QSize(400, 300) << QSize(900, 900) << QSize(400, 300);
    }
    void aFieldKeepsToItsPixels()
    {
        QFETCH(QSize, place);
        QFETCH(QSize, content);
        QFETCH(QSize, extent);
        QCOMPARE(fieldExtent(place, QSize(110, 105), content), extent);
    }
};

QTEST_GUILESS_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
