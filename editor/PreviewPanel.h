// The live preview: a window of its own beside the editor showing the whole
// document at 100 % by day and at night (core::Preview), following every
// change of the fields, floating pixels included, by redrawing only the cells
// the fields tell it changed: at once after a rest, and during a burst of
// changes (a fast stroke) once a frame of the screen, all of them together.
#pragma once

#include "editor/core/Preview.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>

#include <array>
#include <functional>

namespace Revadov {
class revadov;
}

namespace Q3V {

class PreviewPanel : public QScrollArea
{
    Q_OBJECT

public:
    // fields: revadov1 … revadov6; shape: the document's kind and sizes as they stand.
    PreviewPanel(const std::array<Revadov::revadov *, 6> &fields,
                 std::function<std::pair<core::DocumentKind, core::SizeValues>()> shape, QWidget *parent);

    // The cells of field index f that may show otherwise, its floating pixels' included.
    void changed(int f, const QRect &cells);
    const core::Preview &preview() const { return m_preview; }

signals:
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Something the preview shows may have changed: it follows once the events at
    // hand are handled, but no sooner than a frame of the screen after it last drew.
    void follow();
    void bringUpToDate();
    // Where field index f's floating pixels and the hole they left lie, as the field shows them now.
    QRect floatingCells(int f) const;

    std::array<Revadov::revadov *, 6> m_fields;
    std::function<std::pair<core::DocumentKind, core::SizeValues>()> m_shape;
    core::Preview m_preview;
    // A field's pixels with its floating ones set down, as the preview shows them.
    std::array<Revadov::core::PixelGrid, 6> m_settled;
    // What may show otherwise since the picture was drawn, and where each field's floating pixels were then.
    std::array<QRect, 6> m_changed;
    std::array<QRect, 6> m_floatingShown;
    QTimer m_pending;
    QElapsedTimer m_sinceDrawn;
    QWidget *m_canvas = nullptr;
};

} // namespace Q3V
