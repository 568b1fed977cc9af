// The palette, the live preview and a paste at the pointer from one editor
// into another, in real windows under X (Xvfb with a window manager), worked
// through xdotool as a user would. Every step leaves a screenshot in the
// build's test-artifacts folder; what is checked on screen is waited for.
#include "editor/tests/Desktop.h"

using namespace Q3VTest;

namespace {

const QString MainTitle = QStringLiteral("Tramvik - Version 0.4.0");
// xdotool takes the name as a pattern: "Vorschau 1:1 (Tag und Nacht)" up to its parenthesis.
const QString PreviewTitle = QStringLiteral("Vorschau 1:1");
constexpr QRgb Magenta = 0xFFFF00FF;

// How many pixels of a part of a screenshot have exactly that colour.
int countOf(const QImage &shot, const QRect &part, QRgb colour)
{
    int count = 0;
    const QRect inShot = part & shot.rect();
    for (int y = inShot.top(); y <= inShot.bottom(); ++y)
        for (int x = inShot.left(); x <= inShot.right(); ++x)
            count += shot.pixel(x, y) == colour;
    return count;
}

// The editor started and its welcome notice answered: its main window, once it has the keyboard.
QString startedEditor(Desktop &desktop, int which)
{
    desktop.startEditor(which);
    if (desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty())
        return {};
    desktop.keys({QStringLiteral("Return")});
    // Its own: right after the notice the other editor's window may still have the keyboard.
    QString window;
    const bool found = QTest::qWaitFor(
        [&] {
            window = desktop.waitForWindow(MainTitle, 1000);
            return desktop.editorWindows(which).contains(window);
        },
        15000);
    return found ? window : QString();
}

} // namespace

class tst_RealWindowPalette : public QObject
{
    Q_OBJECT

private slots:
    // A swatch, a type button, the hex field and X each set a side in one
    // action, and the preview beside the window follows every stroke.
    void thePaletteSetsTheSidesAndThePreviewFollowsTheStrokes()
    {
        Desktop desktop(QStringLiteral("palette"));
        const QString window = startedEditor(desktop, 0);
        QVERIFY2(!window.isEmpty(), "the main window with its title");
        desktop.xdo(
            {QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QStringLiteral("0"), QStringLiteral("0")});
        const QPoint origin = desktop.clientOrigin(window);
        auto client = [&](int x, int y) { return origin + QPoint(x, y); };
        // Pixel (i, j) of revadov6, at (4, 27) in the client area, zoom 5.
        auto pixel = [&](int i, int j) { return client(4 + 5 * i + 2, 27 + 5 * j + 2); };
        // "Einstellungen" → "Vorschau 1:1 (Tag und Nacht)", its third entry.
        QImage shot = desktop.screenshotShowing(QStringLiteral("01-main-window"), [&](const QImage &s) {
            return darkRuns(s, QRect(client(0, 6), QSize(540, 12)), 6).size() == 5;
        });
        const QList<Span> menus = darkRuns(shot, QRect(client(0, 6), QSize(540, 12)), 6);
        QCOMPARE(menus.size(), 5);
        desktop.clickOpening(QPoint(menus[2].middle(), client(0, 12).y()));
        desktop.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
        desktop.screenshot(QStringLiteral("02-settings-menu"));
        desktop.keys({QStringLiteral("Return")});
        QString preview;
        QVERIFY(QTest::qWaitFor(
            [&] {
                preview = desktop
                              .run(QStringLiteral("xdotool"),
                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                    PreviewTitle})
                              .section(u'\n', 0, 0);
                return !preview.isEmpty();
            },
            15000));
        const QRect previewPlace = desktop.clientPlace(preview);
        QVERIFY2(!previewPlace.intersects(QRect(origin, QSize(540, 494))), "the preview beside the window");
        auto magentaInPreview = [&](int count) {
            return [&, count](const QImage &s) { return countOf(s, previewPlace, Magenta) == count; };
        };

        // The palette's tab, the third beside "Einstellungen" and "Texte".
        desktop.xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        shot = desktop.screenshotShowing(QStringLiteral("03-preview"), [&](const QImage &s) {
            return darkRuns(s, QRect(client(0, 342), QSize(300, 12)), 6).size() == 3;
        });
        const QList<Span> tabs = darkRuns(shot, QRect(client(0, 342), QSize(300, 12)), 6);
        QCOMPARE(tabs.size(), 3);
        desktop.click(QPoint(tabs[2].middle(), client(0, 348).y()));
        const QPoint leftHex = client(350, 390);
        const QPoint typeRow = client(0, 371);
        auto typeButton = [&](int position) { return QPoint(client(84, 0).x() + 29 * position, typeRow.y()); };
        const QPoint firstDocumentColour = client(79, 410);

        // The hex field takes a colour on Enter; a stroke in it shows in the preview by day.
        desktop.click(leftHex);
        desktop.keys({QStringLiteral("ctrl+a")});
        desktop.type(QStringLiteral("#FF00FF"));
        desktop.keys({QStringLiteral("Return")});
        desktop.drag(1, {pixel(2, 2), pixel(5, 2), pixel(9, 2)});
        shot = desktop.screenshotShowing(QStringLiteral("04-hex-and-stroke"), magentaInPreview(8));
        QCOMPARE(countOf(shot, previewPlace, Magenta), 8);

        // The document's colour, taken for the right side with one right click.
        desktop.click(firstDocumentColour, 3);
        desktop.drag(3, {pixel(2, 4), pixel(9, 4)});
        shot = desktop.screenshotShowing(QStringLiteral("05-swatch-right"), magentaInPreview(16));
        QCOMPARE(countOf(shot, previewPlace, Magenta), 16);

        // The transparent type's button for the left side: its stroke takes the first line away.
        desktop.click(typeButton(0), 1);
        desktop.drag(1, {pixel(2, 2), pixel(9, 2)});
        shot = desktop.screenshotShowing(QStringLiteral("06-type-button"), magentaInPreview(8));
        QCOMPARE(countOf(shot, previewPlace, Magenta), 8);

        // X over the palette: the left side paints magenta again, the right transparent.
        desktop.moveTo(client(200, 430));
        desktop.keys({QStringLiteral("x")});
        desktop.drag(1, {pixel(2, 6), pixel(9, 6)});
        desktop.drag(3, {pixel(2, 4), pixel(9, 4)});
        shot = desktop.screenshotShowing(QStringLiteral("07-swapped"), [&](const QImage &s) {
            return countOf(s, previewPlace, Magenta) == 8 && QColor(s.pixel(pixel(5, 6))) == QColor(Magenta);
        });
        QCOMPARE(countOf(shot, previewPlace, Magenta), 8);
        QCOMPARE(QColor(shot.pixel(pixel(5, 6))), QColor(Magenta));
        QVERIFY(QColor(shot.pixel(pixel(5, 4))) != QColor(Magenta));
    }

    // Ctrl+V with the pointer over a field of another editor puts the copied
    // pixels' top-left at the pixel under the pointer, not at the top-left of the view.
    void ctrlVInAnotherEditorPastesAtThePointer()
    {
        Desktop desktop(QStringLiteral("two-editors"));
        const QString first = startedEditor(desktop, 0);
        QVERIFY2(!first.isEmpty(), "the first editor");
        desktop.xdo(
            {QStringLiteral("windowmove"), QStringLiteral("--sync"), first, QStringLiteral("0"), QStringLiteral("0")});
        const QString second = startedEditor(desktop, 1);
        QVERIFY2(!second.isEmpty() && second != first, "the second editor");
        desktop.xdo({QStringLiteral("windowmove"), QStringLiteral("--sync"), second, QStringLiteral("480"),
                     QStringLiteral("0")});
        const QPoint from = desktop.clientOrigin(first);
        const QPoint into = desktop.clientOrigin(second);
        auto pixel = [](QPoint origin, int i, int j) { return origin + QPoint(4 + 5 * i + 2, 27 + 5 * j + 2); };

        // In the first editor: a black block of 5 × 2 (the right button paints black), selected and copied.
        desktop.xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), first});
        desktop.drag(3, {pixel(from, 2, 2), pixel(from, 6, 2)});
        desktop.drag(3, {pixel(from, 2, 3), pixel(from, 6, 3)});
        desktop.keys({QStringLiteral("s")});
        desktop.drag(1, {pixel(from, 2, 2), pixel(from, 6, 3)});
        desktop.keys({QStringLiteral("ctrl+c")});
        desktop.screenshot(QStringLiteral("01-copied"));

        // In the second: the pointer over pixel (20, 5) of its revadov6, Ctrl+V, Enter.
        desktop.xdo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), second});
        desktop.moveTo(pixel(into, 20, 5));
        desktop.keys({QStringLiteral("ctrl+v")});
        const QColor black(0, 0, 0);
        QImage shot = desktop.screenshotShowing(QStringLiteral("02-pasted-at-the-pointer"), [&](const QImage &s) {
            return QColor(s.pixel(pixel(into, 20, 5))) == black && QColor(s.pixel(pixel(into, 24, 6))) == black;
        });
        QCOMPARE(QColor(shot.pixel(pixel(into, 20, 5))), black);
        QCOMPARE(QColor(shot.pixel(pixel(into, 24, 6))), black);
        // Not at the top-left of what the field shows.
        QVERIFY(QColor(shot.pixel(pixel(into, 0, 0))) != black);
        desktop.keys({QStringLiteral("Return")});
        shot = desktop.screenshotShowing(QStringLiteral("03-set-down"),
                                         [&](const QImage &s) { return QColor(s.pixel(pixel(into, 22, 6))) == black; });
        QCOMPARE(QColor(shot.pixel(pixel(into, 22, 6))), black);
        QVERIFY(QColor(shot.pixel(pixel(into, 25, 5))) != black);
    }
};

QTEST_GUILESS_MAIN(tst_RealWindowPalette)
#include "tst_realwindow_palette.moc"
