// A field's blocks of a document file: written and read little-endian
// whatever the stream says, and a block that does not decode changes nothing.
#include "paintfield/revadov.h"

#include <QDataStream>
#include <QTest>

#include <memory>

using Revadov::revadov;
using namespace Revadov::core;

namespace {

constexpr qint32 Red = 0x00FF0000;

} // namespace

class tst_FieldBlocks : public QObject
{
    Q_OBJECT

private slots:
    void blocksIgnoreTheStreamsByteOrder()
    {
        revadov field;
        field.resize(2, 3);
        PixelGrid grid(2, 3, Transparent);
        grid[1][0] = Red;
        grid[0][2] = HalfTransparent;
        field.setPixels(grid);
        QByteArray data;
        {
            QDataStream out(&data, QIODevice::WriteOnly);
            out.setByteOrder(QDataStream::BigEndian);
            field.Speichern(out);
            field.SpeichernF(out);
        }
        // Two blocks of six pixels at four bytes each.
        QCOMPARE(data.size(), 48);
        // 0x80000001 then 0x00FF0000, lowest byte first: Speichern goes along the row, from (0, 0)
        // to (1, 0).
        QCOMPARE(data.left(8), QByteArray::fromHex("010000800000ff00"));
        revadov other;
        other.resize(2, 3);
        // QDataStream reads big-endian unless told otherwise, so this side too differs from the
        // blocks.
        QDataStream in(data);
        QVERIFY(other.Laden(in));
        QCOMPARE(other.grid(), grid);
        // Without it the grid from Laden would let the next comparison pass even if LadenF changed
        // nothing.
        other.Reset();
        QVERIFY(other.LadenF(in));
        QCOMPARE(other.grid(), grid);
        QVERIFY(in.atEnd());
    }

    void aRefusedBlockLeavesTheFieldAndItsScreen()
    {
        auto field = std::make_unique<revadov>();
        field->setGeometry(0, 0, 297, 149);
        field->Init(2, 3);
        field->show();
        const PixelGrid before(2, 3, 0x00ABCDEF);
        field->setPixels(before);
        const QImage screen = field->surface().copy();
        // Three whole words of the six that a 2 by 3 field needs.
        const QByteArray cut = QByteArray::fromHex("010000800000ff0001000080");
        QDataStream in(cut);
        // Set only after screen was copied; it belongs to the class, not to one field, hence the
        // return to Day below.
        revadov::Tageszeit = Night; // a repaint would show the night colours
        QVERIFY(!field->Laden(in));
        QVERIFY(!field->LadenF(in));
        QCOMPARE(field->grid(), before);
        QCOMPARE(field->surface(), screen);
        revadov::Tageszeit = Day;
    }
};

// The fields are widgets and one is shown, so this needs a full application, not the guiless main.
QTEST_MAIN(tst_FieldBlocks)
#include "tst_fieldblocks.moc"
