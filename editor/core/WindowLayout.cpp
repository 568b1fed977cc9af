#include "editor/core/WindowLayout.h"

#include "paintfield/core/FieldGeometry.h"

#include <algorithm>

namespace Q3V::core {

namespace {

// A share of extra that is to base what total is to all the bases.
int share(int extra, int base, int total) { return int((qint64(extra) * base + total / 2) / total); }

// The extra room given to bands (columns or rows) that want wants[i] beyond
// their start sizes starts[i]. A band that wants no more than its share of
// what is left keeps to what it wants; the bands that want more share the
// rest by their start sizes, the last taking what rounding leaves. Room that
// nobody wants stays unused, so that the fields stand together.
template<std::size_t N>
std::array<int, N> spread(int extra, const std::array<int, N> &wants, const std::array<int, N> &starts)
{
    std::array<int, N> given{};
    std::array<bool, N> open;
    open.fill(true);
    for (;;) {
        int total = 0;
        std::size_t last = 0;
        for (std::size_t i = 0; i < N; ++i)
            if (open[i]) {
                total += starts[i];
                last = i;
            }
        if (total == 0)
            return given;
        // A band's share only grows as others settle, so all that fit now settle together.
        const int left = extra;
        bool settled = false;
        for (std::size_t i = 0; i < N; ++i)
            if (open[i] && qint64(wants[i]) * total <= qint64(left) * starts[i]) {
                given[i] = wants[i];
                extra -= wants[i];
                open[i] = false;
                settled = true;
            }
        if (!settled) {
            for (std::size_t i = 0; i < last; ++i)
                if (open[i]) {
                    given[i] = share(left, starts[i], total);
                    extra -= given[i];
                }
            given[last] = extra;
            return given;
        }
    }
}

// How much more than start a band wants: what its largest field needs beyond it.
int beyond(int start, int need, int otherNeed = 0) { return std::max({0, need - start, otherNeed - start}); }

// The places of the six fields in the central area, each column and row
// grown from its start size by what wants asks, as far as grow goes.
std::array<QRect, 6> fieldPlaces(QSize grow, const std::array<QSize, 6> &wants)
{
    const int bigStart = Revadov6Place.width();
    const int smallStart = Revadov4Place.width();
    const std::array<int, 3> across = spread<3>(grow.width(),
                                                {beyond(bigStart, wants[5].width(), wants[0].width()),
                                                 beyond(smallStart, wants[3].width(), wants[2].width()),
                                                 beyond(smallStart, wants[1].width(), wants[4].width())},
                                                {bigStart, smallStart, smallStart});
    const int longStart = Revadov6Place.height();
    const std::array<int, 2> left =
        spread<2>(grow.height(), {beyond(longStart, wants[5].height()), beyond(longStart, wants[0].height())},
                  {longStart, longStart});
    const int tallStart = Revadov4Place.height();
    const int shortStart = Revadov3Place.height();
    const std::array<int, 2> right = spread<2>(grow.height(),
                                               {beyond(tallStart, wants[3].height(), wants[1].height()),
                                                beyond(shortStart, wants[2].height(), wants[4].height())},
                                               {tallStart, shortStart});

    // Across: the large fields' column and the two small columns, with the start gaps between.
    const int bigWidth = bigStart + across[0];
    const int smallWidth = smallStart + across[1];
    const int lastWidth = smallStart + across[2];
    const int leftX = Revadov6Place.x();
    const int smallX = leftX + bigWidth + (Revadov4Place.x() - Revadov6Place.right() - 1);
    const int lastX = smallX + smallWidth + (Revadov2Place.x() - Revadov4Place.right() - 1);

    // Down: the two large fields on the left, the tall and the short ones on the right.
    const int topY = Revadov6Place.y();
    const int upperHeight = longStart + left[0];
    const int lowerHeight = longStart + left[1];
    const int lowerY = topY + upperHeight + (Revadov1Place.y() - Revadov6Place.bottom() - 1);
    const int tallHeight = tallStart + right[0];
    const int shortHeight = shortStart + right[1];
    const int shortY = topY + tallHeight + (Revadov3Place.y() + Panel1Place.y() - Revadov4Place.bottom() - 1);

    return {
        QRect(leftX, lowerY, bigWidth, lowerHeight),    QRect(lastX, topY, lastWidth, tallHeight),
        QRect(smallX, shortY, smallWidth, shortHeight), QRect(smallX, topY, smallWidth, tallHeight),
        QRect(lastX, shortY, lastWidth, shortHeight),   QRect(leftX, topY, bigWidth, upperHeight),
    };
}

} // namespace

WindowPlaces windowPlaces(QSize client, const std::array<QSize, 6> &needs, int bar, QSize palette)
{
    const QSize extra = (client - StartClientSize).expandedTo(QSize(0, 0));
    const QRect tabs = TabControl1Place.translated(0, extra.height()).adjusted(0, 0, extra.width(), 0);
    std::optional<QRect> palettePlace;
    QSize grow = extra;
    if (!palette.isEmpty() && palette.height() <= tabs.height() && palette.width() <= extra.width()) {
        palettePlace = QRect(tabs.right() + 1 - palette.width(), tabs.bottom() + 1 - palette.height(), palette.width(),
                             palette.height());
    } else if (!palette.isEmpty() && palette.width() <= tabs.width() && palette.height() <= extra.height()) {
        palettePlace = QRect(tabs.left(), tabs.top() - palette.height(), tabs.width(), palette.height());
        grow.rheight() -= palette.height();
    }

    // A field cut short across shows a scroll bar below, which takes from its
    // height, and one cut short down a bar beside, which takes from its width.
    // A bar, once there, stays, so this ends after at most one pass per bar.
    std::array<QSize, 6> wants = needs;
    std::array<bool, 6> barBelow{};
    std::array<bool, 6> barBeside{};
    std::array<QRect, 6> fields;
    for (bool barAdded = true; barAdded;) {
        fields = fieldPlaces(grow, wants);
        barAdded = false;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const QSize room = fields[k].size();
            if (!barBelow[k] && room.width() < wants[k].width()) {
                barBelow[k] = barAdded = true;
                wants[k].rheight() += bar;
            }
            if (!barBeside[k] && room.height() < wants[k].height()) {
                barBeside[k] = barAdded = true;
                wants[k].rwidth() += bar;
            }
        }
    }

    WindowPlaces places;
    places.panel1 = Panel1Place.adjusted(0, 0, grow.width(), grow.height());
    places.fields = fields;
    // revadov3 and revadov5 stand within panel1.
    for (std::size_t k : {2, 4})
        places.fields[k].translate(-places.panel1.topLeft());
    places.landscape = LandscapeDock.adjusted(0, 0, grow.width(), grow.height());
    places.tabControl1 = tabs;
    if (palettePlace && palettePlace->left() > tabs.left())
        places.tabControl1.setRight(palettePlace->left() - 1);
    places.palette = palettePlace;
    return places;
}

QSize fieldExtent(QSize place, QSize start, QSize content) { return place.boundedTo(start.expandedTo(content)); }

int fittingZoom(QSize client, const std::array<QSize, 6> &grids, bool landscape, int bar, QSize palette)
{
    for (auto level = Revadov::core::ZoomLevels.rbegin(); level != Revadov::core::ZoomLevels.rend(); ++level) {
        // A field shows all its pixels, the marker outline's reach included.
        std::array<QSize, 6> needs;
        for (std::size_t k = 0; k < needs.size(); ++k)
            needs[k] = grids[k] * *level + QSize(1, 1);
        const WindowPlaces places = windowPlaces(client, needs, bar, palette);
        bool fits = true;
        for (std::size_t k = 0; k < (landscape ? 1 : needs.size()); ++k) {
            const QSize room = (landscape ? places.landscape : places.fields[k]).size();
            fits = fits && room.width() >= needs[k].width() && room.height() >= needs[k].height();
        }
        if (fits)
            return *level;
    }
    return Revadov::core::ZoomLevels.front();
}

QRect placeBeside(QRect beside, QSize outer, QRect room, int gap, int narrowest)
{
    const int rightRoom = room.right() - beside.right() - gap;
    const int leftRoom = beside.left() - gap - room.left();
    const int height = std::min(outer.height(), room.height());
    const int y = std::clamp(beside.top(), room.top(), room.bottom() + 1 - height);
    const int width = outer.width() <= std::max(rightRoom, leftRoom) ? outer.width()
        : std::max(rightRoom, leftRoom) >= narrowest                 ? std::max(rightRoom, leftRoom)
                                                                     : std::min(outer.width(), room.width());
    const int x = width <= rightRoom ? beside.right() + 1 + gap
        : width <= leftRoom          ? beside.left() - gap - width
                                     : room.right() + 1 - width;
    return {x, y, width, height};
}

} // namespace Q3V::core
