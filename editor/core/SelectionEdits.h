// The window's one selection, held here alone: the field that has it and
// what it is, and the edits on it (set down, drop, copy, cut, delete, mirror,
// move, paste, select all), each made on the edited document as one step.
// The fields show it and make it with their gestures: a field's new selection
// is taken here, and what changes here is told through shown().
#pragma once

#include "editor/core/EditedDocument.h"

#include "paintfield/core/Selection.h"

#include <QObject>

#include <optional>

namespace Q3V::core {

using Revadov::core::Selection;

class SelectionEdits : public QObject
{
    Q_OBJECT

public:
    explicit SelectionEdits(EditedDocument &document, QObject *parent = nullptr);

    // The field that has the selection; 0 for none.
    int field() const { return m_field; }
    const Selection &selection() const { return m_selection; }

    // What a field's gesture made of its selection: one on another field is set down and ends.
    void take(int field, const Selection &selection);
    // Floating pixels written where they lie, one step: "Verschieben" for
    // lifted pixels, "Einfügen" for pasted ones.
    void setDown(int field, const Selection &selection);
    // The selection's floating pixels set down; the block stays selected.
    void settle();
    // Set down, then none.
    void drop();
    // Its pixels, the floating ones as they float; none without a selection.
    std::optional<PixelGrid> pixels() const;
    // Its pixels made transparent, or floating ones gone with their hole left
    // transparent, as a step of this label.
    void remove(StepLabel label);
    // Its pixels, then removed as a cut.
    std::optional<PixelGrid> cut();
    // The selection mirrored, or the field's whole grid where there is none.
    void mirror(int field, bool horizontal);
    // Moved by whole cells, the block lifted first; false without a selection.
    bool moveBy(QPoint offset);
    // Pixels floating at a cell of the field: the one selection.
    void paste(int field, PixelGrid pixels, QPoint at);
    // The field's whole grid.
    void selectAll(int field);

signals:
    // The field is to show this selection; an empty one on the field that had it.
    void shown(int field, const Revadov::core::Selection &selection);
    // Which field has a selection, or whether one does, changed.
    void changed();
    // An edit begins: a gesture under way is to end first.
    void editing();

private:
    void hold(int field, Selection selection);

    EditedDocument &m_document;
    int m_field = 0;
    Selection m_selection;
};

} // namespace Q3V::core
