// The drawing state all painting fields share, as the editor reaches it: the
// tool, the two sides' values and the colour each side keeps, the scene, the
// kind and the zoom. The fields' own shared members keep their names and
// meaning for the library's callers; the editor goes through this piece only,
// and hears from it when a side's value changes.
#pragma once

#include "editor/core/SizeRule.h"
#include "paintfield/core/Shading.h"
#include "paintfield/core/ToolTable.h"

#include <QColor>
#include <QObject>

#include <array>

namespace Q3V {

class DrawingState : public QObject
{
    Q_OBJECT

public:
    Revadov::core::Tool tool() const;
    void setTool(Revadov::core::Tool tool);

    // What a side paints with: 0 the left button, 1 the right.
    qint32 value(int side) const;
    // The value's colour; for a special value, the colour the side had before.
    QColor colour(int side) const;
    // A colour chosen for a side keeps the side's pixel type, but the special
    // values and the types of 0x80 and above take the normal type.
    void recolour(int side, const QColor &colour);
    // The type at a list position, in the side's colour.
    void chooseType(int side, int position);
    // The picker gave the side a value.
    void valueTaken(int side);
    // The picker in the types view gave the side a pixel's type: the side
    // keeps its own colour, the one it kept while it painted a special value
    // too, where the type keeps one.
    void typeTaken(int side);
    // The side paints with value from now on, as if the picker had taken it.
    void take(int side, qint32 value);
    // Each side paints with what the other did, its kept colour included.
    void swap();

    Revadov::core::TimeOfDay scene() const;
    void setScene(Revadov::core::TimeOfDay time);
    void setKind(core::DocumentKind kind);
    int zoom() const;
    void setZoom(int zoom);

signals:
    // What a side paints with changed, in any of the ways above.
    void valueChanged(int side);

private:
    // Keeps the side's colour and tells of its new value.
    void changed(int side);

    std::array<QColor, 2> m_colours{Qt::black, Qt::black};
};

} // namespace Q3V
