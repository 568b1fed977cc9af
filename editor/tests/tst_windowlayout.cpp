#include "editor/core/WindowLayout.h"

#include "editor/core/SizeRule.h"

#include <QTest>

using namespace Q3V::core;

namespace {

// A field's place in the central area (revadov3 and revadov5 stand in panel1).
QRect inArea(const WindowPlaces &p, int field)
{
    const QRect place = p.fields[std::size_t(field - 1)];
    return field == 3 || field == 5 ? place.translated(p.panel1.topLeft()) : place;
}

using Needs = std::array<QSize, 6>;
using Places = std::array<QRect, 6>;

// What revadov1 … revadov6 need at a zoom for a vehicle of these sizes: each
// pixel zoom wide, one more for the outline of a marker in the last column or row.
Needs vehicle(int zoom, int size1, int size2, int size3, int size4)
{
    Needs needs;
    for (std::size_t k = 0; k < needs.size(); ++k)
        needs[k] = fieldSize(int(k) + 1, DocumentKind::Vehicle, {size1, size2, size3, size4}) * zoom + QSize(1, 1);
    return needs;
}

// More than any window: every field is cut short both ways.
const Needs Huge{QSize(5000, 5000), QSize(5000, 5000), QSize(5000, 5000),
                 QSize(5000, 5000), QSize(5000, 5000), QSize(5000, 5000)};

const int Bar = 15;

} // namespace

class tst_WindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void aWindowBesideStaysWithinTheRoom_data()
    {
        QTest::addColumn<QRect>("beside");
        QTest::addColumn<QRect>("expected");
        const QRect window(100, 50, 540, 494);
        QTest::newRow("room to the right") << window << QRect(648, 50, 560, 260);
        QTest::newRow("room to the left only") << window.translated(600, 0) << QRect(132, 50, 560, 260);
        QTest::newRow("narrowed to the wider side") << window.translated(270, 0) << QRect(918, 50, 362, 260);
        QTest::newRow("narrowed to the left") << window.translated(420, 0) << QRect(0, 50, 512, 260);
        QTest::newRow("no side wide enough") << QRect(100, 50, 1100, 494) << QRect(720, 50, 560, 260);
        QTest::newRow("low on the screen") << window.translated(0, 800) << QRect(648, 764, 560, 260);
        QTest::newRow("above the screen") << window.translated(0, -200) << QRect(648, 0, 560, 260);
    }

    void aWindowBesideStaysWithinTheRoom()
    {
        QFETCH(QRect, beside);
        QFETCH(QRect, expected);
        const QRect room(0, 0, 1280, 1024);
        const QRect place = Q3V::core::placeBeside(beside, QSize(560, 260), room, 8, 240);
        QCOMPARE(place, expected);
        QVERIFY(room.contains(place));
        QVERIFY(!place.intersects(beside) || expected.width() == 560);
    }

    void atTheStartSizeEveryPlaceIsTheOldOne_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<Needs>("needs");
        QTest::newRow("start") << StartClientSize << vehicle(5, 36, 16, 50, 144);
        QTest::newRow("start, fields cut short") << StartClientSize << Huge;
        QTest::newRow("start, tiny fields") << StartClientSize << vehicle(1, 8, 16, 8, 32);
        QTest::newRow("smaller counts as the start") << QSize(300, 200) << vehicle(20, 56, 64, 56, 1024);
    }
    void atTheStartSizeEveryPlaceIsTheOldOne()
    {
        QFETCH(QSize, client);
        QFETCH(Needs, needs);
        const WindowPlaces p = windowPlaces(client, needs, Bar);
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

    // Where every field needs more than there is, they share the room in
    // proportion to their start sizes and fill the painting area.
    void fieldsCutShortShareTheRoomByTheirStartSizes_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::newRow("wider") << QSize(640, 494);
        QTest::newRow("taller") << QSize(540, 594);
        QTest::newRow("odd growth") << QSize(541, 497);
        QTest::newRow("1600 x 1000") << QSize(1600, 1000);
        QTest::newRow("full HD") << QSize(1920, 1057);
    }
    void fieldsCutShortShareTheRoomByTheirStartSizes()
    {
        QFETCH(QSize, client);
        const WindowPlaces p = windowPlaces(client, Huge, Bar);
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

    // Each column and row takes what its largest field needs beyond its start
    // size; the fields stand together with the start gaps, the rest stays free.
    void theRoomGoesToTheFieldsThatNeedIt_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<Needs>("needs");
        QTest::addColumn<Places>("places"); // revadov1 … revadov6, all in the central area
        const QSize fullHd(1920, 1050);
        // 721 × 251, 81 × 361, 81 × 181: the small fields keep their start widths.
        QTest::newRow("500 %, start vehicle")
            << fullHd << vehicle(5, 36, 16, 50, 144)
            << Places{QRect(4, 261, 721, 251), QRect(847, 3, 110, 361),   QRect(731, 370, 110, 181),
                      QRect(731, 3, 110, 361), QRect(847, 370, 110, 181), QRect(4, 3, 721, 251)};
        // 721 × 251, 181 × 361, 181 × 141.
        QTest::newRow("500 %, new vehicle")
            << fullHd << vehicle(5, 28, 36, 50, 144)
            << Places{QRect(4, 261, 721, 251), QRect(918, 3, 181, 361),   QRect(731, 370, 181, 141),
                      QRect(731, 3, 181, 361), QRect(918, 370, 181, 141), QRect(4, 3, 721, 251)};
        // 433 × 151, 109 × 217, 109 × 85: only the long fields and the tall row grow.
        QTest::newRow("300 %, new vehicle")
            << fullHd << vehicle(3, 28, 36, 50, 144)
            << Places{QRect(4, 161, 433, 151), QRect(559, 3, 110, 217),   QRect(443, 226, 110, 105),
                      QRect(443, 3, 110, 217), QRect(559, 226, 110, 105), QRect(4, 3, 433, 151)};
        // 1441 × 501, 361 × 721, 361 × 281. Across, the small columns take what they
        // need (and a bar beside the cut tall ones), the long fields the rest; down,
        // the short row keeps to its pixels and gives the rest to the tall one.
        QTest::newRow("1000 %, new vehicle")
            << fullHd << vehicle(10, 28, 36, 50, 144)
            << Places{QRect(4, 437, 1145, 427), QRect(1537, 3, 376, 573),   QRect(1155, 582, 376, 281),
                      QRect(1155, 3, 376, 573), QRect(1537, 582, 376, 281), QRect(4, 3, 1145, 427)};
        // 1441 × 151 and 181 × 105 in 1000 × 700: the small columns' shares are larger
        // than they need, the long fields take what they leave; cut across, those show
        // a bar below and are a bar's height taller.
        QTest::newRow("a column needing less gives the rest away")
            << QSize(1000, 700) << Needs{QSize(1441, 151), QSize(181, 193), QSize(181, 105),
                                         QSize(181, 193),  QSize(181, 105), QSize(1441, 151)}
            << Places{QRect(4, 176, 615, 166), QRect(812, 3, 181, 193),   QRect(625, 202, 181, 105),
                      QRect(625, 3, 181, 193), QRect(812, 202, 181, 105), QRect(4, 3, 615, 166)};
        // 721 × 251 in a low window: cut down, the long fields are a bar wider.
        QTest::newRow("cut down, a bar beside")
            << QSize(1920, 600) << vehicle(5, 36, 16, 50, 144)
            << Places{QRect(4, 212, 736, 202), QRect(862, 3, 110, 262),   QRect(746, 271, 110, 142),
                      QRect(746, 3, 110, 262), QRect(862, 271, 110, 142), QRect(4, 3, 736, 202)};
    }
    void theRoomGoesToTheFieldsThatNeedIt()
    {
        QFETCH(QSize, client);
        QFETCH(Needs, needs);
        QFETCH(Places, places);
        const WindowPlaces p = windowPlaces(client, needs, Bar);
        for (int field = 1; field <= 6; ++field)
            QCOMPARE(inArea(p, field), places[std::size_t(field - 1)]);
        // The panel and the tabs do not depend on the fields.
        const QSize grow = client - StartClientSize;
        QCOMPARE(p.panel1, QRect(4, 3, 531 + grow.width(), 305 + grow.height()));
        QCOMPARE(p.tabControl1, QRect(0, 311 + grow.height(), client.width(), 136));
    }

    // The palette stands beside the fields where the extra room holds it: at
    // the tabs' right end, or across the window above the tabs; at the start
    // size, and where neither way has room, it stays on its tab.
    void thePaletteStandsBesideTheFieldsWhereThereIsRoom_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("palette"); // empty: on its tab
        QTest::addColumn<int>("tabsWidth");
        QTest::addColumn<int>("fieldsGrowDown"); // what the fields' area grows by downward
        QTest::newRow("start size") << StartClientSize << QRect() << 540 << 0;
        QTest::newRow("a little larger") << QSize(600, 550) << QRect() << 600 << 56;
        QTest::newRow("wider by the palette") << QSize(990, 494) << QRect(540, 335, 450, 112) << 540 << 0;
        QTest::newRow("maximised") << QSize(1280, 955) << QRect(830, 796, 450, 112) << 830 << 461;
        QTest::newRow("taller by the palette") << QSize(540, 606) << QRect(0, 311, 540, 112) << 540 << 0;
        QTest::newRow("taller, a bit wider") << QSize(800, 700) << QRect(0, 405, 800, 112) << 800 << 94;
    }
    void thePaletteStandsBesideTheFieldsWhereThereIsRoom()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, palette);
        QFETCH(int, tabsWidth);
        QFETCH(int, fieldsGrowDown);
        const WindowPlaces p = windowPlaces(client, Huge, Bar, QSize(450, 112));
        QCOMPARE(p.palette.value_or(QRect()), palette);
        const int tabsTop = 311 + std::max(0, client.height() - 494);
        QCOMPARE(p.tabControl1, QRect(0, tabsTop, tabsWidth, 136));
        QCOMPARE(p.panel1.height(), 305 + fieldsGrowDown);
        // Nothing overlaps: the palette stands below the fields, beside or above the tabs.
        QVERIFY(!palette.intersects(p.tabControl1));
        QVERIFY(!palette.intersects(p.panel1));
        QVERIFY(palette.isEmpty() || palette.bottom() <= p.tabControl1.bottom());
        QVERIFY(palette.isEmpty() || palette.right() < std::max(client.width(), 540));
        // Without a palette, the places are those of a window one palette lower where it stands above the tabs.
        const WindowPlaces without =
            windowPlaces(client - QSize(0, palette.left() == 0 ? palette.height() : 0), Huge, Bar);
        QCOMPARE(p.fields, without.fields);
        // The zoom that fits goes by the room the palette leaves.
        const Needs grids{QSize(144, 50), QSize(16, 72), QSize(16, 36), QSize(16, 72), QSize(16, 36), QSize(144, 50)};
        QCOMPARE(fittingZoom(client, grids, false, Bar, QSize(450, 112)),
                 fittingZoom(client - QSize(0, palette.left() == 0 ? palette.height() : 0), grids, false, Bar));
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

    void fitIsTheLargestZoomThatShowsEveryPixel_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<Needs>("grids");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("zoom");
        const Needs start{QSize(144, 50), QSize(16, 72), QSize(16, 36), QSize(16, 72), QSize(16, 36), QSize(144, 50)};
        // revadov6 297 × 149 takes 289 × 101 at 200 %, 433 × 151 at 300 %.
        QTest::newRow("start window, start vehicle") << StartClientSize << start << false << 2;
        // The dock of 297 × 149 takes 101 × 101 at 200 %, 151 × 151 at 300 %.
        const Needs meadow{QSize(50, 50), QSize(), QSize(), QSize(), QSize(), QSize()};
        QTest::newRow("start window, landscape") << StartClientSize << meadow << true << 2;
        // 1024 pixels across need 1025 screen pixels even at 100 %: the smallest level then.
        Needs longest = start;
        longest[0] = longest[5] = QSize(1024, 50);
        QTest::newRow("too long for any level") << StartClientSize << longest << false << 1;
    }
    void fitIsTheLargestZoomThatShowsEveryPixel()
    {
        QFETCH(QSize, client);
        QFETCH(Needs, grids);
        QFETCH(bool, landscape);
        QFETCH(int, zoom);
        QCOMPARE(fittingZoom(client, grids, landscape, Bar), zoom);
    }
};

QTEST_GUILESS_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
