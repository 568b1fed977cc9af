/*
 * Reads and writes the painting state held in static members of revadov, so every instance sees
 * the same tool, values, scene and zoom; only the two kept colours live here. Each change to a
 * side's value ends in valueChanged, while tool, scene, kind and zoom are set without a signal.
 */
#include "editor/DrawingState.h"

#include "paintfield/revadov.h"

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;

Tool DrawingState::tool() const { return Tool(revadov::Werkzeug); }

void DrawingState::setTool(Tool tool) { revadov::Werkzeug = tool; }

qint32 DrawingState::value(int side) const { return revadov::Select[std::size_t(side)]; }

QColor DrawingState::colour(int side) const
{
    const qint32 selected = value(side);
    return isSpecial(selected) ? m_colours[std::size_t(side)] : revadov::ColorFromInt(selected);
}

void DrawingState::recolour(int side, const QColor &colour)
{
    qint32 &selected = revadov::Select[std::size_t(side)];
    selected = recoloured(selected, colour.red(), colour.green(), colour.blue());
    changed(side);
}

void DrawingState::chooseType(int side, int position)
{
    // Read before the value is overwritten: a side leaving a special value gets its kept colour
    // back.
    const QColor kept = colour(side);
    revadov::Select[std::size_t(side)] = pixelForPosition(position, kept.red(), kept.green(), kept.blue());
    changed(side);
}

// changed() reads the side's value from Select, so the picker must have stored it there first.
void DrawingState::valueTaken(int side) { changed(side); }

void DrawingState::typeTaken(int side)
{
    // Select already holds the picked pixel, so colour() could return that pixel's colour;
    // m_colours still has the side's own until changed() runs.
    const QColor kept = m_colours[std::size_t(side)];
    qint32 &selected = revadov::Select[std::size_t(side)];
    selected = retyped(packPixel(kept.red(), kept.green(), kept.blue(), 0), selected);
    changed(side);
}

void DrawingState::take(int side, qint32 value)
{
    revadov::Select[std::size_t(side)] = value;
    changed(side);
}

void DrawingState::swap()
{
    std::swap(revadov::Select[0], revadov::Select[1]);
    std::swap(m_colours[0], m_colours[1]);
    // Both sides are exchanged before the first signal, so a listener never sees a half-done swap.
    emit valueChanged(0);
    emit valueChanged(1);
}

void DrawingState::changed(int side)
{
    // While a side paints a special value, it keeps the colour it had before.
    const qint32 selected = value(side);
    if (!isSpecial(selected))
        m_colours[std::size_t(side)] = revadov::ColorFromInt(selected);
    emit valueChanged(side);
}

TimeOfDay DrawingState::scene() const { return TimeOfDay(revadov::Tageszeit); }

void DrawingState::setScene(TimeOfDay time) { revadov::Tageszeit = time; }

void DrawingState::setKind(core::DocumentKind kind) { revadov::Fahrzeug = kind == core::DocumentKind::Vehicle; }

int DrawingState::zoom() const { return revadov::zoom(); }

// Narrowed to qint8: only zooms up to 127 arrive unchanged.
void DrawingState::setZoom(int zoom) { revadov::SetZoom(qint8(zoom)); }

} // namespace Q3V
