// A grid row's squares' looks, or a band of rows', worked out from the
// column-major grid in one pass over the columns that runs in vectors: for the
// field's drawing in SquarePainter_Field.cpp, which is built to vectorize them.
#pragma once

#include "paintfield/core/PixelGrid.h"
#include "paintfield/core/Shading.h"
#include "paintfield/core/TypeColours.h"

#include <QtGlobal>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace Revadov::core::rowlooks {

// colour where it is one (every drawn colour is opaque, so not 0), else
// otherwise; masked rather than branched, so that loops of it run in vectors.
constexpr QRgb orElse(QRgb colour, QRgb otherwise) { return colour | (otherwise & (0u - QRgb(colour == 0))); }

// What a row of looks holds: whether it holds a marker (with the reach kept,
// the outline colours or-ed), and whether a square within the grid draws
// nothing (only with the reach kept).
struct RowMarks
{
    QRgb markers;
    bool blank;
};

// Grid rows whose looks are worked out in one pass over the columns: the
// values of a column's rows lie side by side, so the compiler reads them in
// one and turns them into rows.
constexpr int BandRows = 4;

// The two ways a row's looks are kept. For outlines, each square's own colour
// (0 for nothing) and its outline colour (0 unless a marker), whose reach
// shows in its neighbours. For gradients only its own colour (the background
// for nothing), a marker's outline colour without its alpha standing for its
// tile: the tile covers the square, and every drawn colour is opaque.
enum class Kept { OwnAndReach, Own };

constexpr bool isTileMark(QRgb own) { return own < 0x01000000u; }
constexpr QRgb tileMark(QRgb outline) { return outline & 0x00FFFFFFu; }

using DayTime = std::integral_constant<qint8, Day>;
using TypesTime = std::integral_constant<qint8, TypesScene>;

// A square's own colour and, for the row's marks, its outline colour (kept
// with the reach) or a non-zero mask for a marker. Always inlined: the loops
// below run it in vectors.
template<Kept Form, class Time> Q_ALWAYS_INLINE std::pair<QRgb, QRgb> squareLook(qint32 value, Time time, QRgb nothing)
{
    // The types view has no markers: each square is its type's colour.
    if constexpr (std::is_same_v<Time, TypesTime>)
        return {typeColour(value), 0};
    const QRgb colour = lookOf(value, qint8(time)).colour; // 0 for nothing
    // The markers are the two special values at every time of day.
    const QRgb special = 0u - quint32(isSpecial(value));
    if constexpr (Form == Kept::OwnAndReach)
        return {colour, colour & special};
    // By day every value shows a colour or a marker.
    const QRgb shown = std::is_same_v<Time, DayTime> ? colour : orElse(colour, nothing);
    return {shown & ~(special & 0xFF000000u), special};
}

// Square k's look into its row.
template<Kept Form>
Q_ALWAYS_INLINE void gather(std::pair<QRgb, QRgb> look, QRgb *own, QRgb *reach, int k, QRgb &markers, QRgb &blank)
{
    own[k] = look.first;
    markers |= look.second;
    if constexpr (Form == Kept::OwnAndReach) {
        reach[k] = look.second;
        blank |= QRgb(look.first == 0);
    }
}

// The looks of count squares of one row, or of a band of rows, from values
// on, the next column step values on, and what each row holds. Restricted
// pointers: the rows never overlap, and the loops run in vectors. The reach
// rows are null unless kept.
template<Kept Form, class Time>
void rowOfLooks(const qint32 *__restrict values, qsizetype step, int count, Time time, QRgb nothing,
                QRgb *__restrict own, QRgb *__restrict reach, RowMarks *marks)
{
    QRgb markers = 0, blank = 0;
    for (int k = 0; k < count; ++k)
        gather<Form>(squareLook<Form>(values[k * step], time, nothing), own, reach, k, markers, blank);
    marks[0] = {markers, blank != 0};
}

template<Kept Form, class Time>
void bandOfLooks(const qint32 *__restrict values, qsizetype step, int count, Time time, QRgb nothing,
                 QRgb *__restrict own0, QRgb *__restrict own1, QRgb *__restrict own2, QRgb *__restrict own3,
                 QRgb *__restrict reach0, QRgb *__restrict reach1, QRgb *__restrict reach2, QRgb *__restrict reach3,
                 RowMarks *marks)
{
    static_assert(BandRows == 4);
    QRgb markers[BandRows] = {}, blank[BandRows] = {};
    for (int k = 0; k < count; ++k) {
        const qint32 *at = values + k * step;
        gather<Form>(squareLook<Form>(at[0], time, nothing), own0, reach0, k, markers[0], blank[0]);
        gather<Form>(squareLook<Form>(at[1], time, nothing), own1, reach1, k, markers[1], blank[1]);
        gather<Form>(squareLook<Form>(at[2], time, nothing), own2, reach2, k, markers[2], blank[2]);
        gather<Form>(squareLook<Form>(at[3], time, nothing), own3, reach3, k, markers[3], blank[3]);
    }
    for (int r = 0; r < BandRows; ++r)
        marks[r] = {markers[r], blank[r] != 0};
}

// The looks of rows grid rows from row on (BandRows of them only where all lie
// in the grid), of squares first … first + columns − 1, into own and (kept
// for outlines) reach with stride between rows: nothing and 0 outside the grid.
template<Kept Form>
void rowLooks(const PixelGrid &grid, int row, int rows, int first, int columns, qint8 timeOfDay, QRgb nothing,
              QRgb *own, QRgb *reach, qsizetype stride, RowMarks *marks)
{
    const int from = std::max(first, 0);
    const int to = std::min(first + columns, grid.width());
    const auto fillRow = [&](QRgb *ownRow, QRgb *reachRow, int at, int count) {
        std::fill_n(ownRow + at, count, nothing);
        if constexpr (Form == Kept::OwnAndReach)
            std::fill_n(reachRow + at, count, 0);
    };
    for (int r = 0; r < rows; ++r) {
        QRgb *ownRow = own + r * stride;
        QRgb *reachRow = Form == Kept::OwnAndReach ? reach + r * stride : nullptr;
        if (row + r < 0 || row + r >= grid.height() || to <= from) {
            fillRow(ownRow, reachRow, 0, columns);
            marks[r] = {0, true};
            continue;
        }
        // Outside the grid on either side.
        fillRow(ownRow, reachRow, 0, from - first);
        fillRow(ownRow, reachRow, to - first, first + columns - to);
    }
    if (row < 0 || row + rows > grid.height() || to <= from)
        return; // a single row outside the grid
    const qsizetype step = grid.height();
    const qint32 *values = grid.columnMajor().data() + from * step + row;
    // Row r's squares from the grid's first column in the part on.
    const auto ownAt = [&](int r) { return own + (from - first) + r * stride; };
    const auto reachAt = [&](int r) {
        return Form == Kept::OwnAndReach ? reach + (from - first) + r * stride : nullptr;
    };
    const auto looks = [&](auto time) {
        if (rows == BandRows)
            bandOfLooks<Form>(values, step, to - from, time, nothing, ownAt(0), ownAt(1), ownAt(2), ownAt(3),
                              reachAt(0), reachAt(1), reachAt(2), reachAt(3), marks);
        else
            rowOfLooks<Form>(values, step, to - from, time, nothing, ownAt(0), reachAt(0), marks);
    };
    // By day the time is a constant the shading and the loop fold away; the
    // types view is a loop of its own, so that the times' loops stay as they are.
    if (timeOfDay == Day)
        looks(DayTime{});
    else if (timeOfDay == TypesScene)
        looks(TypesTime{});
    else
        looks(timeOfDay);
}

// How many rows from row on go into one pass: a band where it lies in the grid
// and in the part, else one.
inline int bandFrom(const PixelGrid &grid, int row, int lastRow)
{
    return row >= 0 && row + BandRows <= std::min(grid.height(), lastRow + 1) ? BandRows : 1;
}

} // namespace Revadov::core::rowlooks
