// The real program in a real window under X (Xvfb with a window manager),
// worked as a user would with the mouse and keyboard through xdotool. Every
// step leaves a screenshot in the build's test-artifacts folder.
#include "editor/tests/Desktop.h"
#include "editor/tests/HangGuard.h"

#include "editor/core/DocumentFile.h"

#include <QFile>
#include <QSettings>

using namespace Q3VTest;
using namespace Q3V::core;
using Revadov::core::PixelGrid;
using Revadov::core::Transparent;

namespace {

const QString MainTitle = QStringLiteral("Tramvik - Version 0.4.0");

} // namespace

class tst_RealWindow : public QObject
{
    Q_OBJECT

private slots:
    void cancelInTheWelcomeNoticeEndsAtOnce()
    {
        Desktop desktop(QStringLiteral("cancel"));
        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.screenshot(QStringLiteral("01-welcome"));
        desktop.keys({QStringLiteral("Escape")});
        QVERIFY(desktop.editorEnded(10000));
        QCOMPARE(desktop.exitCode(), 0);
        QVERIFY(!QFile::exists(desktop.settingsFile()));
    }

    // Pipes where the settings and the German language file are looked for:
    // neither may keep the window from coming, nor its closing from ending.
    void pipesInPlaceOfTheFilesAtStartHoldNothingUp()
    {
        Desktop desktop(QStringLiteral("pipes"));
        const Q3VTest::Fifo settings(desktop.settingsFile());
        const Q3VTest::Fifo language(QDir(desktop.home()).filePath(QStringLiteral("Deutsch.Q3V_Lang")));
        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.keys({QStringLiteral("Return")});
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Einstellungen werden nicht verwendet"), 5000).isEmpty());
        QVERIFY2(clock.elapsed() < Q3VTest::HangGuardMs, qPrintable(QString::number(clock.elapsed())));
        desktop.screenshot(QStringLiteral("01-settings-not-used"));
        desktop.keys({QStringLiteral("Return")});
        QVERIFY(!desktop.waitForWindow(MainTitle, 1000).isEmpty());
        desktop.screenshot(QStringLiteral("02-main-window"));
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), MainTitle});
        QVERIFY(desktop.editorEnded(1000));
        QCOMPARE(desktop.exitCode(), 0);
        QVERIFY(!QFileInfo(desktop.settingsFile()).isFile()); // still the pipe
    }

    void aUserPaintsSavesAndReopens()
    {
        Desktop desktop(QStringLiteral("session"));
        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.keys({QStringLiteral("Return")});
        const QString window = desktop.waitForWindow(MainTitle);
        QVERIFY2(!window.isEmpty(), "the main window with its title");
        const QPoint origin = desktop.clientOrigin(window);
        auto client = [&](int x, int y) { return origin + QPoint(x, y); };
        // Pixel (i, j) of revadov6, at (4, 27) in the client area, zoom 5.
        auto pixel = [&](int i, int j) { return client(4 + 5 * i + 2, 27 + 5 * j + 2); };
        const QRect menuBar(origin + QPoint(0, 6), QSize(540, 12));
        const QRect statusStrip(origin + QPoint(0, 474), QSize(540, 16));
        QImage shot = desktop.screenshotShowing(QStringLiteral("01-main-window"), [&](const QImage &s) {
            return darkRuns(s, menuBar, 6).size() == 5 && darkRuns(s, statusStrip, 6).size() >= 8;
        });

        const QList<Span> menus = darkRuns(shot, menuBar, 6);
        QCOMPARE(menus.size(), 5); // Datei, Bearbeiten, Einstellungen, Werkzeuge, Info
        auto openMenu = [&](int k) { desktop.clickOpening(QPoint(menus[k].middle(), origin.y() + 12)); };
        auto chooseTool = [&](int downs) {
            openMenu(3);
            for (int n = 0; n < downs; ++n)
                desktop.keys({QStringLiteral("Down")});
            desktop.keysClosing({QStringLiteral("Return")});
        };

        // The right button paints black (type 0) from the start. First the
        // pixel type under "Farbe rechts" becomes "Licht": black by day, lit at night.
        const QList<Span> strip = darkRuns(shot, statusStrip, 6);
        QVERIFY2(strip.size() >= 8, qPrintable(QString::number(strip.size())));
        const int stripY = origin.y() + 482;
        desktop.clickOpening(QPoint(strip[4].middle(), stripY)); // the arrow of "Farbe rechts"
        desktop.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down")});
        desktop.screenshot(QStringLiteral("02-pixel-type-list"));
        desktop.keysClosing({QStringLiteral("Escape"), QStringLiteral("Escape")});

        // Freehand: one click and a short stroke.
        desktop.click(pixel(2, 2), 3);
        desktop.drag(3, {pixel(5, 2), pixel(6, 2), pixel(7, 2), pixel(8, 2), pixel(9, 2)});
        // A stroke that leaves the field for the one below stays with its own
        // field: it reaches revadov6's pixel (12, 34), out of view, as one line.
        desktop.drag(3, {pixel(12, 2), client(4 + 5 * 12 + 2, 200)});
        desktop.screenshot(QStringLiteral("03-freehand"));

        // Line, from (2, 6) to (10, 9).
        chooseTool(3);
        desktop.drag(3, {pixel(2, 6), pixel(6, 8), pixel(10, 9)});
        desktop.screenshot(QStringLiteral("04-line"));

        // Rectangle from (20, 2) to (24, 5), with its rubber band on the way.
        chooseTool(4);
        const QPoint bandEdge = client(4 + 5 * 20, 27 + 5 * 2 + 2);
        const QColor bandGrey(50, 50, 50);
        desktop.drag(3, {pixel(20, 2), pixel(22, 4), pixel(24, 5)}, [&] {
            shot = desktop.screenshotShowing(QStringLiteral("05-rubber-band"),
                                             [&](const QImage &s) { return colourAt(s, bandEdge) == bandGrey; });
            QCOMPARE(colourAt(shot, bandEdge), bandGrey);
        });
        desktop.screenshot(QStringLiteral("06-rectangle"));

        // Ctrl held: the picker takes the lit black for the left button;
        // released, the rectangle chosen in the menu again.
        desktop.moveTo(pixel(2, 2));
        desktop.xdo({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        desktop.click(pixel(2, 2), 1);
        desktop.xdo({QStringLiteral("keyup"), QStringLiteral("ctrl")});
        desktop.click(pixel(30, 2), 1);
        desktop.screenshot(QStringLiteral("07-picked-and-painted"));

        // Night and back, through "Szene": "Tag" first, "Nacht" fourth.
        auto chooseScene = [&](int downs) {
            desktop.clickOpening(QPoint(strip[5].middle(), stripY)); // the whole button opens the list
            for (int n = 0; n < downs; ++n)
                desktop.keys({QStringLiteral("Down")});
            desktop.keysClosing({QStringLiteral("Return")});
        };
        const QColor litAtNight(252, 252, 168);
        const QColor black(0, 0, 0);
        auto showsAt = [&](QPoint p, QColor colour) {
            return [p, colour](const QImage &s) { return colourAt(s, p) == colour; };
        };
        chooseScene(4);
        shot = desktop.screenshotShowing(QStringLiteral("08-night"), showsAt(pixel(2, 2), litAtNight));
        QCOMPARE(colourAt(shot, pixel(2, 2)), litAtNight);
        chooseScene(1);
        shot = desktop.screenshotShowing(QStringLiteral("09-day"), showsAt(pixel(2, 2), black));
        QCOMPARE(colourAt(shot, pixel(2, 2)), black);

        // Save through the real dialog.
        const QString saved = QDir(desktop.home()).filePath(QStringLiteral("Sitzung.fz4"));
        openMenu(0);
        desktop.keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Datei speichern")).isEmpty());
        desktop.keys({QStringLiteral("ctrl+a")});
        desktop.type(saved);
        desktop.screenshot(QStringLiteral("10-save-dialog"));
        desktop.keys({QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 10000);
        desktop.waitForTheWindowAlone();

        // A new landscape document, then the saved file from the "Datei" menu.
        openMenu(0);
        desktop.keysClosing(
            {QStringLiteral("Down"), QStringLiteral("Right"), QStringLiteral("Down"), QStringLiteral("Return")});
        // One field, docked at the top left; where revadov1 stood the window shows through.
        auto greenish = [](QColor c) { return c.green() - c.red() > 60; };
        shot = desktop.screenshotShowing(QStringLiteral("11-new-landscape"), [&](const QImage &s) {
            return !greenish(colourAt(s, client(150, 250))) && greenish(colourAt(s, client(150, 100)));
        });
        const QColor empty = colourAt(shot, client(150, 250));
        QVERIFY2(empty.green() - empty.red() < 40, qPrintable(empty.name()));
        const QColor marker = colourAt(shot, client(150, 100));
        QVERIFY2(greenish(marker), qPrintable(marker.name()));
        openMenu(0);
        desktop.screenshot(QStringLiteral("12-recent-files"));
        for (int n = 0; n < 6; ++n) // past the five fixed entries
            desktop.keys({QStringLiteral("Down")});
        desktop.keysClosing({QStringLiteral("Return")});
        shot = desktop.screenshotShowing(QStringLiteral("13-reopened"), [&](const QImage &s) {
            return colourAt(s, pixel(2, 2)) == black && colourAt(s, pixel(30, 2)) == black;
        });
        QCOMPARE(colourAt(shot, pixel(2, 2)), black);
        QCOMPARE(colourAt(shot, pixel(30, 2)), black);

        // The file holds what was painted, and nothing else.
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const DocumentRead read = readDocument(file.readAll(), DocumentKind::Vehicle);
        QCOMPARE(read.error, DocumentError::None);
        QCOMPARE(read.document.sizes, (SizeValues{36, 16, 50, 144}));
        PixelGrid expected(144, 50, Transparent);
        const qint32 lit = 0x50000000; // black with the light type
        const QPoint painted[] = {{2, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}, {2, 6},  {3, 6},
                                  {4, 7}, {5, 7}, {6, 7}, {7, 8}, {8, 8}, {9, 9}, {10, 9}, {30, 2}};
        for (const QPoint &p : painted)
            expected[p.x()][p.y()] = lit;
        for (int y = 2; y <= 34; ++y)
            expected[12][y] = lit;
        for (int x = 20; x <= 24; ++x)
            for (int y = 2; y <= 5; ++y)
                expected[x][y] = lit;
        QCOMPARE(read.document.fields[5], expected);
        // revadov1 to revadov5 took nothing, revadov1 not the stroke that crossed it.
        for (int field = 0; field < 5; ++field)
            QCOMPARE(read.document.fields[std::size_t(field)],
                     PixelGrid(read.document.fields[std::size_t(field)].width(),
                               read.document.fields[std::size_t(field)].height(), Transparent));

        // Closing ends the program and remembers the file.
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), MainTitle});
        QVERIFY(desktop.editorEnded(10000));
        QCOMPARE(desktop.exitCode(), 0);
        QSettings store(desktop.settingsFile(), QSettings::IniFormat);
        QCOMPARE(store.value(QStringLiteral("File1")).toString(), saved);
    }

    // A name typed into "Datei öffnen" shows its completion list; once Enter
    // has opened the file, nothing of the dialog stays to take the next keys.
    void aClosedFileDialogLeavesNothingThatTakesInput()
    {
        Desktop desktop(QStringLiteral("file-dialog"));
        const QString tram = QDir(desktop.home()).filePath(QStringLiteral("tram.fz4"));
        Document document{DocumentKind::Vehicle, {36, 16, 50, 144}, QStringLiteral("Tram"), {}};
        for (int field = 1; field <= 6; ++field) {
            const QSize size = fieldSize(field, DocumentKind::Vehicle, document.sizes);
            document.fields.emplace_back(size.width(), size.height(), Transparent);
        }
        QFile file(tram);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(writeDocument(document, QStringLiteral("0.4.0"))) > 0);
        file.close();
        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.keys({QStringLiteral("Return")});
        QVERIFY(!desktop.waitForWindow(MainTitle).isEmpty());
        // Ctrl+O goes to the window that has the keys: the notice until it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.activeWindowName().endsWith(MainTitle), 15000);
        desktop.keys({QStringLiteral("ctrl+o")});
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Datei öffnen")).isEmpty());
        desktop.keys({QStringLiteral("ctrl+a")});
        desktop.type(tram.chopped(5));
        // The main window, the dialog and the completion list.
        QTRY_VERIFY_WITH_TIMEOUT(desktop.editorWindows().size() >= 3, 15000);
        desktop.screenshot(QStringLiteral("01-completion-list"));
        desktop.type(tram.right(5));
        desktop.keys({QStringLiteral("Return")});
        QTRY_VERIFY_WITH_TIMEOUT(desktop.activeWindowName().startsWith(QStringLiteral("tram.fz4")), 15000);
        // Ctrl+Z reaches the window: it takes the opening back.
        desktop.keys({QStringLiteral("ctrl+z")});
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.activeWindowName().startsWith(QStringLiteral("tram.fz4")), 15000);
        desktop.screenshot(QStringLiteral("02-opening-undone"));
        QCOMPARE(desktop.editorWindows().size(), 1);
    }

    void workPaintedBeforeAKillComesBack()
    {
        Desktop desktop(QStringLiteral("recovery"));
        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.keys({QStringLiteral("Return")});
        QString window = desktop.waitForWindow(MainTitle);
        QVERIFY(!window.isEmpty());
        QPoint origin = desktop.clientOrigin(window);
        auto pixel = [&](int i, int j) { return origin + QPoint(4 + 5 * i + 2, 27 + 5 * j + 2); };
        // The right button paints black; a quick double click paints both pixels.
        desktop.click(pixel(3, 3), 3);
        desktop.click(pixel(4, 3), 3);
        desktop.drag(3, {pixel(6, 6), pixel(16, 6)}); // one fast move: still a line
        const QColor black(0, 0, 0);
        auto allBlack = [&](std::initializer_list<QPoint> pixels) {
            return [&, pixels = QList<QPoint>(pixels)](const QImage &s) {
                return std::all_of(pixels.begin(), pixels.end(),
                                   [&](QPoint p) { return colourAt(s, pixel(p.x(), p.y())) == black; });
            };
        };
        QImage shot = desktop.screenshotShowing(QStringLiteral("01-painted"), allBlack({{4, 3}, {11, 6}}));
        QCOMPARE(colourAt(shot, pixel(4, 3)), black);
        QCOMPARE(colourAt(shot, pixel(11, 6)), black);
        // Ctrl+Z takes the line back, Ctrl+Y brings it again.
        desktop.keys({QStringLiteral("ctrl+z")});
        shot = desktop.screenshotShowing(QStringLiteral("02-undone"),
                                         [&](const QImage &s) { return colourAt(s, pixel(11, 6)) != black; });
        QVERIFY(colourAt(shot, pixel(11, 6)) != black);
        desktop.keys({QStringLiteral("ctrl+y")});
        shot = desktop.screenshotShowing(QStringLiteral("03-redone"), allBlack({{11, 6}}));
        QCOMPARE(colourAt(shot, pixel(11, 6)), black);

        // The copy follows a few seconds after the last change.
        QTRY_VERIFY_WITH_TIMEOUT(!desktop.recoveryCopies().isEmpty(), 10000);
        desktop.killEditor();

        desktop.startEditor();
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Benutzungshinweise")).isEmpty());
        desktop.keys({QStringLiteral("Return")});
        QVERIFY(!desktop.waitForWindow(QStringLiteral("Arbeit wiederherstellen")).isEmpty());
        desktop.screenshot(QStringLiteral("04-offered"));
        desktop.keys({QStringLiteral("Return")}); // "Wiederherstellen"
        window = desktop.waitForWindow(MainTitle);
        origin = desktop.clientOrigin(window);
        // Looked at once the restored pixels are drawn, not as soon as the window stands.
        shot = desktop.screenshotShowing(QStringLiteral("05-restored"),
                                         allBlack({{3, 3}, {4, 3}, {6, 6}, {11, 6}, {16, 6}}));
        for (const QPoint &p : {QPoint(3, 3), QPoint(4, 3), QPoint(6, 6), QPoint(11, 6), QPoint(16, 6)})
            QCOMPARE(colourAt(shot, pixel(p.x(), p.y())), black);
        // A normal close keeps the still unsaved work for the next start too.
        desktop.run(QStringLiteral("wmctrl"), {QStringLiteral("-c"), MainTitle});
        QVERIFY(desktop.editorEnded(10000));
        QCOMPARE(desktop.recoveryCopies().size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_RealWindow)
#include "tst_realwindow.moc"
