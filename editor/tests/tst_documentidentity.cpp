// Whether the edited document holds what its file holds, worked out from the
// hashes of the fields a change wrote, against a hash of the whole document
// worked out from scratch, over random writes, undo and redo.
#include "editor/core/EditedDocument.h"

#include "editor/core/Version.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Q3V::core;

namespace {

// A few values so that writes often give back what a cell held.
constexpr std::array<qint32, 3> Values{Revadov::core::Transparent, 0x00FF0000, 0x000000FF};

QRect randomArea(QRandomGenerator &random, const PixelGrid &grid)
{
    const int column = int(random.bounded(grid.width()));
    const int row = int(random.bounded(grid.height()));
    return {column, row, 1 + int(random.bounded(grid.width() - column)), 1 + int(random.bounded(grid.height() - row))};
}

void writeRandomly(QRandomGenerator &random, EditedDocument &document)
{
    const std::vector<int> fields = document.fieldsInUse();
    const int field = fields[random.bounded(quint32(fields.size()))];
    const PixelGrid &grid = document.field(field);
    const qint32 value = Values[random.bounded(quint32(Values.size()))];
    switch (random.bounded(4)) {
    case 0: {
        std::vector<Cell> cells;
        for (int k = 0; k < 5; ++k)
            cells.push_back({int(random.bounded(grid.width())), int(random.bounded(grid.height())), value});
        document.change(field, cells, StepLabel::Stroke);
        break;
    }
    case 1: {
        const QRect area = randomArea(random, grid);
        document.change(field, area, std::vector<qint32>(std::size_t(area.width()) * area.height(), value),
                        StepLabel::Fill);
        break;
    }
    case 2: {
        // A gesture has written its cells to the field already; the document takes them over.
        Revadov::core::CellChanges changes;
        const int column = int(random.bounded(grid.width()));
        for (int row = 0; row < grid.height(); row += 3)
            if (grid[column][row] != value)
                changes.push_back({column, row, grid[column][row], value});
        if (!changes.empty())
            document.gestureEnded(field, changes, StepLabel::Stroke);
        break;
    }
    default:
        if (random.bounded(2) == 0)
            document.undo();
        else
            document.redo();
    }
}

} // namespace

class tst_DocumentIdentity : public QObject
{
    Q_OBJECT

private slots:
    void theKeptIdentityAgreesWithAHashFromScratch_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 7u, 42u, 1234u})
            QTest::addRow("seed %u", seed) << seed;
    }

    void theKeptIdentityAgreesWithAHashFromScratch()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        EditedDocument document;
        const QString path = dir.filePath(QStringLiteral("Wagen.fz4"));
        for (int k = 0; k < 10; ++k)
            writeRandomly(random, document);
        QVERIFY(!document.save(path, ProgramVersion));
        const ContentHash saved = contentHash(document.document());
        const Document savedDocument = document.document();
        int unchanged = 0;
        for (int k = 0; k < 300; ++k) {
            writeRandomly(random, document);
            const bool differs = contentHash(document.document()) != saved;
            QCOMPARE(document.isModified(), differs);
            unchanged += differs ? 0 : 1;
        }
        QVERIFY(unchanged > 0); // the walk came back to the saved pixels at least once

        // Writing back the saved pixels, not undoing, reads as unchanged.
        for (const int field : document.fieldsInUse()) {
            const PixelGrid &grid = savedDocument.fields[std::size_t(field - 1)];
            const QRect whole(0, 0, grid.width(), grid.height());
            if (document.field(field).width() == grid.width() && document.field(field).height() == grid.height())
                document.change(field, whole, grid.valuesIn(whole), StepLabel::Fill);
        }
        QVERIFY(!document.isModified());
    }
};

QTEST_GUILESS_MAIN(tst_DocumentIdentity)
#include "tst_documentidentity.moc"
