#include "editor/core/WindowLayout.h"

#include <algorithm>

namespace Q3V::core {

namespace {

// A share of extra that is to base what total is to all the bases.
int share(int extra, int base, int total) { return int((qint64(extra) * base + total / 2) / total); }

} // namespace

WindowPlaces windowPlaces(QSize client)
{
    const int dx = std::max(0, client.width() - StartClientSize.width());
    const int dy = std::max(0, client.height() - StartClientSize.height());

    // Across: the large fields' column and the two small columns.
    const int bigWidth = Revadov1Place.width() + share(dx, Revadov1Place.width(), 297 + 110 + 110);
    const int smallWidth = Revadov4Place.width() + share(dx, Revadov4Place.width(), 297 + 110 + 110);
    const int lastWidth =
        Revadov2Place.width() + dx - (bigWidth - Revadov1Place.width()) - (smallWidth - Revadov4Place.width());
    const int leftX = Revadov6Place.x();
    const int smallX = leftX + bigWidth + (Revadov4Place.x() - Revadov6Place.right() - 1);
    const int lastX = smallX + smallWidth + (Revadov2Place.x() - Revadov4Place.right() - 1);

    // Down: the two large fields share evenly; the tall and the short ones by their heights.
    const int topY = Revadov6Place.y();
    const int upperHeight = Revadov6Place.height() + dy / 2;
    const int lowerHeight = Revadov1Place.height() + dy - dy / 2;
    const int lowerY = topY + upperHeight + (Revadov1Place.y() - Revadov6Place.bottom() - 1);
    const int tallHeight = Revadov4Place.height() + share(dy, Revadov4Place.height(), 193 + 105);
    const int shortHeight = Revadov3Place.height() + dy - (tallHeight - Revadov4Place.height());
    const int shortY = topY + tallHeight + (Revadov3Place.y() + Panel1Place.y() - Revadov4Place.bottom() - 1);

    WindowPlaces places;
    places.panel1 = Panel1Place.adjusted(0, 0, dx, dy);
    const QPoint inPanel = -places.panel1.topLeft();
    places.fields = {
        QRect(leftX, lowerY, bigWidth, lowerHeight),
        QRect(lastX, topY, lastWidth, tallHeight),
        QRect(QPoint(smallX, shortY) + inPanel, QSize(smallWidth, shortHeight)),
        QRect(smallX, topY, smallWidth, tallHeight),
        QRect(QPoint(lastX, shortY) + inPanel, QSize(lastWidth, shortHeight)),
        QRect(leftX, topY, bigWidth, upperHeight),
    };
    places.landscape = LandscapeDock.adjusted(0, 0, dx, dy);
    places.tabControl1 = TabControl1Place.translated(0, dy).adjusted(0, 0, dx, 0);
    return places;
}

QSize fieldExtent(QSize place, QSize start, QSize content) { return place.boundedTo(start.expandedTo(content)); }

} // namespace Q3V::core
