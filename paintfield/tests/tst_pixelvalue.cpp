/*
 * Checks how a pixel value packs a type and a colour into 32 bits, and how the two come apart
 * again. The type sits in the top byte, with red, green and blue below it. Built on that layout,
 * further tests cover recolouring a value and finding the list position of its type.
 */
#include "paintfield/revadov.h"

#include <QTest>

using Revadov::revadov;

class tst_PixelValue : public QObject
{
    Q_OBJECT

private slots:
    void packs_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("expected");
        // 80 is 0x50 and 12, 34, 56 are 0x0C, 0x22, 0x38, which side by side give 0x500C2238.
        QTest::newRow("light type") << QColor(12, 34, 56) << 80 << 0x500C2238u;
        QTest::newRow("white normal") << QColor(255, 255, 255) << 0 << 0x00FFFFFFu;
        QTest::newRow("transparent") << QColor(0, 0, 1) << -128 << 0x80000001u;
        QTest::newRow("half-transparent") << QColor(0, 0, 2) << -128 << 0x80000002u;
        QTest::newRow("negative type keeps low byte") << QColor(1, 2, 3) << -1 << 0xFF010203u;
        QTest::newRow("alpha ignored") << QColor(10, 20, 30, 0) << 102 << 0x660A141Eu;
    }
    void packs()
    {
        QFETCH(QColor, colour);
        QFETCH(int, type);
        QFETCH(quint32, expected);
        QCOMPARE(quint32(revadov::IntFromColorAdd(colour, qint8(type))), expected);
    }

    void unpacksEveryTypeAndColourBack()
    {
        const QList<QColor> colours{QColor(0, 0, 0), QColor(255, 255, 255), QColor(12, 34, 56), QColor(255, 0, 128),
                                    QColor(0, 0, 1)};
        for (const QColor &colour : colours) {
            // The counter is an int because a qint8 could not pass 127, and the loop would not
            // end.
            for (int type = -128; type <= 127; ++type) {
                const qint32 value = revadov::IntFromColorAdd(colour, qint8(type));
                QCOMPARE(revadov::AddFromInt(value), qint8(type));
                const QColor back = revadov::ColorFromInt(value);
                // Built afresh from the three channels: the type byte must not turn up as alpha,
                // which stays 255.
                QCOMPARE(back, QColor(colour.red(), colour.green(), colour.blue()));
                QCOMPARE(back.alpha(), 255);
            }
        }
    }

    void aNewColourKeepsTheTypeBelow0x80_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<quint32>("expected"); // recoloured with (1, 2, 3)
        QTest::newRow("transparent") << 0x80000001u << 0x00010203u;
        // A type of 0x80 or above gives way to 0x00 when a colour is set; 0x61ABCDEF, below that
        // limit, becomes 0x61010203.
        QTest::newRow("half-transparent") << 0x80000002u << 0x00010203u;
        QTest::newRow("coloured type 0x80") << 0x80FFFFFFu << 0x00010203u;
        QTest::newRow("type 0xFF") << 0xFF000000u << 0x00010203u;
        QTest::newRow("normal") << 0x00FFFFFFu << 0x00010203u;
        QTest::newRow("window 0x61") << 0x61ABCDEFu << 0x61010203u;
        QTest::newRow("type 0x7F") << 0x7F000000u << 0x7F010203u;
    }
    void aNewColourKeepsTheTypeBelow0x80()
    {
        QFETCH(quint32, value);
        QFETCH(quint32, expected);
        QCOMPARE(quint32(Revadov::core::recoloured(qint32(value), 1, 2, 3)), expected);
        // True only where the type is replaced: 0x00FFFFFF ends with type 0x00 as well, but it had
        // that type before, so the answer is false.
        QCOMPARE(Revadov::core::recolourTakesNormalType(qint32(value)), (value >> 24) >= 0x80);
    }

    void aValueShowsTheListPositionOfItsType_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("position"); // -1: no entry
        QTest::newRow("transparent") << 0x80000001u << 0;
        QTest::newRow("half-transparent") << 0x80000002u << 1;
        QTest::newRow("normal") << 0x00FFFFFFu << 2;
        QTest::newRow("light") << 0x50010203u << 3;
        QTest::newRow("last window") << 0x66010203u << 10;
        QTest::newRow("unlisted 0x70") << 0x70010203u << -1;
        // Shares its top byte with the two markers at positions 0 and 1, so the type alone does
        // not settle the position: the colour bits count as well.
        QTest::newRow("coloured 0x80") << 0x80FFFFFFu << -1;
    }
    void aValueShowsTheListPositionOfItsType()
    {
        QFETCH(quint32, value);
        QFETCH(int, position);
        QCOMPARE(Revadov::core::positionOfValue(qint32(value)), position);
    }

    void specialValuesUnpack()
    {
        QCOMPARE(revadov::AddFromInt(qint32(0x80000001u)), qint8(-128));
        QCOMPARE(revadov::AddFromInt(qint32(0x66123456u)), qint8(102));
        // The markers' low bits unpack as an ordinary, nearly black colour.
        QCOMPARE(revadov::ColorFromInt(qint32(0x80000002u)), QColor(0, 0, 2));
        QCOMPARE(revadov::ColorFromInt(qint32(0x80000001u)), QColor(0, 0, 1));
    }
};

QTEST_GUILESS_MAIN(tst_PixelValue)
#include "tst_pixelvalue.moc"
