/*
 * Checks the arithmetic on the four sizes of a vehicle or landscape: halving, the size of each
 * field, the permitted ranges and the text in millimetres. The first and last tests run from
 * tables, where Qt Test feeds each row of a _data method to the method of the same name; the two
 * between them compare directly. No test leaves state behind, so their order is free.
 */
#include "editor/core/SizeRule.h"

#include <QTest>

using namespace Q3V::core;

class tst_SizeRule : public QObject
{
    Q_OBJECT

private slots:
    void halfRoundsTiesToEven_data()
    {
        QTest::addColumn<int>("size4");
        QTest::addColumn<int>("half");
        QTest::newRow("144") << 144 << 72;
        QTest::newRow("145") << 145 << 72;
        // 73.5 lies between 73 and 74 and goes to the even 74, while 72.5 above goes down to 72.
        QTest::newRow("147") << 147 << 74;
        QTest::newRow("33") << 33 << 16;
        QTest::newRow("35") << 35 << 18;
        QTest::newRow("1023") << 1023 << 512;
    }
    void halfRoundsTiesToEven()
    {
        QFETCH(int, size4);
        QFETCH(int, half);
        QCOMPARE(halfOf(size4), half);
    }

    void fieldSizesByKind()
    {
        const SizeValues start{36, 16, 50, 144};
        // Fields 1 and 6 are the fourth size by the third, 2 and 4 the second by half the fourth,
        // 3 and 5 the second by the first.
        const QSize expected[] = {{144, 50}, {16, 72}, {16, 36}, {16, 72}, {16, 36}, {144, 50}};
        for (int field = 1; field <= 6; ++field)
            QCOMPARE(fieldSize(field, DocumentKind::Vehicle, start), expected[field - 1]);
        // A landscape swaps the two: third size across, fourth down.
        QCOMPARE(fieldSize(1, DocumentKind::Landscape, SizeValues{0, 0, 40, 200}), QSize(40, 200));
    }

    void rangesByKind()
    {
        QCOMPARE(sizeRange(1, DocumentKind::Vehicle).minimum, 8);
        QCOMPARE(sizeRange(2, DocumentKind::Vehicle).minimum, 16);
        QCOMPARE(sizeRange(1, DocumentKind::Landscape).minimum, 0);
        QCOMPARE(sizeRange(2, DocumentKind::Landscape).maximum, 64);
        QCOMPARE(sizeRange(3, DocumentKind::Landscape).minimum, 8);
        QCOMPARE(sizeRange(4, DocumentKind::Vehicle).maximum, 1024);
        QVERIFY(inRange({0, 0, 50, 50}, DocumentKind::Landscape));
        QVERIFY(!inRange({0, 0, 50, 50}, DocumentKind::Vehicle));
        QVERIFY(!inRange({8, 16, 57, 32}, DocumentKind::Vehicle));
    }

    void millimetresInTheLocalesShortestForm_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // One unit is 116.75 mm, so 144 give 16812 and 50 give 5837.5.
        QTest::newRow("whole, comma locale") << 144 << "de_DE"
                                             << "16812";
        QTest::newRow("half, comma locale") << 50 << "de_DE"
                                            << "5837,5";
        QTest::newRow("half, point locale") << 50 << "en_US"
                                            << "5837.5";
        QTest::newRow("quarter") << 1 << "en_US"
                                 << "116.75";
        // German grouping would give 119.552.
        QTest::newRow("no grouping") << 1024 << "de_DE"
                                     << "119552";
        QTest::newRow("zero") << 0 << "de_DE"
                              << "0";
        // Arabic-Indic digits and grouping would be the locale's own; its separator is U+066B.
        QTest::newRow("Egyptian Arabic") << 50 << "ar_EG" << QString::fromUtf16(u"5837\u066B5");
        QTest::newRow("Persian") << 1024 << "fa_IR"
                                 << "119552";
    }
    void millimetresInTheLocalesShortestForm()
    {
        QFETCH(int, size);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QCOMPARE(millimetres(size, QLocale(locale)), expected);
    }
};

QTEST_GUILESS_MAIN(tst_SizeRule)
#include "tst_sizerule.moc"
