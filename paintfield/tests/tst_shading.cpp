/*
 * Checks which look a pixel value gets at a given time of day: a marker, a filled square of some
 * colour, or nothing at all. The rows cross a table of types with the time codes, and a single
 * test function compares the result.
 */
#include "paintfield/core/Shading.h"

#include <QTest>

using namespace Revadov::core;

// Lets PixelLook travel through QVariant as a test column; it has to stand at global scope, before
// the columns are used.
Q_DECLARE_METATYPE(PixelLook)

namespace {

PixelLook fill(int r, int g, int b) { return {Look::Fill, qRgb(r, g, b)}; }
// The 0 is a placeholder: the test does not compare the colour of this look.
const PixelLook nothing{Look::Nothing, 0};

} // namespace

class tst_Shading : public QObject
{
    Q_OBJECT

private slots:
    void look_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("timeOfDay");
        QTest::addColumn<PixelLook>("expected");

        const PixelLook green{Look::TransparentMarker, qRgb(25, 130, 25)};
        const PixelLook blue{Look::HalfTransparentMarker, qRgb(25, 25, 130)};
        // 7 is none of the four times used below, and the markers keep their look even there.
        for (int time : {0, 1, 2, 3, 7}) {
            const QByteArray t = QByteArray::number(time);
            QTest::newRow("transparent " + t) << 0x80000001u << time << green;
            QTest::newRow("half-transparent " + t) << 0x80000002u << time << blue;
        }

        // (1, 2, 3) by day whatever the type; the grey of (100, 150, 200) is 56.
        const PixelLook grey = fill(56, 56, 56);
        const PixelLook light = fill(252, 252, 168);
        const PixelLook lamp = fill(252, 48, 20);
        const PixelLook yellow = fill(176, 144, 0);
        const PixelLook neon = fill(160, 172, 156);
        struct Row
        {
            const char *name;
            quint32 type;
            PixelLook dusk1, dusk2, night;
        };
        // Types 0x61 and 0x65 are lit at the first dusk only, 0x62 and 0x66 at the second only,
        // 0x60 and 0x64 at both and at night.
        const Row rows[] = {
            {"normal", 0x00, grey, grey, grey},
            {"light 50", 0x50, light, light, light},
            {"lamp 51", 0x51, lamp, lamp, lamp},
            {"window 60", 0x60, yellow, yellow, yellow},
            {"window 61", 0x61, yellow, grey, grey},
            {"window 62", 0x62, grey, yellow, grey},
            {"window 64", 0x64, neon, neon, neon},
            {"window 65", 0x65, neon, grey, grey},
            {"window 66", 0x66, grey, neon, grey},
            {"unlisted 70", 0x70, nothing, nothing, nothing},
            {"coloured 80", 0x80, nothing, nothing, nothing},
            {"unlisted FF", 0xFF, nothing, nothing, nothing},
        };
        for (const Row &row : rows) {
            // The type is unsigned, so 0x80 and 0xFF shift into the top bit without overflow. With
            // these colour bits type 0x80 is not a marker.
            const quint32 value = row.type << 24 | 0x006496C8u; // (100, 150, 200)
            QTest::newRow(QByteArray(row.name) + " day") << value << 0 << fill(100, 150, 200);
            QTest::newRow(QByteArray(row.name) + " dusk 1") << value << 1 << row.dusk1;
            QTest::newRow(QByteArray(row.name) + " dusk 2") << value << 2 << row.dusk2;
            QTest::newRow(QByteArray(row.name) + " night") << value << 3 << row.night;
            // A code outside 0 to 3, here -5, is treated as night.
            QTest::newRow(QByteArray(row.name) + " other code") << value << -5 << row.night;
        }

        QTest::newRow("lamp by day") << 0x51010203u << 0 << fill(1, 2, 3);
        QTest::newRow("white at night") << 0x00FFFFFFu << 3 << fill(95, 95, 95);
        // 3 + 2 + 2 is 7, which divided by 8 gives black; for white above, 765 / 8 gives 95.
        QTest::newRow("dark sum below 8") << 0x00030202u << 3 << fill(0, 0, 0);
    }
    void look()
    {
        QFETCH(quint32, value);
        QFETCH(int, timeOfDay);
        QFETCH(PixelLook, expected);
        const PixelLook actual = lookOf(qint32(value), qint8(timeOfDay));
        QCOMPARE(int(actual.look), int(expected.look));
        // QColor built from a QRgb ignores its alpha, so only red, green and blue are compared.
        if (expected.look != Look::Nothing)
            QCOMPARE(QColor(actual.colour), QColor(expected.colour));
    }
};

QTEST_GUILESS_MAIN(tst_Shading)
#include "tst_shading.moc"
