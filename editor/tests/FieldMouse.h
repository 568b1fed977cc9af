// The mouse on a field's grid pixels, as the window tests work the fields:
// each press, move and release at the middle of a pixel's square.
#pragma once

#include "paintfield/revadov.h"

#include <QList>
#include <QScrollBar>
#include <QTest>

namespace Q3VTest {

inline QPoint at(const Revadov::revadov *field, int column, int row)
{
    const int z = Revadov::revadov::zoom();
    return QPoint(z * column + z / 2 - field->horizontalScrollBar()->value(),
                  z * row + z / 2 - field->verticalScrollBar()->value());
}
// The colour the field shows at the middle of a pixel's square.
inline QColor centreOf(const Revadov::revadov *field, int column, int row)
{
    return field->surface().pixelColor(at(field, column, row));
}

inline void press(Revadov::revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = {})
{
    QTest::mousePress(field->viewport(), b, keys, at(field, column, row));
}
inline void release(Revadov::revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton,
                    Qt::KeyboardModifiers keys = {})
{
    QTest::mouseRelease(field->viewport(), b, keys, at(field, column, row));
}
inline void moveTo(Revadov::revadov *field, int column, int row)
{
    QTest::mouseMove(field->viewport(), at(field, column, row));
}
inline void click(Revadov::revadov *field, int column, int row, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = {})
{
    press(field, column, row, b, keys);
    release(field, column, row, b, keys);
}
// Presses on the first pixel, moves through the others, releases on the last.
inline void stroke(Revadov::revadov *field, const QList<QPoint> &pixels, Qt::MouseButton b = Qt::LeftButton,
                   Qt::KeyboardModifiers keys = {})
{
    press(field, pixels.first().x(), pixels.first().y(), b, keys);
    for (const QPoint &p : pixels.mid(1))
        moveTo(field, p.x(), p.y());
    release(field, pixels.last().x(), pixels.last().y(), b, keys);
}

} // namespace Q3VTest
