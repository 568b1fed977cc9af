#include "editor/core/History.h"

#include <algorithm>
#include <chrono>

namespace Q3V::core {

namespace {

// Joins lambdas into one callable, from which std::visit picks by the type of the change. A new
// alternative in Step::Change does not compile until each visit here handles it.
template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// The cells a pixel step writes on one side, into cells.
void cellsOf(const CellChanges &changes, bool after, std::vector<Cell> &cells)
{
    cells.resize(changes.size());
    for (std::size_t k = 0; k < changes.size(); ++k)
        cells[k] = {changes[k].column, changes[k].row, after ? changes[k].after : changes[k].before};
}

// The pixels of grid outside the first columns × rows but those of value
// grown, which growing back gives them anyway.
std::vector<Cell> outside(const Revadov::core::PixelGrid &grid, int columns, int rows, qint32 grown)
{
    std::vector<Cell> out;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = x < columns ? rows : 0; y < grid.height(); ++y)
            if (grid[x][y] != grown)
                out.push_back({x, y, grid[x][y]});
    return out;
}

std::size_t bytesOf(const Document &document)
{
    std::size_t bytes = sizeof(Document) + std::size_t(document.text.size()) * sizeof(QChar);
    for (const auto &grid : document.fields)
        bytes += grid.columnMajor().size() * sizeof(qint32);
    return bytes;
}

// Shows one side of a step, the cells to write built in cells, whose memory
// is reused.
void showWith(const Step &step, Side side, EditTarget &target, std::vector<Cell> &cells)
{
    const bool after = side == Side::After;
    std::visit(Overloaded{
                   [&](const PixelStep &s) {
                       cellsOf(s.changes, after, cells);
                       target.setCells(s.field, cells);
                   },
                   [&](const SizeStep &s) {
                       for (const SizeStep::Field &f : s.fields) {
                           // Through the least size, as the steps joined went: what grew back on the way takes
                           // grown. Growing back to the size before, the dropped pixels are the new ones.
                           const QSize to = after ? f.after : f.before;
                           if (f.least != f.before.boundedTo(f.after))
                               target.resizeField(f.field, f.least, f.grown);
                           target.resizeField(f.field, to, f.grown);
                           if (!after)
                               target.setCells(f.field, f.dropped);
                       }
                       // Last: whoever shows the sizes finds every field at its new size.
                       target.showSizeValues(after ? s.after : s.before);
                   },
                   [&](const DocumentStep &s) {
                       target.showDocument(after ? s.after : s.before, after ? s.afterFile : s.beforeFile);
                   },
                   [&](const SnapshotStep &s) {
                       const Revadov::core::BlockChange &b = *s.block;
                       target.setBlock(s.field, b.area, after ? b.after : b.before, after ? b.before : b.after);
                   },
                   [&](const RunStep &s) {
                       target.setRuns(s.field, s.change->runs, after ? s.change->after : s.change->before);
                   },
                   [&](const MirrorStep &s) { target.mirrorBlock(s.field, s.area, s.horizontal); },
               },
               step.change);
}

} // namespace

SizeStep::Field resizeOf(int field, const Revadov::core::PixelGrid &before, QSize after, qint32 grown)
{
    const QSize size(before.width(), before.height());
    return {field, size, after, size.boundedTo(after), outside(before, after.width(), after.height(), grown), grown};
}

namespace {

// Whether next, a size step that follows first, can join it: a field both
// resized gained the same value in both.
bool joinable(const SizeStep &first, const SizeStep &next)
{
    for (const SizeStep::Field &f : first.fields)
        for (const SizeStep::Field &n : next.fields)
            if (f.field == n.field && f.grown != n.grown)
                return false;
    return true;
}

// Next joined to first: first's sizes before, next's after, and of the pixels
// next dropped those of first's grid, within the least size first passed.
// The others had grown on the way.
void join(SizeStep &first, SizeStep next)
{
    first.after = next.after;
    for (SizeStep::Field &n : next.fields) {
        auto f = std::find_if(first.fields.begin(), first.fields.end(),
                              [&n](const SizeStep::Field &f) { return f.field == n.field; });
        if (f == first.fields.end()) {
            first.fields.push_back(std::move(n));
            continue;
        }
        for (const Cell &c : n.dropped)
            if (c.column < f->least.width() && c.row < f->least.height())
                f->dropped.push_back(c);
        f->after = n.after;
        f->least = f->least.boundedTo(n.least);
    }
}

// The snapshot a step of these changes is kept as, if it is kept as one.
std::optional<SnapshotStep> snapshotOf(int field, const CellChanges &changes)
{
    // Below this a step is a stroke or a small shape: its bytes hardly count.
    constexpr std::size_t LeastSnapshotPixels = 1024;
    if (changes.size() < LeastSnapshotPixels)
        return std::nullopt;
    // The bounds as numbers: uniting a rectangle with each of tens of
    // thousands of cells took a fifth of a whole-field fill.
    int left = changes.front().column, right = left;
    int top = changes.front().row, bottom = top;
    for (const auto &c : changes) {
        left = std::min(left, c.column);
        right = std::max(right, c.column);
        top = std::min(top, c.row);
        bottom = std::max(bottom, c.row);
    }
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    // Eight bytes a pixel of the rectangle against sixteen a change.
    const std::size_t pixels = std::size_t(area.width()) * std::size_t(area.height());
    if (pixels >= 2 * changes.size())
        return std::nullopt;
    auto block = std::make_shared<Revadov::core::BlockChange>(
        Revadov::core::BlockChange{area, std::vector<qint32>(pixels, 0), std::vector<qint32>(pixels, 0)});
    for (const auto &c : changes) {
        const std::size_t k =
            std::size_t(c.column - area.left()) * std::size_t(area.height()) + std::size_t(c.row - area.top());
        block->before[k] = c.before;
        block->after[k] = c.after;
    }
    return SnapshotStep{field, std::move(block)};
}

} // namespace

Step::Change compacted(PixelStep step)
{
    if (std::optional<SnapshotStep> snapshot = snapshotOf(step.field, step.changes))
        return std::move(*snapshot);
    return step;
}

void show(const Step &step, Side side, EditTarget &target)
{
    std::vector<Cell> cells;
    showWith(step, side, target, cells);
}

std::size_t bytesOf(const Step &step)
{
    return std::visit(Overloaded{
                          [](const PixelStep &s) { return sizeof(Step) + s.changes.size() * sizeof(s.changes[0]); },
                          [](const SizeStep &s) {
                              std::size_t bytes = sizeof(Step);
                              for (const SizeStep::Field &f : s.fields)
                                  bytes += sizeof(f) + f.dropped.size() * sizeof(Cell);
                              return bytes;
                          },
                          [](const DocumentStep &s) { return sizeof(Step) + bytesOf(s.before) + bytesOf(s.after); },
                          [](const SnapshotStep &s) {
                              return sizeof(Step) + sizeof(*s.block)
                                  + (s.block->before.size() + s.block->after.size()) * sizeof(qint32);
                          },
                          [](const RunStep &s) {
                              return sizeof(Step) + sizeof(*s.change) + s.change->runs.size() * sizeof(ColumnRun);
                          },
                          [](const MirrorStep &) { return sizeof(Step); },
                      },
                      step.change);
}

History::History(std::size_t maxBytes, int maxSteps)
    : m_maxBytes(maxBytes)
    , m_maxSteps(maxSteps)
    , m_clock([] {
        return qint64(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    })
{}

void History::push(Step step, int run)
{
    const qint64 now = m_clock();
    auto *last = canUndo() && !canRedo() ? std::get_if<SizeStep>(&m_steps.back().change) : nullptr;
    auto *next = std::get_if<SizeStep>(&step.change);
    const bool joins = run != 0 && run == m_run && now - m_runAt <= RunMs && last && next && joinable(*last, *next);
    m_run = run;
    m_runAt = now;
    if (joins) {
        m_bytes -= bytesOf(m_steps.back());
        join(*last, std::move(*next));
        m_bytes += bytesOf(m_steps.back());
        return;
    }
    while (canRedo()) {
        m_bytes -= bytesOf(m_steps.back());
        m_steps.pop_back();
    }
    if (auto *pixels = std::get_if<PixelStep>(&step.change))
        step.change = compacted(std::move(*pixels));
    m_bytes += bytesOf(step);
    m_steps.push_back(std::move(step));
    ++m_done;
    while (m_steps.size() > 1 && (m_bytes > m_maxBytes || int(m_steps.size()) > m_maxSteps)) {
        m_bytes -= bytesOf(m_steps.front());
        m_steps.pop_front();
        --m_done;
    }
}

std::optional<StepLabel> History::undoLabel() const
{
    return canUndo() ? std::optional(m_steps[std::size_t(m_done - 1)].label) : std::nullopt;
}

std::optional<StepLabel> History::redoLabel() const
{
    return canRedo() ? std::optional(m_steps[std::size_t(m_done)].label) : std::nullopt;
}

void History::undo(EditTarget &target)
{
    m_run = 0;
    if (!canUndo())
        return;
    --m_done;
    showWith(m_steps[std::size_t(m_done)], Side::Before, target, m_cells);
}

void History::redo(EditTarget &target)
{
    m_run = 0;
    if (!canRedo())
        return;
    showWith(m_steps[std::size_t(m_done)], Side::After, target, m_cells);
    ++m_done;
}

void History::clear()
{
    m_run = 0;
    m_steps.clear();
    m_done = 0;
    m_bytes = 0;
}

} // namespace Q3V::core
