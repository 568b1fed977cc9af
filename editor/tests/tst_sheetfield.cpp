// The sheet against the painting field itself: every graphic pixel of the
// sheet has the colour the field shows at the centre of its square, at every
// time of day, and is transparent where the field shows a marker or nothing.
#include "editor/core/DocumentSheet.h"
#include "editor/tests/SheetFixture.h"
#include "paintfield/revadov.h"

#include <QApplication>
#include <QTest>

using namespace Q3V::core;
using namespace SheetFixture;
using Revadov::revadov;

// Random documents are drawn twice, by renderSheet() and by the painting field, and the two images
// are compared pixel by pixel. The sheet has one pixel for each graphic pixel, while the field
// shows each as a square of zoom by zoom. Markers, and types the field leaves out after dark, are
// compared with the sheet's fixed colours instead. Two counters make sure that these cases did
// occur.
Q_DECLARE_METATYPE(DocumentKind)
Q_DECLARE_METATYPE(SizeValues)

namespace {

// The types that have a look after dark; the field draws nothing for the others.
bool listed(qint32 value)
{
    // The type is the top byte of a value: 0x61102030 gives 0x61, which is listed. The cast to
    // unsigned comes first so that the shift cannot pull in the sign.
    static constexpr quint32 types[] = {0x00, 0x50, 0x51, 0x60, 0x61, 0x62, 0x64, 0x65, 0x66};
    return std::find(std::begin(types), std::end(types), quint32(value) >> 24) != std::end(types);
}

} // namespace

class tst_SheetField : public QObject
{
    Q_OBJECT

private slots:
    void sheetShowsWhatTheFieldShows_data()
    {
        QTest::addColumn<DocumentKind>("kind");
        QTest::addColumn<SizeValues>("sizes");
        QTest::addColumn<int>("time");
        QTest::addColumn<int>("zoom");
        // Four times of day for each of the two kinds give eight rows. The zooms 5 and 10 cover an
        // odd and an even square size.
        for (int time = 0; time <= 3; ++time) {
            const QByteArray name = QByteArray::number(time);
            QTest::newRow("vehicle, time " + name) << DocumentKind::Vehicle << SizeValues{8, 16, 12, 36} << time << 5;
            QTest::newRow("landscape, time " + name)
                << DocumentKind::Landscape << SizeValues{0, 0, 8, 40} << time << 10;
        }
    }
    void sheetShowsWhatTheFieldShows()
    {
        QFETCH(DocumentKind, kind);
        QFETCH(SizeValues, sizes);
        QFETCH(int, time);
        QFETCH(int, zoom);
        // The seed depends on the time alone, so each row has its own values and a failure can be
        // repeated.
        const Document document = randomDocument(kind, sizes, quint32(17 + time));
        const QImage sheet = renderSheet(document, qint8(time));
        const SheetLayout layout = sheetLayout(kind, sizes);

        revadov field;
        // The zoom, like Tageszeit below, belongs to the class and not to the object. Every row
        // must set both, or it would draw with those of the row before.
        revadov::SetZoom(qint8(zoom));
        // What the field shows where it draws nothing, needed to check the types without a look
        // after dark.
        const QRgb background = field.palette().color(QPalette::Window).rgb();
        int markers = 0;
        int nothing = 0;
        for (int f = 0; f < layout.fieldCount; ++f) {
            const PixelGrid &grid = document.fields[std::size_t(f)];
            field.setGeometry(0, 0, zoom * grid.width() + 1, zoom * grid.height() + 1);
            field.Init(quint32(grid.width()), quint32(grid.height()));
            revadov::Tageszeit = qint8(time);
            QVERIFY(field.setPixels(grid));
            const QImage &surface = field.surface();
            const QPoint origin = layout.fields[std::size_t(f)].topLeft();
            for (int x = 0; x < grid.width(); ++x)
                for (int y = 0; y < grid.height(); ++y) {
                    const qint32 value = grid[x][y];
                    const QRgb shown = sheet.pixel(origin + QPoint(x, y));
                    // The middle of the square, away from its edges: at zoom 5, x = 3 covers 15 to
                    // 19 and 17 is read.
                    const QRgb onField = surface.pixel(zoom * x + zoom / 2, zoom * y + zoom / 2);
                    // Markers are sorted out first, since they are whole values and not a type
                    // with a colour. The field's own picture of them is not compared.
                    if (value == Transparent || value == HalfTransparent) {
                        ++markers;
                        QCOMPARE(shown, value == Transparent ? SheetTransparent : SheetHalfTransparent);
                    } else if (time != 0 && !listed(value)) {
                        // At time 0 every type is compared with the field, listed or not.
                        ++nothing;
                        QCOMPARE(onField, background);
                        QCOMPARE(shown, SheetNothing);
                    } else {
                        QCOMPARE(shown, onField);
                    }
                }
        }
        // Without these two lines the test could pass without having met a marker or an undrawn
        // type. By day the second count must be zero.
        QVERIFY(markers > 0);
        QCOMPARE(nothing > 0, time != 0);
    }
};

// The field has a palette and a geometry, so a full QApplication is needed here.
QTEST_MAIN(tst_SheetField)
#include "tst_sheetfield.moc"
