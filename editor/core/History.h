// The document's history: every completed change is one step that can be
// taken back and done again. A step records what changed, not the document:
// the pixels a gesture changed with their values before and after (for a
// large change, the rectangle around them before and after; for a fill, its
// runs and the value before and after; for a mirror, its rectangle), the pixels a
// size change dropped and the value of those it added, or, for a new or
// loaded document, the whole documents before and after. Size steps of one
// box in a row join into one, which keeps one before and one after. Each step
// carries what the menu calls it.
#pragma once

#include "editor/core/DocumentFile.h"

#include "paintfield/core/PixelGrid.h"

#include <QRect>
#include <QSize>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace Q3V::core {

using Revadov::core::Cell;
using Revadov::core::CellChanges;
using Revadov::core::ColumnRun;
using Revadov::core::GridChange;

// What a step acts on: the open document as the window holds it. Fields are
// numbered 1 … 6 (revadov1 … revadov6).
class EditTarget
{
public:
    virtual ~EditTarget() = default;
    // Gives pixels of a field their values and redraws just them.
    virtual void setCells(int field, const std::vector<Cell> &cells) = 0;
    // Gives a rectangle of a field's pixels values, column after column,
    // wherever they differ from otherSide, and redraws the rectangle.
    virtual void setBlock(int field, const QRect &area, const std::vector<qint32> &values,
                          const std::vector<qint32> &otherSide) = 0;
    // Mirrors a rectangle of a field's pixels in place, left to right
    // (horizontal) or top to bottom, and redraws it.
    virtual void mirrorBlock(int field, const QRect &area, bool horizontal) = 0;
    // Gives every cell of runs of a field one value and redraws them.
    virtual void setRuns(int field, const std::vector<ColumnRun> &runs, qint32 value) = 0;
    // Resizes a field's grid keeping the pixels that fit; new ones take grown.
    virtual void resizeField(int field, QSize size, qint32 grown) = 0;
    // Shows the four size values without resizing any field; a size step
    // calls it after resizing its fields.
    virtual void showSizeValues(const SizeValues &sizes) = 0;
    // Replaces the whole document, with the name of the file it belongs to.
    virtual void showDocument(const Document &document, const QString &fileName) = 0;
};

// The pixels one gesture changed on one field.
struct PixelStep
{
    int field;
    CellChanges changes;
};

// A change of the size values and what it did to each resized field: each
// went from its size before through the least size it had on the way to its
// size after, so that it lost the pixels beyond the least and every pixel it
// gained beyond that took grown.
struct SizeStep
{
    struct Field
    {
        int field;
        QSize before;
        QSize after;
        QSize least;
        std::vector<Cell> dropped; // the values the grid before lost, but those of value grown
        qint32 grown; // the value of every pixel the larger grid gained
    };
    SizeValues before;
    SizeValues after;
    std::vector<Field> fields;
};

// A document that replaced another: "Neu", loading a file, importing.
struct DocumentStep
{
    Document before;
    QString beforeFile;
    Document after;
    QString afterFile;
};

// The pixels one gesture changed on one field, kept as the rectangle around
// them: every pixel's value before and after, column after column, the two
// equal where a pixel did not change. Half the bytes of a pixel step where
// most of the rectangle changed (a fill, a paste, a whole field). Shared with
// the field that recorded it, never copied.
struct SnapshotStep
{
    int field;
    std::shared_ptr<const Revadov::core::BlockChange> block;
};

// The runs of a fill's region of one value, which all took another: a few
// bytes a column, whatever the region's size. Shared with the field that
// recorded it, never copied.
struct RunStep
{
    int field;
    std::shared_ptr<const Revadov::core::RunChange> change;
};

// A rectangle of a field's pixels mirrored: its own undo, so that it keeps
// no pixel.
struct MirrorStep
{
    int field;
    QRect area;
    bool horizontal;
};

// What the undo and redo entries name a step by.
enum class StepLabel {
    Stroke,
    Line,
    Rectangle,
    Size,
    New,
    Open,
    Import,
    Restore,
    Fill,
    Move,
    Paste,
    Cut,
    Delete,
    MirrorHorizontally,
    MirrorVertically,
};

struct Step
{
    using Change = std::variant<PixelStep, SizeStep, DocumentStep, SnapshotStep, RunStep, MirrorStep>;
    Change change;
    StepLabel label;
};

// A pixel step as the history keeps it: a large one that changed most of the
// rectangle around its pixels as a snapshot of that rectangle, any other as it is.
Step::Change compacted(PixelStep step);

// The field part of a size step: from a field's grid before to its new size,
// with the pixels a larger grid gains set to grown.
SizeStep::Field resizeOf(int field, const Revadov::core::PixelGrid &before, QSize after, qint32 grown);

// Shows the document as it was before a step (its undo) or after it (its redo).
enum class Side { Before, After };
void show(const Step &step, Side side, EditTarget &target);
// What a step holds in memory, roughly: its values and its containers.
std::size_t bytesOf(const Step &step);

class History
{
public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t(64) << 20;
    static constexpr int DefaultMaxSteps = 1000;

    // Milliseconds on a clock that only goes forward; tests give their own.
    using Clock = std::function<qint64()>;
    // Steps of one gesture of the hand: a size step pushed with the run of the
    // size step before it (the same size box, held or typed into) within RunMs
    // of that one joins it, so that both are one step from the first's sizes
    // before to this one's after, taken back and done again as one.
    static constexpr qint64 RunMs = 1000;

    explicit History(std::size_t maxBytes = DefaultMaxBytes, int maxSteps = DefaultMaxSteps);

    // A new step drops every step that could be redone, then the oldest ones
    // while the history holds too many or too much; the newest always stays.
    // A run of 0 joins nothing.
    void push(Step step, int run = 0);
    void setClock(Clock clock) { m_clock = std::move(clock); }
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < int(m_steps.size()); }
    // What the next undo takes back and the next redo does again.
    std::optional<StepLabel> undoLabel() const;
    std::optional<StepLabel> redoLabel() const;
    void undo(EditTarget &target);
    void redo(EditTarget &target);
    void clear();

    int size() const { return int(m_steps.size()); }
    std::size_t bytes() const { return m_bytes; }

private:
    std::size_t m_maxBytes;
    int m_maxSteps;
    std::deque<Step> m_steps;
    int m_done = 0; // steps applied; the next undo takes back m_steps[m_done - 1]
    std::size_t m_bytes = 0;
    Clock m_clock;
    int m_run = 0; // of the last step pushed, while it may be joined
    qint64 m_runAt = 0;
    // The cells the last undo or redo wrote, kept so that the next one builds
    // its tens of thousands in memory already in use.
    std::vector<Cell> m_cells;
};

} // namespace Q3V::core
