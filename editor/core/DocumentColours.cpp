#include "editor/core/DocumentColours.h"

#include "paintfield/core/PixelValue.h"

#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <utility>

namespace Q3V::core {

using namespace Revadov::core;

namespace {

// A value and how many pixels hold it.
struct Count
{
    quint32 value;
    quint32 pixels;
};

// Where a count stands among the others, lower first: the most used first,
// values used equally often in the order of their 32 bits read unsigned.
constexpr quint64 rankOf(const Count &count) { return quint64(~count.pixels) << 32 | count.value; }

// The most values that come first, kept as a heap of their ranks whose top
// is the last of them.
class Leaders
{
public:
    Leaders(std::size_t most, std::size_t offered)
        : m_most(most)
        , m_last(most == 0 ? 0 : ~quint64(0))
    {
        m_kept.reserve(std::min(most, offered));
    }
    // Most are not among them: one comparison turns them away.
    bool takes(quint64 rank) const { return rank < m_last; }
    void offer(quint64 rank)
    {
        if (!takes(rank))
            return;
        if (m_kept.size() == m_most)
            std::pop_heap(m_kept.begin(), m_kept.end());
        else
            m_kept.emplace_back();
        m_kept.back() = rank;
        std::push_heap(m_kept.begin(), m_kept.end());
        if (m_kept.size() == m_most)
            m_last = m_kept.front();
    }
    // The ranks taken, the first first; empties the leaders.
    std::vector<quint64> ranks()
    {
        std::sort_heap(m_kept.begin(), m_kept.end());
        return std::move(m_kept);
    }
    std::vector<qint32> values()
    {
        std::vector<qint32> values;
        values.reserve(m_kept.size());
        for (const quint64 rank : ranks())
            values.push_back(qint32(quint32(rank)));
        return values;
    }

private:
    std::size_t m_most;
    quint64 m_last; // what no value ranked at or after is taken
    std::vector<quint64> m_kept;
};

// Two bits a bucket of values: seen once, seen again. Looking a value up
// costs a few instructions and one word that stays in cache. Small enough to
// be copied, so that what it holds stays in registers while runs are written.
class Buckets
{
public:
    // Empties words and takes as many as about four buckets a value and more
    // need, few values sharing one by chance; at most 4 MB of them.
    Buckets(std::vector<quint64> &words, std::size_t values, quint32 multiplier)
    {
        const int bits = std::clamp(int(std::bit_width(values)) + 2, 5, 24);
        words.assign(std::size_t(1) << (bits - 5), 0);
        m_words = words.data();
        m_down = 32 - bits;
        m_multiplier = multiplier;
    }
    void mark(quint32 value) const
    {
        const quint32 bucket = of(value);
        quint64 &word = m_words[bucket >> 5];
        const quint64 once = quint64(1) << ((bucket & 31) * 2);
        word |= once | ((word & once) << 1);
    }
    // 1 if seen again, else 0.
    quint64 seenAgain(quint32 value) const
    {
        const quint32 bucket = of(value);
        return (m_words[bucket >> 5] >> ((bucket & 31) * 2 + 1)) & 1;
    }

private:
    quint32 of(quint32 value) const { return (value * m_multiplier) >> m_down; }

    quint64 *m_words;
    int m_down;
    quint32 m_multiplier;
};

// Fewer pixels than this are counted on the calling thread alone: handing
// the parts over would cost more than it saves.
constexpr std::size_t ManyPixels = std::size_t(1) << 16;

// More parts than this save little and take more of a busy machine.
constexpr int MostParts = 12;

// Which of count parts a value is counted in, each part on a thread of its
// own: every pixel of a value falls in the same part, so that its count there
// is complete. A multiplier of its own, so that the values of one part spread
// over the buckets as all values do.
quint32 partOf(quint32 value, quint32 count) { return quint32(quint64(value * 0x2545F491u) * count >> 32); }

// The runs of one value among the document's pixels from first to end, its
// fields' pixels read one field after another, each run into the runs of its
// value's part; the special values left out and the runs they part joined.
// Empty areas and painted shapes stand in long runs, and a run is counted once.
void runsOf(const Document &document, std::size_t first, std::size_t end, std::vector<std::vector<Count>> &into)
{
    // Written on this thread's own stack, where no other thread's writes share
    // a cache line; taken from into and given back, with what they hold.
    const quint32 count = quint32(into.size());
    std::array<std::vector<Count>, MostParts> parts;
    for (quint32 part = 0; part < count; ++part) {
        parts[part].swap(into[part]);
        parts[part].clear();
    }
    Count last{0, 0};
    std::size_t fieldStart = 0;
    for (const PixelGrid &grid : document.fields) {
        const std::vector<qint32> &pixels = grid.columnMajor();
        const std::size_t fieldEnd = fieldStart + pixels.size();
        const auto stop = pixels.begin() + std::ptrdiff_t(std::clamp(end, fieldStart, fieldEnd) - fieldStart);
        auto pixel = pixels.begin() + std::ptrdiff_t(std::clamp(first, fieldStart, fieldEnd) - fieldStart);
        fieldStart = fieldEnd;
        while (pixel != stop) {
            const qint32 value = *pixel;
            const auto start = pixel;
            // A pixel of its own is told at once, a longer run searched.
            if (++pixel != stop && *pixel == value)
                pixel = std::find_if(pixel + 1, stop, [value](qint32 next) { return next != value; });
            if (isSpecial(value))
                continue;
            if (quint32(value) == last.value && last.pixels != 0) {
                last.pixels += quint32(pixel - start);
                continue;
            }
            if (last.pixels != 0)
                parts[partOf(last.value, count)].push_back(last);
            last = {quint32(value), quint32(pixel - start)};
        }
    }
    if (last.pixels != 0)
        parts[partOf(last.value, count)].push_back(last);
    for (quint32 part = 0; part < count; ++part)
        parts[part].swap(into[part]);
}

// Offers the leaders the runs, all marked in buckets, of values whose bucket
// no other run took: such a value stands in that one run alone and its count
// is the run's. Keeps the others in shared from its start, in their order,
// there to be counted by sorting; how many.
std::size_t setApartShared(std::span<const Count> runs, Count *shared, const Buckets buckets, Leaders &leaders)
{
    // No branch on the bucket, which chance decides: a shared run is
    // ranked past every other, and the one comparison turns it away.
    std::size_t count = 0;
    for (const Count run : runs) {
        const quint64 again = buckets.seenAgain(run.value);
        const quint64 rank = rankOf(run) | (0 - again);
        shared[count] = run;
        count += again;
        if (leaders.takes(rank))
            leaders.offer(rank);
    }
    return count;
}

// Sorts counts by value, 11 bits at a time from the lowest, through
// scratch; where they end up. A few passes whatever the values, where
// comparing them would take many and a table keyed by them could be brought
// to a crawl by values chosen to collide.
std::span<Count> sortByValue(std::span<Count> counts, std::vector<Count> &scratch)
{
    constexpr int DigitBits = 11;
    constexpr int Digits = (32 + DigitBits - 1) / DigitBits;
    constexpr quint32 DigitMask = (1u << DigitBits) - 1;
    std::array<std::array<quint32, std::size_t(1) << DigitBits>, Digits> starts{};
    for (const Count &count : counts)
        for (int digit = 0; digit < Digits; ++digit)
            ++starts[std::size_t(digit)][(count.value >> (digit * DigitBits)) & DigitMask];
    scratch.resize(std::max(scratch.size(), counts.size()));
    std::span<Count> from = counts;
    std::span<Count> to(scratch.data(), counts.size());
    for (int digit = 0; digit < Digits; ++digit) {
        auto &start = starts[std::size_t(digit)];
        const int shift = digit * DigitBits;
        // A digit all of them share leaves their order as it is.
        if (from.empty() || start[(from.front().value >> shift) & DigitMask] == from.size())
            continue;
        quint32 sum = 0;
        for (quint32 &first : start)
            sum += std::exchange(first, sum);
        for (const Count &count : from)
            to[start[(count.value >> shift) & DigitMask]++] = count;
        std::swap(from, to);
    }
    return from;
}

// Odd numbers whose products spread values over the buckets, a fresh one each
// time the runs still shared are set apart again.
constexpr std::array<quint32, 4> Multipliers{0x9E3779B1u, 0x85EBCA77u, 0xC2B2AE3Du, 0x27D4EB2Fu};

// Fewer shared runs than this are sorted at once.
constexpr std::size_t FewShared = 2048;

// What counting one part takes besides its runs.
struct PartScratch
{
    std::vector<Count> shared;
    std::vector<Count> scratch;
    std::vector<quint64> bucketWords;
};

// The ranks of the most values of part that come first, the first first,
// from its runs in each slice of the pixels: runs[slice][part].
std::vector<quint64> leadersOf(std::span<const std::vector<std::vector<Count>>> runs, quint32 part, std::size_t most,
                               PartScratch &memory)
{
    std::vector<Count> &shared = memory.shared;
    std::vector<Count> &scratch = memory.scratch;
    std::vector<quint64> &bucketWords = memory.bucketWords;

    std::size_t count = 0;
    for (const std::vector<std::vector<Count>> &slice : runs)
        count += slice[part].size();
    shared.resize(std::max(shared.size(), count));
    Buckets buckets(bucketWords, count, Multipliers[0]);
    Count *into = shared.data();
    for (const std::vector<std::vector<Count>> &slice : runs)
        for (const Count run : slice[part]) {
            *into++ = run;
            buckets.mark(run.value);
        }
    Leaders leaders(most, count);
    // Those shared by chance, not by value, mostly share no bucket of the next
    // multiplier: set apart again while that leaves markedly fewer.
    for (std::size_t next = 1;; ++next) {
        scratch.resize(std::max(scratch.size(), count));
        const std::size_t left = setApartShared({shared.data(), count}, scratch.data(), buckets, leaders);
        shared.swap(scratch);
        const bool markedlyFewer = left < count - count / 4;
        count = left;
        if (!markedlyFewer || count <= FewShared || next == Multipliers.size())
            break;
        buckets = Buckets(bucketWords, count, Multipliers[next]);
        for (std::size_t k = 0; k < count; ++k)
            buckets.mark(shared[k].value);
    }
    const std::span<Count> sorted = sortByValue({shared.data(), count}, scratch);
    for (auto run = sorted.begin(); run != sorted.end();) {
        Count total = *run;
        while (++run != sorted.end() && run->value == total.value)
            total.pixels += run->pixels;
        leaders.offer(rankOf(total));
    }
    return leaders.ranks();
}

// first(0) to first(count - 1), then second(0) to second(count - 1), on the
// calling thread and on threads of Qt's global pool, each taken by the first
// free; returns when all are done. The pool's threads are woken once.
void inTwoSteps(int count, const std::function<void(int)> &first, const std::function<void(int)> &second)
{
    std::atomic<int> next = 0;
    std::atomic<int> firstDone = 0;
    const auto takeWhileLeft = [&] {
        for (int k = next++; k < 2 * count; k = next++)
            if (k < count) {
                first(k);
                ++firstDone;
            } else {
                // Each part of the first step left is being done on a thread.
                while (firstDone < count)
                    QThread::yieldCurrentThread();
                second(k - count);
            }
    };
    QThreadPool &pool = *QThreadPool::globalInstance();
    QSemaphore done;
    std::vector<std::unique_ptr<QRunnable>> helpers;
    for (int k = 1; k < count; ++k) {
        helpers.emplace_back(QRunnable::create([&takeWhileLeft, &done] {
            takeWhileLeft();
            done.release();
        }));
        helpers.back()->setAutoDelete(false);
        pool.start(helpers.back().get());
    }
    takeWhileLeft();
    // A helper no thread has begun has nothing left to take: waiting for it
    // would wait for a thread of the pool, for ever while all are busy.
    for (const std::unique_ptr<QRunnable> &helper : helpers)
        if (pool.tryTake(helper.get()))
            done.release();
    done.acquire(count - 1);
}

// The memory of one count: the runs of each slice, runs[slice][part], and
// each part's scratch.
struct CountScratch
{
    std::vector<std::vector<std::vector<Count>>> runs;
    std::vector<PartScratch> parts;
};

// Kept from one count to the next, as fresh pages for a document of a value
// a pixel cost more than counting it; one set for each count at the same
// time. Not kept per thread: a thread of the pool holding memory of its own
// until it ends does not end, on Windows, as the program exits.
class ScratchShelf
{
public:
    std::unique_ptr<CountScratch> take()
    {
        const std::lock_guard lock(m_mutex);
        if (m_free.empty())
            return std::make_unique<CountScratch>();
        std::unique_ptr<CountScratch> taken = std::move(m_free.back());
        m_free.pop_back();
        return taken;
    }
    void giveBack(std::unique_ptr<CountScratch> memory)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(std::move(memory));
    }

private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<CountScratch>> m_free;
};

} // namespace

std::vector<qint32> documentColours(const Document &document, int most, int parts)
{
    std::size_t pixels = 0;
    for (const PixelGrid &grid : document.fields)
        pixels += grid.columnMajor().size();
    if (parts <= 0)
        parts = pixels < ManyPixels ? 1 : QThread::idealThreadCount();
    parts = std::clamp(parts, 1, MostParts);
    const quint32 count = quint32(parts);
    const std::size_t leading = std::size_t(std::max(most, 0));
    // Split by place to find the runs, then by value to count them.
    static ScratchShelf shelf;
    std::unique_ptr<CountScratch> memory = shelf.take();
    std::vector<std::vector<std::vector<Count>>> &runs = memory->runs;
    memory->parts.resize(count);
    runs.resize(count);
    for (std::vector<std::vector<Count>> &slice : runs)
        slice.resize(count);
    std::vector<std::vector<quint64>> ranks(count);
    inTwoSteps(
        parts,
        [&](int slice) {
            runsOf(document, pixels * std::size_t(slice) / count, pixels * std::size_t(slice + 1) / count,
                   runs[std::size_t(slice)]);
        },
        [&](int part) {
            ranks[std::size_t(part)] = leadersOf(runs, quint32(part), leading, memory->parts[std::size_t(part)]);
        });
    shelf.giveBack(std::move(memory));
    std::size_t offered = 0;
    for (const std::vector<quint64> &partRanks : ranks)
        offered += partRanks.size();
    Leaders leaders(leading, offered);
    for (const std::vector<quint64> &partRanks : ranks)
        for (const quint64 rank : partRanks)
            leaders.offer(rank);
    return leaders.values();
}

} // namespace Q3V::core
