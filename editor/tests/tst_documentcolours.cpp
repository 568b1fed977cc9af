#include "editor/core/DocumentColours.h"

#include <QRandomGenerator>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <limits>
#include <map>

using namespace Q3V::core;
using Revadov::core::HalfTransparent;
using Revadov::core::PixelGrid;
using Revadov::core::Transparent;

using Values = QList<qint32>;

namespace {

// A document whose fields hold these values, each field one row of them.
Document documentOf(const QList<Values> &fields)
{
    Document document{fields.size() == 1 ? DocumentKind::Landscape : DocumentKind::Vehicle, {}, {}, {}};
    for (const Values &values : fields) {
        PixelGrid grid(int(values.size()), 1);
        grid.assignColumnMajor(std::vector<qint32>(values.begin(), values.end()));
        document.fields.push_back(std::move(grid));
    }
    return document;
}

Values repeated(qint32 value, int times) { return Values(times, value); }

constexpr qint32 Red = 0x00FF0000;
constexpr qint32 Green = 0x0000FF00;
constexpr qint32 Blue = 0x000000FF;
constexpr qint32 RedLamp = 0x51FF0000; // the same colour, another type
constexpr qint32 Light = 0x50FFFF80;
constexpr qint32 Unlisted = qint32(0x80123456u); // a coloured type of 0x80, negative as a signed word

// How the pixels of a generated document are chosen.
enum class Scene {
    EveryWord, // any 32 bits, so nearly every value is used once
    FewBits, // a painter's few shades and types: many values, many ties
    Scattered, // values of a few bits used 1-3 times, spread over every field
    Painted, // rectangles of 40 colours on transparent
    EachTwice, // every value used twice, far apart: every count tied
    HighBitsOnly, // values that differ only in their upper 12 bits
    OddSteps, // multiples of one large odd step, which multiplying can bring together
    LowBitsOnly, // values that differ only in their lower 12 bits
};

// The largest vehicle's six fields, their pixels as scene chooses them.
Document sceneDocument(Scene scene, quint32 seed)
{
    Document document{DocumentKind::Vehicle, {56, 64, 56, 1024}, {}, {}};
    QRandomGenerator random(seed);
    quint32 serial = 0;
    std::vector<qint32> twice; // EachTwice: the values still to be used a second time
    for (int field = 1; field <= 6; ++field) {
        const QSize size = fieldSize(field, DocumentKind::Vehicle, document.sizes);
        PixelGrid grid(size.width(), size.height(), scene == Scene::Painted ? Transparent : 0);
        std::vector<qint32> pixels(std::size_t(size.width()) * std::size_t(size.height()));
        for (std::size_t k = 0; k < pixels.size();) {
            const quint32 word = random.generate();
            std::size_t times = 1;
            qint32 value = 0;
            switch (scene) {
            case Scene::EveryWord:
                // The special values among them, now and then.
                value = qint32(random.bounded(64u) == 0 ? (Transparent + qint32(word & 1)) : word);
                break;
            case Scene::FewBits: value = qint32(word & 0x6103F0F3u); break;
            case Scene::Scattered:
                value = qint32(random.bounded(3u) == 0 ? (word & 0x80000003u) : (word & 0x6103F0F3u));
                times = 1 + random.bounded(3u);
                break;
            case Scene::Painted: value = Transparent; break;
            case Scene::EachTwice:
                if (!twice.empty() && random.bounded(2u) == 0) {
                    const std::size_t pick = random.bounded(quint32(twice.size()));
                    value = twice[pick];
                    twice[pick] = twice.back();
                    twice.pop_back();
                } else {
                    value = qint32(serial++ * 0x01F3A5C7u);
                    twice.push_back(value);
                }
                break;
            case Scene::HighBitsOnly: value = qint32((word & 0xFFF00000u) | 0x000A5A5Au); break;
            case Scene::OddSteps: value = qint32(0x0E8B2F51u * (word & 0x3FFFFu)); break;
            case Scene::LowBitsOnly: value = qint32((word & 0x00000FFFu) | 0x21500000u); break;
            }
            for (; times > 0 && k < pixels.size(); --times)
                pixels[k++] = value;
        }
        if (scene == Scene::Painted)
            for (int shape = 0; shape < 200; ++shape) {
                const int left = int(random.bounded(size.width()));
                const int top = int(random.bounded(size.height()));
                const int right = std::min(size.width(), left + 1 + int(random.bounded(40)));
                const int bottom = std::min(size.height(), top + 1 + int(random.bounded(20)));
                const qint32 value = qint32(0x00203040u * random.bounded(40u) | (shape % 3 == 0 ? 0x61000000u : 0u));
                for (int x = left; x < right; ++x)
                    for (int y = top; y < bottom; ++y)
                        pixels[std::size_t(x) * std::size_t(size.height()) + std::size_t(y)] = value;
            }
        grid.assignColumnMajor(std::move(pixels));
        document.fields.push_back(std::move(grid));
    }
    return document;
}

// Every value counted one by one, ordered by hand: the most used first, ties
// by the value's 32 bits read unsigned.
std::vector<qint32> countedOneByOne(const Document &document)
{
    std::map<quint32, qint64> counts;
    for (const PixelGrid &grid : document.fields)
        for (const qint32 pixel : grid.columnMajor())
            if (pixel != Transparent && pixel != HalfTransparent)
                ++counts[quint32(pixel)];
    std::vector<std::pair<quint32, qint64>> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<qint32> values;
    for (const auto &[value, count] : sorted)
        values.push_back(qint32(value));
    return values;
}

} // namespace

class tst_DocumentColours : public QObject
{
    Q_OBJECT

private slots:
    void theMostUsedValuesComeFirst_data()
    {
        QTest::addColumn<QList<Values>>("fields");
        QTest::addColumn<Values>("colours");
        QTest::newRow("empty") << QList<Values>{repeated(Transparent, 8)} << Values{};
        QTest::newRow("no colour in either special value")
            << QList<Values>{{Transparent, HalfTransparent, HalfTransparent, Transparent}} << Values{};
        QTest::newRow("by count") << QList<Values>{{Red, Green, Blue, Green, Transparent, Blue, Green}}
                                  << Values{Green, Blue, Red};
        // A run of one value counts each of its pixels.
        QTest::newRow("a run against single pixels")
            << QList<Values>{repeated(Red, 5) + Values{Blue, Transparent, Blue, Transparent, Blue}}
            << Values{Red, Blue};
        QTest::newRow("each type its own value") << QList<Values>{{RedLamp, Red, RedLamp}} << Values{RedLamp, Red};
        // Ties in the unsigned order of the words: the normal type first, 0x80 and above last.
        QTest::newRow("ties") << QList<Values>{{Unlisted, Light, Blue, Red, Transparent}}
                              << Values{Blue, Red, Light, Unlisted};
        QTest::newRow("counted over every field")
            << QList<Values>{repeated(Red, 3), {Blue, Blue}, {Blue, Transparent}, {Green}, {Blue}, {Green, Green}}
            << Values{Blue, Green, Red};

        // 40 values, the k-th used k + 1 times: the 32 most used, the most used first.
        Values many;
        Values expected;
        for (int k = 0; k < 40; ++k)
            many += repeated(qint32(0x00010101 * k), k + 1);
        for (int k = 39; k >= 8; --k)
            expected.append(qint32(0x00010101 * k));
        QTest::newRow("at most 32") << QList<Values>{many} << expected;
    }
    void theMostUsedValuesComeFirst()
    {
        QFETCH(QList<Values>, fields);
        QFETCH(Values, colours);
        const std::vector<qint32> found = documentColours(documentOf(fields));
        QCOMPARE(Values(found.begin(), found.end()), colours);
    }

    void aSmallerLimitKeepsTheMostUsed()
    {
        const Document document = documentOf({{Red, Green, Green, Blue, Blue, Blue}});
        QCOMPARE(documentColours(document, 2), (std::vector<qint32>{Blue, Green}));
        QCOMPARE(documentColours(document, 0), std::vector<qint32>{});
    }

    // Many values, each used a few times and scattered over every field, so
    // that they are counted in many parts: the order is that of counting
    // them all one by one, for limits from none to all of them.
    void manyValuesComeInTheOrderOfTheirCounts_data()
    {
        QTest::addColumn<int>("most");
        for (int most : {0, 1, 32, 700, 1 << 20})
            QTest::addRow("at most %d", most) << most;
    }
    void manyValuesComeInTheOrderOfTheirCounts()
    {
        QFETCH(int, most);
        QRandomGenerator random(17);
        QList<Values> fields(6);
        std::map<quint32, qint64> counts;
        for (Values &field : fields)
            for (int k = 0; k < 4000; ++k) {
                // Values of a few bits, as a painter's shades repeat; the special ones too.
                const qint32 value = qint32(random.bounded(3u) == 0 ? (random.generate() & 0x80000003u)
                                                                    : (random.generate() & 0x6103F0F3u));
                const int times = 1 + int(random.bounded(3u));
                field.append(repeated(value, times));
                if (value != Transparent && value != HalfTransparent)
                    counts[quint32(value)] += times;
            }
        std::vector<std::pair<quint32, qint64>> sorted(counts.begin(), counts.end());
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto &a, const auto &b) { return a.second > b.second; });
        std::vector<qint32> expected;
        for (std::size_t k = 0; k < sorted.size() && k < std::size_t(most); ++k)
            expected.push_back(qint32(sorted[k].first));
        QVERIFY(counts.size() > 2000);
        for (const int parts : {1, 2, 3, 7})
            QCOMPARE(documentColours(documentOf(fields), most, parts), expected);
    }

    // Generated documents of every kind of pixels, compared with a count of
    // every value one by one, for limits from none to more than are used.
    void aGeneratedDocumentMatchesACountOneByOne_data()
    {
        QTest::addColumn<Scene>("scene");
        QTest::addColumn<quint32>("seed");
        const std::pair<const char *, Scene> scenes[] = {
            {"every word", Scene::EveryWord}, {"few bits", Scene::FewBits},
            {"scattered", Scene::Scattered},  {"painted", Scene::Painted},
            {"each twice", Scene::EachTwice}, {"high bits only", Scene::HighBitsOnly},
            {"odd steps", Scene::OddSteps},   {"low bits only", Scene::LowBitsOnly},
        };
        for (const auto &[name, scene] : scenes)
            for (const quint32 seed : {1u, 2u})
                QTest::addRow("%s, seed %u", name, seed) << scene << seed;
    }
    // Counted in as many parts as suit this machine, and in 1 to 12 parts
    // whatever the machine: a value counted in two parts, or a part's leaders
    // merged out of order, would show. The largest limit takes no more memory
    // than the values found need, not room for as many as it allows.
    void aGeneratedDocumentMatchesACountOneByOne()
    {
        QFETCH(Scene, scene);
        QFETCH(quint32, seed);
        const Document document = sceneDocument(scene, seed);
        const std::vector<qint32> all = countedOneByOne(document);
        for (const int parts : {0, 1, 2, 3, 7, 12})
            for (const int most : {-1, 0, 1, 32, 5000, 1 << 20, std::numeric_limits<int>::max()}) {
                const std::vector<qint32> expected(all.begin(), all.begin() + std::clamp(most, 0, int(all.size())));
                QVERIFY2(documentColours(document, most, parts) == expected,
                         qPrintable(QStringLiteral("%1 parts, at most %2").arg(parts).arg(most)));
            }
    }

    void theLargestVehicleHasAtMost32()
    {
        // Size 4 = 1024: 187,392 pixels, each field's pixels numbered so that
        // every value but the field's most used one is used once.
        Document document{DocumentKind::Vehicle, {56, 64, 56, 1024}, {}, {}};
        int total = 0;
        for (int field = 1; field <= 6; ++field) {
            const QSize size = fieldSize(field, DocumentKind::Vehicle, document.sizes);
            PixelGrid grid(size.width(), size.height());
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y)
                    grid[x][y] = y == 0 ? qint32(0x00101010 * field) : qint32(total + x * grid.height() + y);
            total += grid.width() * grid.height();
            document.fields.push_back(std::move(grid));
        }
        QCOMPARE(total, 187392);
        // The first rows by their widths (fields 1 and 6 1024 pixels, the others 64), the
        // lower value first in a tie; then the pixels used once, from the lowest value up:
        // field 1's column 0 below its first row.
        Values expected{0x00101010, 0x00606060, 0x00202020, 0x00303030, 0x00404040, 0x00505050};
        for (qint32 value = 1; expected.size() < MaxDocumentColours; ++value)
            expected.append(value);
        for (const int parts : {0, 1, 3, 12}) {
            const std::vector<qint32> found = documentColours(document, MaxDocumentColours, parts);
            QCOMPARE(Values(found.begin(), found.end()), expected);
        }
    }

    // Counts on every thread of the pool at once, each in parts on the same
    // pool, so that no thread is left for their parts: each count finishes
    // with its own result, none waiting for ever on parts not begun.
    void countsOnEveryThreadOfThePoolAtOnce()
    {
        const Document document = sceneDocument(Scene::Scattered, 3);
        const std::vector<qint32> expected = documentColours(document, 1 << 20, 1);
        QThreadPool &pool = *QThreadPool::globalInstance();
        const int counts = pool.maxThreadCount();
        std::vector<std::vector<qint32>> found(static_cast<std::size_t>(counts));
        QSemaphore started, go, done;
        for (int k = 0; k < counts; ++k)
            pool.start([&, k] {
                started.release();
                go.acquire();
                found[std::size_t(k)] = documentColours(document, 1 << 20, 2 + k % 11);
                done.release();
            });
        QVERIFY(started.tryAcquire(counts, 120'000));
        go.release(counts);
        QVERIFY(done.tryAcquire(counts, 120'000));
        for (const std::vector<qint32> &each : found)
            QVERIFY(each == expected);
    }
};

QTEST_GUILESS_MAIN(tst_DocumentColours)
#include "tst_documentcolours.moc"
