// A repaint from what the surface was drawn from leaves it as it stands; any
// of the six things a picture is drawn from makes the next repaint draw anew,
// as drawing every square the plain way draws it.
#include "paintfield/reference/PlainFieldPainter.h"
#include "paintfield/revadov.h"
#include "paintfield/tests/RandomGrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// A pixel's values before and after a gesture as its record keeps them,
// whatever form it takes; none for a pixel it does not hold.
std::optional<std::pair<qint32, qint32>> recordedAt(const GridChange &change, int x, int y)
{
    if (const auto *cells = std::get_if<CellChanges>(&change)) {
        const auto at = std::find_if(cells->cbegin(), cells->cend(),
                                     [&](const CellChange &c) { return c.column == x && c.row == y; });
        return at == cells->cend() ? std::nullopt : std::optional(std::pair(at->before, at->after));
    }
    if (const auto *block = std::get_if<std::shared_ptr<const BlockChange>>(&change)) {
        const BlockChange &b = **block;
        if (!b.area.contains(x, y))
            return std::nullopt;
        const std::size_t k =
            std::size_t(x - b.area.left()) * std::size_t(b.area.height()) + std::size_t(y - b.area.top());
        return std::pair(b.before[k], b.after[k]);
    }
    const RunChange &runs = *std::get<std::shared_ptr<const RunChange>>(change);
    const bool inside = std::any_of(runs.runs.cbegin(), runs.runs.cend(),
                                    [&](const ColumnRun &r) { return r.column == x && r.top <= y && y <= r.bottom; });
    return inside ? std::optional(std::pair(runs.before, runs.after)) : std::nullopt;
}

// The grid after a fill from start, worked out cell by cell: the 4-connected
// region of start's value, or with every, each pixel of it, takes value, only
// its type in the types view.
PixelGrid filledPlainly(PixelGrid grid, QPoint start, bool every, qint32 value)
{
    const qint32 target = grid[start.x()][start.y()];
    const bool types = revadov::Tageszeit == TypesScene;
    std::vector<bool> reached(std::size_t(grid.width() * grid.height()), false);
    std::vector<QPoint> pending{start};
    if (every)
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                pending.push_back({x, y});
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        if (!grid.contains(p.x(), p.y()) || reached[std::size_t(p.x() * grid.height() + p.y())]
            || grid[p.x()][p.y()] != target)
            continue;
        reached[std::size_t(p.x() * grid.height() + p.y())] = true;
        if (!every)
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                pending.push_back(p + step);
    }
    const PixelGrid before = grid;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            if (reached[std::size_t(x * grid.height() + y)])
                grid[x][y] = types ? retyped(before[x][y], value) : value;
    return grid;
}

} // namespace

class tst_ShownSurface : public QObject
{
    Q_OBJECT

private slots:
    void init() { revadov::Tageszeit = Day; }

    // Whatever draws onto the surface changes its key: an unchanged key tells
    // that nothing was drawn.
    void anUnchangedRepaintDrawsNothing()
    {
        QRandomGenerator random(3);
        auto field = randomField(random);
        field->Refresh();
        const qint64 drawn = field->surfaceKey();
        field->Refresh();
        QCOMPARE(field->surfaceKey(), drawn);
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

    // A scroll moves what stays in view and draws what scrolled into it: in
    // every direction, by less than a square and by more than the viewport,
    // the picture is the plain one, with and without outline markers.
    void aScrollShowsThePlainPicture_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QPoint>("by");
        for (int zoom : {1, 3, 5, 20})
            for (QPoint by : {QPoint(1, 0), QPoint(-7, 0), QPoint(0, 2), QPoint(0, -13), QPoint(5, -3), QPoint(-29, 31),
                              QPoint(400, 0), QPoint(0, -300)})
                QTest::addRow("zoom %d by %d,%d", zoom, by.x(), by.y()) << zoom << by;
    }
    void aScrollShowsThePlainPicture()
    {
        QFETCH(int, zoom);
        QFETCH(QPoint, by);
        QRandomGenerator random(11);
        auto field = std::make_unique<revadov>();
        revadov::SetZoom(qint8(zoom));
        field->setGeometry(0, 0, 297, 149);
        field->Init(700, 400);
        field->show();
        field->setPixels(randomGrid(random, 700, 400));
        field->horizontalScrollBar()->setValue(field->horizontalScrollBar()->maximum() / 2);
        field->verticalScrollBar()->setValue(field->verticalScrollBar()->maximum() / 2);
        field->Refresh();
        const QPoint from = scrollOf(*field);
        field->horizontalScrollBar()->setValue(from.x() + by.x());
        field->verticalScrollBar()->setValue(from.y() + by.y());
        QVERIFY(scrollOf(*field) != from);
        QCOMPARE(field->surface(), plainPicture(*field));
    }

    // Scroll steps in both directions, some beyond the viewport, mixed with
    // writes, strokes and zoom changes: each picture, on the surface and on
    // the screen, is the plain one.
    void aRunOfScrollsAndWritesShowsThePlainPictures_data()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addRow("start size") << QSize(297, 149);
        QTest::addRow("odd and wide") << QSize(613, 287);
    }
    void aRunOfScrollsAndWritesShowsThePlainPictures()
    {
        QFETCH(QSize, viewport);
        QRandomGenerator random(quint32(viewport.width()));
        auto field = std::make_unique<revadov>();
        revadov::SetZoom(3);
        field->setGeometry(QRect(QPoint(0, 0), viewport));
        field->Init(420, 260);
        field->show();
        field->setPixels(randomGrid(random, 420, 260));
        const PixelGrid values = randomGrid(random, 64, 1);
        const auto value = [&] { return values[int(random.bounded(64u))][0]; };
        QScrollBar *const bars[2] = {field->horizontalScrollBar(), field->verticalScrollBar()};
        revadov::Werkzeug = Freehand;
        for (int step = 0; step < 160; ++step) {
            const quint32 roll = random.bounded(10u);
            const QSize view = field->viewport()->size();
            const QPoint inView(int(random.bounded(quint32(view.width()))),
                                int(random.bounded(quint32(view.height()))));
            const QPoint cell = (inView + scrollOf(*field)) / revadov::zoom();
            if (roll < 5) {
                // A step or a few of a bar, now and then both at once.
                for (QScrollBar *bar : bars)
                    if (bar == bars[roll % 2] || roll == 4)
                        bar->setValue(bar->value() + random.bounded(-3, 4) * bar->singleStep() + random.bounded(-2, 3));
            } else if (roll == 5) {
                QScrollBar *bar = bars[random.bounded(2)];
                bar->setValue(bar->value() + (random.bounded(2) ? 1 : -1) * (bar->pageStep() + random.bounded(200)));
            } else if (roll == 6) {
                field->setCells({{cell.x(), cell.y(), value()}, {cell.x() + 1, cell.y() + 2, value()}});
            } else if (roll == 7) {
                revadov::Select = {value(), value()};
                QTest::mouseClick(field->viewport(), Qt::LeftButton, Qt::NoModifier, inView);
            } else if (roll == 8) {
                const QRect block = QRect(cell, QSize(5, 4)) & QRect(0, 0, field->gridWidth(), field->gridHeight());
                const std::vector<qint32> written(std::size_t(block.width() * block.height()), value());
                field->setBlock(block, written, std::vector<qint32>(written.size(), 0));
            } else {
                const int old = revadov::zoom();
                const QPoint oldScroll = scrollOf(*field);
                revadov::SetZoom(qint8(ZoomLevels[random.bounded(quint32(ZoomLevels.size()))]));
                field->rescaleAround(field->zoomAnchor(), old, oldScroll);
            }
            const QImage plain = plainPicture(*field);
            QCOMPARE(field->surface(), plain);
            QCOMPARE(field->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), plain);
            field->Refresh();
            QCOMPARE(field->surface(), plain);
        }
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
        // Partly out of view, over the pixels just written.
        field->mirrorBlock(QRect(first + QPoint(1, 0), QSize(9, 6)), true);
        field->mirrorBlock(QRect(QPoint(std::max(first.x() - 1, 0), std::max(first.y() - 1, 0)), QSize(12, 5)), false);
        field->setRuns({{first.x() + 7, first.y(), first.y() + 4}, {first.x() + 8, first.y() + 2, first.y() + 3}},
                       0x00112233);
        const qint64 drawn = field->surfaceKey();
        field->Refresh();
        QCOMPARE(field->surfaceKey(), drawn);
        QCOMPARE(field->surface(), plainPicture(*field));
    }

    // A fill writes its region at once: the grid as a fill cell by cell
    // leaves it, the surface in step and drawn as a full repaint draws it, and
    // the change told with each changed pixel's values before and after.
    void aFillKeepsTheSurfaceInStep_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<bool>("every");
        QTest::addColumn<bool>("types");
        QTest::addColumn<bool>("twoValues");
        for (int zoom : ZoomLevels)
            QTest::addRow("zoom %d, a region", zoom) << zoom << false << false << false;
        // Far apart: the runs drawn each on its own.
        QTest::addRow("every pixel of a value") << 5 << true << false << false;
        QTest::addRow("types view") << 3 << false << true << false;
        // Regions of every shape: whole columns, runs beside runs, holes.
        for (int seed = 0; seed < 4; ++seed)
            QTest::addRow("a grid of two values, %d", seed) << 1 + seed << false << false << true;
    }
    void aFillKeepsTheSurfaceInStep()
    {
        QFETCH(int, zoom);
        QFETCH(bool, every);
        QFETCH(bool, types);
        QFETCH(bool, twoValues);
        constexpr qint32 Blob = 0x00336699;
        constexpr qint32 Paint = 0x6400A0FF;
        QRandomGenerator random{quint32(zoom * 4 + every * 2 + types)};
        auto field = randomField(random);
        revadov::SetZoom(qint8(zoom));
        field->Refresh();
        const QPoint first = scrollOf(*field) / zoom;
        // A ragged blob with holes in the view, and two lone pixels of its value far apart.
        std::vector<Cell> blob;
        for (int x = 0; x < 12; ++x)
            for (int y = 0; y < 9; ++y)
                if ((x * 7 + y * 3) % 5 != 0 && !(x > 6 && y > 5))
                    blob.push_back({first.x() + x, first.y() + y, Blob});
        blob.push_back({first.x() + 30, first.y() + 15, Blob});
        blob.push_back({first.x() + 2, first.y() + 30, Blob});
        field->setCells(blob);
        const QPoint start = first + QPoint(1, 0);
        if (twoValues) {
            // Mostly the blob's value, with whole columns of it and a few of none.
            PixelGrid two(field->gridWidth(), field->gridHeight());
            for (int x = 0; x < two.width(); ++x) {
                const quint32 share = x % 7 == 0 ? 100 : x % 11 == 0 ? 0 : 75;
                for (int y = 0; y < two.height(); ++y)
                    two[x][y] = random.bounded(100u) < share ? Blob : Transparent;
            }
            two[start.x()][start.y()] = Blob;
            field->setPixels(two);
            field->Refresh();
        }
        const PixelGrid before = field->grid();
        revadov::Tageszeit = types ? qint8(TypesScene) : qint8(Day);
        field->Refresh();
        revadov::Werkzeug = Fill;
        revadov::Select = {Paint, Transparent};
        QSignalSpy edited(field.get(), &revadov::edited);
        QSignalSpy told(field.get(), &revadov::pixelsChanged);
        QTest::mouseClick(field->viewport(), Qt::LeftButton, every ? Qt::ShiftModifier : Qt::NoModifier,
                          start * zoom + QPoint(zoom / 2, zoom / 2) - scrollOf(*field));
        const PixelGrid expected = filledPlainly(before, start, every, Paint);
        QCOMPARE(field->grid(), expected);
        QCOMPARE(edited.count(), 1);
        const GridChange change = edited.first().first().value<GridChange>();
        for (int x = 0; x < before.width(); ++x)
            for (int y = 0; y < before.height(); ++y) {
                const std::optional<std::pair<qint32, qint32>> recorded = recordedAt(change, x, y);
                // Every changed pixel is in the record, with its values on both sides,
                QVERIFY(recorded || before[x][y] == expected[x][y]);
                if (recorded)
                    QCOMPARE(*recorded, std::pair(before[x][y], expected[x][y]));
                // and is told to whoever shows the pixels elsewhere.
                QVERIFY(before[x][y] == expected[x][y]
                        || std::any_of(told.cbegin(), told.cend(),
                                       [&](const QList<QVariant> &t) { return t.first().toRect().contains(x, y); }));
            }
        const qint64 drawn = field->surfaceKey();
        field->Refresh();
        QCOMPARE(field->surfaceKey(), drawn);
        QCOMPARE(field->surface(), plainPicture(*field));
        revadov::Werkzeug = Freehand;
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
