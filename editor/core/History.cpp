#include "editor/core/History.h"

#include <algorithm>
#include <chrono>

namespace Q3V::core {

namespace {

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

// The pixels of grid outside the first columns × rows.
std::vector<Cell> outside(const Revadov::core::PixelGrid &grid, int columns, int rows)
{
    std::vector<Cell> out;
    for (int x = 0; x < grid.width(); ++x)
        for (int y = x < columns ? rows : 0; y < grid.height(); ++y)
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
                   [&](const GroupStep &s) {
                       if (after)
                           for (const Step &part : s.steps)
                               showWith(part, side, target, cells);
                       else
                           for (auto part = s.steps.rbegin(); part != s.steps.rend(); ++part)
                               showWith(*part, side, target, cells);
                   },
                   [&](const PixelStep &s) {
                       cellsOf(s.changes, after, cells);
                       target.setCells(s.field, cells);
                   },
                   [&](const SizeStep &s) {
                       for (const SizeStep::Field &f : s.fields) {
                           // Growing back, the dropped pixels are the new ones; growing anew, they take grown.
                           target.resizeField(f.field, after ? f.after : f.before, f.grown);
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
                       target.setBlock(s.field, s.area, after ? s.after : s.before, after ? s.before : s.after);
                   },
               },
               step.change);
}

} // namespace

SizeStep::Field resizeOf(int field, const Revadov::core::PixelGrid &before, QSize after, qint32 grown)
{
    return {field, QSize(before.width(), before.height()), after, outside(before, after.width(), after.height()),
            grown};
}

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
    SnapshotStep snapshot{field, area, std::vector<qint32>(pixels, 0), std::vector<qint32>(pixels, 0)};
    for (const auto &c : changes) {
        const std::size_t k =
            std::size_t(c.column - area.left()) * std::size_t(area.height()) + std::size_t(c.row - area.top());
        snapshot.before[k] = c.before;
        snapshot.after[k] = c.after;
    }
    return snapshot;
}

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
    return std::visit(
        Overloaded{
            [](const GroupStep &s) {
                std::size_t bytes = sizeof(Step);
                for (const Step &part : s.steps)
                    bytes += bytesOf(part);
                return bytes;
            },
            [](const PixelStep &s) { return sizeof(Step) + s.changes.size() * sizeof(s.changes[0]); },
            [](const SizeStep &s) {
                std::size_t bytes = sizeof(Step);
                for (const SizeStep::Field &f : s.fields)
                    bytes += sizeof(f) + f.dropped.size() * sizeof(Cell);
                return bytes;
            },
            [](const DocumentStep &s) { return sizeof(Step) + bytesOf(s.before) + bytesOf(s.after); },
            [](const SnapshotStep &s) { return sizeof(Step) + (s.before.size() + s.after.size()) * sizeof(qint32); },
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
    const bool joins = run != 0 && run == m_run && canUndo() && !canRedo() && now - m_runAt <= RunMs;
    m_run = run;
    m_runAt = now;
    if (joins) {
        Step &last = m_steps.back();
        m_bytes -= bytesOf(last);
        if (!std::holds_alternative<GroupStep>(last.change))
            last.change = GroupStep{{Step{std::move(last.change), last.label}}};
        std::get<GroupStep>(last.change).steps.push_back(std::move(step));
        m_bytes += bytesOf(last);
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
