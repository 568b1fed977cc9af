#include "editor/core/History.h"

namespace Q3V::core {

namespace {

template<class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template<class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

std::vector<Cell> cells(const CellChanges &changes, bool after)
{
    std::vector<Cell> out;
    out.reserve(changes.size());
    for (const auto &c : changes)
        out.push_back({c.column, c.row, after ? c.after : c.before});
    return out;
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

} // namespace

SizeStep::Field resizeOf(int field, const Revadov::core::PixelGrid &before, QSize after, qint32 grown)
{
    return {field, QSize(before.width(), before.height()), after, outside(before, after.width(), after.height()),
            grown};
}

void show(const Step &step, Side side, EditTarget &target)
{
    const bool after = side == Side::After;
    std::visit(Overloaded{
                   [&](const GroupStep &s) {
                       if (after)
                           for (const Step &part : s.steps)
                               show(part, side, target);
                       else
                           for (auto part = s.steps.rbegin(); part != s.steps.rend(); ++part)
                               show(*part, side, target);
                   },
                   [&](const PixelStep &s) { target.setCells(s.field, cells(s.changes, after)); },
                   [&](const SizeStep &s) {
                       target.showSizeValues(after ? s.after : s.before);
                       for (const SizeStep::Field &f : s.fields) {
                           // Growing back, the dropped pixels are the new ones; growing anew, they take grown.
                           target.resizeField(f.field, after ? f.after : f.before, f.grown);
                           if (!after)
                               target.setCells(f.field, f.dropped);
                       }
                   },
                   [&](const DocumentStep &s) {
                       target.showDocument(after ? s.after : s.before, after ? s.afterFile : s.beforeFile);
                   },
               },
               step.change);
}

std::size_t bytesOf(const Step &step)
{
    return std::visit(Overloaded{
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
                      },
                      step.change);
}

History::History(std::size_t maxBytes, int maxSteps)
    : m_maxBytes(maxBytes)
    , m_maxSteps(maxSteps)
{}

void History::push(Step step)
{
    while (canRedo()) {
        m_bytes -= bytesOf(m_steps.back());
        m_steps.pop_back();
    }
    if (m_clean && *m_clean > m_done)
        m_clean.reset();
    m_bytes += bytesOf(step);
    m_steps.push_back(std::move(step));
    ++m_done;
    while (m_steps.size() > 1 && (m_bytes > m_maxBytes || int(m_steps.size()) > m_maxSteps)) {
        m_bytes -= bytesOf(m_steps.front());
        m_steps.pop_front();
        --m_done;
        if (m_clean)
            m_clean = *m_clean > 0 ? std::optional<int>(*m_clean - 1) : std::nullopt;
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
    if (!canUndo())
        return;
    --m_done;
    show(m_steps[std::size_t(m_done)], Side::Before, target);
}

void History::redo(EditTarget &target)
{
    if (!canRedo())
        return;
    show(m_steps[std::size_t(m_done)], Side::After, target);
    ++m_done;
}

void History::clear()
{
    m_steps.clear();
    m_done = 0;
    m_clean = 0;
    m_bytes = 0;
}

} // namespace Q3V::core
