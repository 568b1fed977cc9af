// The palette's tab: type buttons, recent values and the document's colours
// taken for a side in one click, the hex fields, X swapping the sides, the
// pixel-type lists closing after a pick, a tab switch leaving the colours of the
// palette beside the fields as they are, and the pixel readout in the tabs' row
// repainting only itself and cut at its end where it does not fit.
#include "editor/tests/EditorFixture.h"

#include "editor/ColourStrip.h"
#include "editor/PalettePanel.h"
#include "editor/core/WindowLayout.h"
#include "editor/tests/FieldMouse.h"

#include <QTabWidget>

using namespace Q3VTest;
using Q3V::ColourStrip;
using Q3V::Form1;
using Q3V::PalettePanel;
using Revadov::revadov;
using namespace Revadov::core;

namespace {

// The strip's first value; transparent while it shows none.
qint32 firstOf(const ColourStrip *strip) { return strip->values().empty() ? Transparent : strip->values().front(); }

constexpr qint32 Red = 0x00C8281E;
constexpr qint32 Window = 0x644A6A8A; // a window, neon all night

PalettePanel *paletteOf(Form1 &w)
{
    auto *palette = w.findChild<PalettePanel *>(QStringLiteral("palette"));
    if (!palette)
        qFatal("no palette");
    ui(w).tabControl1->setCurrentWidget(w.findChild<QWidget *>(QStringLiteral("tabPage3")));
    return palette;
}

QImage pictureOf(const ColourStrip *strip, int index)
{
    return strip->swatch(index)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

void typeInto(QLineEdit *field, const QString &typed)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
}

// A side given a colour through its hex field and a type through its button, as a user would.
void give(PalettePanel *palette, int side, const QString &hex, int typePosition)
{
    typeInto(palette->hexField(side), hex);
    QTest::mouseClick(palette->typeStrip()->swatch(typePosition), side == 0 ? Qt::LeftButton : Qt::RightButton);
}

// Counts the paint and layout events a widget is sent.
struct EventCount : QObject
{
    int paints = 0;
    int layouts = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        layouts += event->type() == QEvent::LayoutRequest;
        return false;
    }
};

} // namespace

class tst_Form1Palette : public QObject
{
    Q_OBJECT

private slots:
    void theTypeButtonsShowEachTypeByDayAndAtNightAndSetASideInOneClick()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PalettePanel *palette = paletteOf(w);
        QCOMPARE(ui(w).tabControl1->tabText(2), QStringLiteral("Palette"));
        give(palette, 0, QStringLiteral("#C8281E"), NormalTypePosition);
        give(palette, 1, QStringLiteral("#102030"), NormalTypePosition);
        QCOMPARE(revadov::Select, (std::array<qint32, 2>{Red, 0x00102030}));
        ColourStrip *types = palette->typeStrip();
        QCOMPARE(int(types->values().size()), PixelTypePositions);
        // The lamp that is red at night, in the left side's colour: its day half and its night half.
        const QImage lamp = pictureOf(types, 4);
        QCOMPARE(lamp.copy(0, 0, 12, 12), revadov::swatch(0x51C8281E, 12, Day));
        QCOMPARE(lamp.copy(12, 0, 12, 12), revadov::swatch(0x51C8281E, 12, Night));
        QCOMPARE(types->swatch(8)->toolTip(), WindowProbe::LangFarbtyp(w)[8]);

        QTest::mouseClick(types->swatch(8), Qt::LeftButton);
        QCOMPARE(revadov::Select[0], 0x64C8281E); // the window type, the side's colour kept
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), WindowProbe::LangFarbtyp(w)[8]);
        QTest::mouseClick(types->swatch(0), Qt::RightButton);
        QCOMPARE(revadov::Select[1], Transparent);
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[0]);
        QCOMPARE(revadov::Select[0], 0x64C8281E);
        // A colour type again: the right side's colour comes back with it.
        QTest::mouseClick(types->swatch(3), Qt::RightButton);
        QCOMPARE(revadov::Select[1], 0x50102030);
    }

    // In a window larger than the start size the palette stands beside the
    // fields, whichever tab is chosen; back at the start size it is on its tab.
    void inALargerWindowThePaletteStaysInViewBesideTheTabs_data()
    {
        QTest::addColumn<QSize>("larger");
        QTest::newRow("wider") << QSize(1200, 494);
        QTest::newRow("taller") << QSize(540, 700);
        QTest::newRow("maximised") << QSize(1280, 1000);
    }
    void inALargerWindowThePaletteStaysInViewBesideTheTabs()
    {
        QFETCH(QSize, larger);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        auto *palette = w.findChild<PalettePanel *>(QStringLiteral("palette"));
        auto *tab = w.findChild<QWidget *>(QStringLiteral("tabPage3"));
        QTabWidget *tabs = ui(w).tabControl1;
        QVERIFY(tabs->isTabVisible(tabs->indexOf(tab)));
        QVERIFY(!palette->isVisibleTo(&w)); // behind its tab at the start size

        w.resize(larger);
        QTRY_VERIFY(palette->isVisibleTo(&w));
        QVERIFY(!tabs->isTabVisible(tabs->indexOf(tab)));
        const QRect onWindow(palette->mapTo(&w, QPoint(0, 0)), palette->size());
        QVERIFY(w.rect().contains(onWindow));
        // Beside the fields and the tabs, covering none of them.
        QVERIFY(!onWindow.intersects(QRect(tabs->mapTo(&w, QPoint(0, 0)), tabs->size())));
        for (revadov *f :
             {ui(w).revadov1, ui(w).revadov2, ui(w).revadov3, ui(w).revadov4, ui(w).revadov5, ui(w).revadov6})
            QVERIFY(!onWindow.intersects(QRect(f->mapTo(&w, QPoint(0, 0)), f->size())));
        for (int page = 0; page < 2; ++page) {
            tabs->setCurrentIndex(page);
            QVERIFY(palette->isVisibleTo(&w));
        }
        // Still one click a side, and the document's colours shown.
        put(w, 6, {{0, 0, Red}});
        QTRY_COMPARE(firstOf(palette->documentStrip()), Red);
        QTest::mouseClick(palette->typeStrip()->swatch(8), Qt::RightButton);
        QCOMPARE(revadov::Select[1] & 0xFF000000, 0x64000000);

        w.resize(Q3V::core::StartClientSize);
        QTRY_VERIFY(tabs->isTabVisible(tabs->indexOf(tab)));
        QCOMPARE(palette->parentWidget(), tab);
        tabs->setCurrentWidget(tab);
        QVERIFY(palette->isVisibleTo(&w));
        tabs->setCurrentIndex(0);
        QVERIFY(!palette->isVisibleTo(&w));
    }

    void aColourSwatchAndARecentValueSetASideInOneClick()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        put(w, 6, {{0, 0, Window}, {1, 0, Red}, {2, 0, Red}});
        PalettePanel *palette = paletteOf(w);
        ColourStrip *colours = palette->documentStrip();
        QTRY_COMPARE(QList<qint32>(colours->values().begin(), colours->values().end()), (QList<qint32>{Red, Window}));
        QTest::mouseClick(colours->swatch(1), Qt::RightButton);
        QCOMPARE(revadov::Select[1], Window);
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[8]);
        QTest::mouseClick(colours->swatch(0), Qt::LeftButton);
        QCOMPARE(revadov::Select[0], Red);
        QCOMPARE(revadov::Select[1], Window);
        // The colours follow the document while the tab is shown.
        put(w, 1, {{0, 0, 0x00010203}, {1, 0, 0x00010203}, {2, 0, 0x00010203}});
        QTRY_COMPARE(firstOf(colours), 0x00010203);

        // The values used last, newest first.
        ColourStrip *recent = palette->recentStrip();
        QCOMPARE(recent->values().front(), Red);
        QCOMPARE(recent->values()[1], Window);
        QTest::mouseClick(recent->swatch(1), Qt::LeftButton);
        QCOMPARE(revadov::Select[0], Window);
        QCOMPARE(recent->values().front(), Window);
    }

    void theHexFieldTakesAColourOnEnterAndRefusesWhatIsNone()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PalettePanel *palette = paletteOf(w);
        give(palette, 0, QStringLiteral("#4A6A8A"), 8);
        give(palette, 1, QStringLiteral("#C8281E"), NormalTypePosition);
        QCOMPARE(revadov::Select, (std::array<qint32, 2>{Window, Red}));
        QCOMPARE(palette->hexField(0)->text(), QStringLiteral("#4A6A8A"));
        QCOMPARE(palette->hexField(1)->text(), QStringLiteral("#C8281E"));

        typeInto(palette->hexField(0), QStringLiteral("#a0b0c0"));
        QCOMPARE(revadov::Select[0], 0x64A0B0C0); // the window type kept
        QCOMPARE(palette->hexField(0)->text(), QStringLiteral("#A0B0C0"));
        QVERIFY(palette->hexRefusal(0)->text().isEmpty());
        QCOMPARE(ui(w).toolStripSplitButton1->icon().pixmap(10).toImage().pixelColor(5, 5), QColor(160, 176, 192));

        typeInto(palette->hexField(1), QStringLiteral("blau"));
        QCOMPARE(revadov::Select[1], Red);
        QCOMPARE(palette->hexRefusal(1)->text(), QStringLiteral("ungültig"));
        QVERIFY(palette->hexRefusal(0)->text().isEmpty());
        // Told until the field changes.
        QTest::keyClick(palette->hexField(1), Qt::Key_Backspace);
        QVERIFY(palette->hexRefusal(1)->text().isEmpty());
        typeInto(palette->hexField(1), QStringLiteral("#12345"));
        QCOMPARE(palette->hexRefusal(1)->text(), QStringLiteral("ungültig"));
        QCOMPARE(revadov::Select[1], Red);
        // A transparent side takes a colour as the normal type.
        QTest::mouseClick(palette->typeStrip()->swatch(0), Qt::RightButton);
        QCOMPARE(revadov::Select[1], Transparent);
        typeInto(palette->hexField(1), QStringLiteral("#010203"));
        QCOMPARE(revadov::Select[1], 0x00010203);
        QVERIFY(palette->hexRefusal(1)->text().isEmpty());
    }

    void xSwapsTheSidesOverAFieldOrThePaletteNeverWhileTyping()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        PalettePanel *palette = paletteOf(w);
        revadov *field = ui(w).revadov6;
        give(palette, 0, QStringLiteral("#4A6A8A"), 8);
        give(palette, 1, QStringLiteral("#C8281E"), NormalTypePosition);
        QCOMPARE(revadov::Select, (std::array<qint32, 2>{Window, Red}));
        moveTo(field, 2, 2);
        QTRY_VERIFY(field->underMouse());
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(revadov::Select[0], Red);
        QCOMPARE(revadov::Select[1], Window);
        QCOMPARE(ui(w).toolStripComboBox2->currentText(), QStringLiteral("Normal"));
        QCOMPARE(ui(w).toolStripComboBox3->currentText(), WindowProbe::LangFarbtyp(w)[8]);
        QCOMPARE(palette->hexField(0)->text(), QStringLiteral("#C8281E"));
        // Over the palette, the focus still on the field.
        QTest::mouseMove(palette, palette->rect().center());
        QTRY_VERIFY(palette->underMouse());
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(revadov::Select[0], Window);
        // Typing into a hex field or the text box types.
        QTest::keyClick(palette->hexField(0), Qt::Key_X);
        QCOMPARE(revadov::Select[0], Window);
        QVERIFY(palette->hexField(0)->text().contains(u'x'));
        QTest::keyClick(ui(w).textBox1, Qt::Key_X);
        QCOMPARE(revadov::Select[0], Window);
        // Over neither, nothing swaps.
        QTest::mouseMove(ui(w).tabControl1->tabBar(), QPoint(2, 2));
        QTRY_VERIFY(!palette->underMouse() && !field->underMouse());
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(revadov::Select[0], Window);
    }

    // Beside the fields the palette's colours were counted with the document's
    // changes: a tab switch neither counts nor shows them again.
    void aTabSwitchBesideTheFieldsLeavesTheColoursAsShown()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        auto *palette = w.findChild<PalettePanel *>(QStringLiteral("palette"));
        w.resize(1280, 1000);
        QTRY_VERIFY(palette->isVisibleTo(&w));
        put(w, 6, {{0, 0, Red}});
        QTRY_COMPARE(firstOf(palette->documentStrip()), Red);
        const qint64 shown = palette->documentStrip()->swatch(0)->pixmap().cacheKey();
        for (const int page : {1, 0, 1})
            ui(w).tabControl1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        QCOMPARE(palette->documentStrip()->swatch(0)->pixmap().cacheKey(), shown);
    }

    // The readout's text changes at every move of the pointer: the tabs beside
    // it are neither laid out nor repainted for it.
    void thePixelReadoutRepaintsOnlyItself()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QWidget *view = ui(w).revadov6->viewport();
        QTest::mouseMove(view, QPoint(2, 2));
        QTRY_VERIFY(ui(w).pixelUnderPointer->text().startsWith(QStringLiteral("0, 0")));
        EventCount tabs;
        EventCount readout;
        ui(w).tabControl1->installEventFilter(&tabs);
        ui(w).pixelUnderPointer->installEventFilter(&readout);
        // A move's layout request comes before the next move's: each move waits for its readout painted.
        for (int k = 1; k <= 3; ++k) {
            const int painted = readout.paints;
            QTest::mouseMove(view, QPoint(5 * k + 2, 5 * k + 2));
            QCOMPARE(ui(w).pixelUnderPointer->text().left(4), QStringLiteral("%1, %1").arg(k));
            QTRY_VERIFY(readout.paints > painted);
        }
        QCOMPARE(tabs.layouts, 0);
        QCOMPARE(tabs.paints, 0);
    }

    void aPixelTypeListClosesAfterAPick()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        QComboBox *list = ui(w).toolStripComboBox2;
        QMenu *menu = ui(w).toolStripSplitButton1->menu();
        menu->popup(ui(w).toolStripSplitButton1->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        list->setCurrentIndex(2);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentIndex(), 3);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(typeOf(revadov::Select[0]), qint8(0x50));
    }

    // Whatever its width and font, the readout shows its whole text where it
    // fits and else the text's start and an ellipsis, as Qt elides it.
    void thePixelReadoutIsCutAtItsEndWhereItDoesNotFit()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        w.resize(900, 600);
        QCoreApplication::processEvents();
        put(w, 6, {{3, 4, 0x50010203}, {18, 9, 0x20010203}, {11, 1, 0x70010203}});
        QLabel *readout = ui(w).pixelUnderPointer;
        const QList<QPoint> cells{{3, 4}, {18, 9}, {11, 1}, {0, 0}, {41, 27}, {8, 8}};
        int whole = 0, cut = 0;
        for (const int size : {9, 16, 30}) {
            QFont font = readout->font();
            font.setPixelSize(size);
            readout->setFont(font);
            for (const int width : {0, 12, 40, 70, 100, 140, 200, 400}) {
                readout->setFixedWidth(width);
                for (const QPoint &cell : cells) {
                    QTest::mouseMove(ui(w).revadov6->viewport(), QPoint(5 * cell.x() + 2, 5 * cell.y() + 2));
                    const QString text = readout->toolTip();
                    QVERIFY(text.startsWith(QStringLiteral("%1, %2: ").arg(cell.x()).arg(cell.y())));
                    QCOMPARE(readout->text(), readout->fontMetrics().elidedText(text, Qt::ElideRight, width));
                    ++(readout->text() == text ? whole : cut);
                }
            }
        }
        QVERIFY(whole > 0);
        QVERIFY(cut > 0);
    }
};

QTEST_MAIN(tst_Form1Palette)
#include "tst_form1_palette.moc"
