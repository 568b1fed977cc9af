// Export as PNG and import from PNG through the window's menu entries.
#include "editor/tests/EditorFixture.h"

#include "editor/core/DocumentSheet.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Q3VTest;
using Q3V::Form1;
using Revadov::revadov;
using namespace Revadov::core;
using Revadov::core::Day;
using Revadov::core::Night;

namespace {

// Every listed type, the two special values and an unlisted one, over the vehicle's fields.
void paintEveryType(Form1 &w)
{
    // The last value is 0x80FFFFFF read as a signed number. It is spelled in decimal because the
    // hexadecimal literal is unsigned, and an initialiser in braces refuses to narrow it to
    // qint32.
    const qint32 values[] = {Transparent, HalfTransparent, 0x00123456, 0x50112233, 0x51445566, 0x60778899, 0x61AABBCC,
                             0x62DDEEFF,  0x64010203,      0x65040506, 0x66070809, 0x70101010, -2130706433};
    // The counter runs on from field to field instead of starting afresh. A field of 16 × 72 has
    // 1152 cells, which is 88 rounds of the 13 values plus 8, so the field after it starts eight
    // values further on and a mix-up of two fields would show.
    int n = 0;
    for (int number : w.document().fieldsInUse()) {
        // The grid serves for its size alone. The cells are gathered first, column by column, and
        // handed to put() in one call per field, so nothing is painted while the loops still read
        // the grid.
        const PixelGrid &grid = w.document().field(number);
        std::vector<Cell> cells;
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                cells.push_back({x, y, values[std::size_t(n++ % std::size(values))]});
        put(w, number, cells);
    }
}

} // namespace

// The tests drive the window as a user would: each sets up its own Workplace for the files and an
// Editor, queues the answers its dialogs will give, triggers the menu entries and then looks at
// the PNG files, the grids and the dialogs recorded. Answers are used in the order queued, one for
// each dialog of that kind, so a list of two serves two exports. An answer set too early would go
// to an earlier dialog, which is why the lists are filled after start().
class tst_Form1Sheets : public QObject
{
    Q_OBJECT

private slots:
    // The dialog offers the scene shown; the sheet shows the time chosen there.
    void exportWritesTheTimeOfDayChosenAtItsScaleAndTheTypeMap()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // One cell is enough to tell the times of day apart: 0x51102030 is type 0x51 with the
        // colour 16, 32, 48, which the day export below shows unchanged and the night export
        // replaces.
        put(w, 6, {{1, 1, 0x51102030}});
        // Counted after put(), so that the painting above is not taken for a step made by the
        // export.
        const int stepsBefore = w.document().history().size();
        ui(w).nachtToolStripMenuItem->trigger();
        editor.dialogs.exports = {Q3V::ExportChoice{2, true, Night}, Q3V::ExportChoice{1, false, Day}};
        // The names carry no suffix. The export adds it, giving Tram.png for the sheet and
        // Tram.types.png for the map.
        editor.dialogs.files = {place.work(QStringLiteral("Tram")), place.work(QStringLiteral("Tag"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.exportPresets.back().timeOfDay, Night);
        const QImage sheet(place.work(QStringLiteral("Tram.png")));
        QVERIFY(!sheet.isNull());
        // At scale 2 the cell (1, 1) covers the pixels 2 to 3 in both directions. Checking two
        // opposite corners of that block shows that the cell was enlarged and not just moved.
        for (const QPoint p : {QPoint(2, 2), QPoint(3, 3)})
            QCOMPARE(sheet.pixelColor(p), QColor(252, 48, 20)); // the lamp at night, 2 × 2
        QCOMPARE(sheet.pixelColor(0, 0).alpha(), 0); // transparent
        const QImage types(place.work(QStringLiteral("Tram.types.png")));
        // The map is enlarged with its sheet, so one position means the same cell in both files.
        QCOMPARE(types.size(), sheet.size());
        QCOMPARE(types.pixelColor(2, 2), QColor(252, 48, 20)); // the lamp's code
        QCOMPARE(types.pixelColor(0, 0), QColor(25, 130, 25)); // transparent's code
        QCOMPARE(w.document().history().size(), stepsBefore); // exporting changes nothing

        ui(w).exportierenToolStripMenuItem->trigger(); // the night still shown, the day chosen
        QCOMPARE(editor.dialogs.exportPresets.back().timeOfDay, Night);
        QCOMPARE(QImage(place.work(QStringLiteral("Tag.png"))).pixelColor(1, 1), QColor(16, 32, 48));
        // The second choice has its type map switched off, so a sheet must stand alone under the
        // new name.
        QVERIFY(!QFileInfo::exists(place.work(QStringLiteral("Tag.types.png"))));
    }

    // The file dialog asks about the sheet alone: a type map beside it is
    // named before it is replaced, and Cancel writes neither.
    void anExistingTypeMapIsAskedAboutByName()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Three plain bytes that are no image: if they are still there the map was left alone, and
        // if the file loads as an image it was replaced.
        place.writeFile(QStringLiteral("Tram.types.png"), "alt");
        const QString map = place.work(QStringLiteral("Tram.types.png"));
        editor.dialogs.exports = {Q3V::ExportChoice{1, true, Day}, Q3V::ExportChoice{1, true, Day}};
        editor.dialogs.files = {place.work(QStringLiteral("Tram")), place.work(QStringLiteral("Tram"))};
        // Cancel first, then OK. The list is set after start() because the welcome notice is an
        // OK/Cancel question too and would use up the first answer.
        editor.dialogs.okCancel = {false, true};
        ui(w).exportierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Typkarte ersetzen?"));
        QVERIFY(editor.dialogs.shown.back().text.contains(QStringLiteral("„") + Q3V::core::shownPath(map)
                                                          + QStringLiteral("“")));
        QCOMPARE(place.readFile(map), QByteArray("alt"));
        // The sheet is missing as well, so the question has to come before either file is written.
        // Asking between the two would leave a new sheet beside the old map.
        QVERIFY(!QFileInfo::exists(place.work(QStringLiteral("Tram.png"))));
        ui(w).exportierenToolStripMenuItem->trigger();
        QVERIFY(!QImage(map).isNull());
        QVERIFY(!QImage(place.work(QStringLiteral("Tram.png"))).isNull());
    }

    // Without its type map a sheet's import would lose no types now, but a
    // sheet taken elsewhere would: the map is written unless declined, and
    // a decline holds until changed, across starts.
    void theTypeMapIsWrittenByDefaultAndTheChoiceRemembered()
    {
        // The Workplace stands outside the inner block, so the settings outlive the first editor
        // and the second one finds them.
        Workplace place;
        {
            Editor editor;
            Form1 &w = editor.start();
            editor.dialogs.exports = {Q3V::ExportChoice{3, false, Day}};
            editor.dialogs.files = {place.work(QStringLiteral("a.png")), place.work(QStringLiteral("b.png"))};
            ui(w).exportierenToolStripMenuItem->trigger();
            // What is recorded is the preset the dialog was offered, not the answer given. The
            // first preset therefore still shows the default although that very answer declines
            // the map; the decline is seen in the next one.
            QVERIFY(editor.dialogs.exportPresets.back().typeMap);
            ui(w).exportierenToolStripMenuItem->trigger();
            QVERIFY(!editor.dialogs.exportPresets.back().typeMap);
            QCOMPARE(editor.dialogs.exportPresets.back().scale, 3);
            // The first editor is closed and gone before the next one starts, so the choice can
            // reach the second only through what was stored.
            editor.close();
        }
        Editor again;
        Form1 &w = again.start();
        again.dialogs.files = {place.work(QStringLiteral("c.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        QVERIFY(!again.dialogs.exportPresets.back().typeMap);
    }

    void aStoredTypeMapChoiceOfNoMeaningIsIgnored()
    {
        Workplace place;
        // Stored before the editor starts, so that it is there when the choice is read. The word
        // is neither a yes nor a no, and the preset must fall back to writing the map.
        place.store()->setValue(QStringLiteral("ExportTypeMap"), QStringLiteral("vielleicht"));
        Editor editor;
        Form1 &w = editor.start();
        ui(w).exportierenToolStripMenuItem->trigger();
        QVERIFY(editor.dialogs.exportPresets.back().typeMap);
    }

    // The column "blocked" names the file the message must mention, "reason" is how the message
    // must end, and "sheetWritten" says whether Tram.png stands afterwards.
    void aFailedExportSaysWhatAndWhy_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("blocked");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("sheetWritten");
        QTest::newRow("no such folder") << QStringLiteral("fehlt/Tram.png") << QStringLiteral("fehlt/Tram.png")
                                        << QStringLiteral("Der Ordner existiert nicht.") << false;
        // A folder where the type map would go: the sheet stands, the map is told.
        QTest::newRow("type map blocked") << QStringLiteral("Tram.png") << QStringLiteral("Tram.types.png")
                                          << QStringLiteral("Unter diesem Namen gibt es bereits einen Ordner.") << true;
    }
    void aFailedExportSaysWhatAndWhy()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, blocked);
        QFETCH(QString, reason);
        QFETCH(bool, sheetWritten);
        Workplace place;
        // A folder with the type map's name is made for both rows. It gets in the way only in the
        // second; the first fails earlier, because its target folder "fehlt" does not exist.
        QVERIFY(QDir(place.workDir()).mkpath(QStringLiteral("Tram.types.png")));
        Editor editor;
        Form1 &w = editor.start();
        editor.dialogs.exports = {Q3V::ExportChoice{1, true}};
        editor.dialogs.files = {place.work(chosen)};
        ui(w).exportierenToolStripMenuItem->trigger();
        const ScriptedInteraction::Shown &told = editor.dialogs.shown.back();
        QCOMPARE(told.caption, QStringLiteral("Fehler beim Exportieren"));
        // Only the file name is looked for, not the whole path, and the reason must close the
        // message. On failure the full text is printed.
        QVERIFY2(told.text.contains(QFileInfo(blocked).fileName()) && told.text.endsWith(reason),
                 qPrintable(told.text));
        // isFile() is asked instead of exists(), so a folder of that name would not pass for a
        // written sheet.
        QCOMPARE(QFileInfo(place.work(QStringLiteral("Tram.png"))).isFile(), sheetWritten);
    }

    void exportThenImportGivesBackEveryValue_data()
    {
        QTest::addColumn<bool>("vehicle");
        QTest::newRow("vehicle") << true;
        QTest::newRow("landscape") << false;
    }
    void exportThenImportGivesBackEveryValue()
    {
        QFETCH(bool, vehicle);
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // The switch to the landscape comes before the painting, because paintEveryType() fills
        // whatever fields are in use at that moment.
        if (!vehicle)
            ui(w).landschaftToolStripMenuItem->trigger();
        paintEveryType(w);
        const std::vector<PixelGrid> before = gridsOf(w);
        // At scale 3 each cell becomes a block of 3 × 3 pixels, so the import also has to find its
        // way back to single cells.
        editor.dialogs.exports = {Q3V::ExportChoice{3, true}};
        editor.dialogs.files = {place.work(QStringLiteral("Blatt.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        // Spoils one cell between export and import. White of type 0x00 is none of the values
        // painted, so an import that did nothing would fail the comparison below.
        put(w, 1, {{0, 0, 0x00FFFFFF}});
        editor.dialogs.files = {place.work(QStringLiteral("Blatt.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.count(QStringLiteral("Import nicht möglich")), 0);
        // The first grid of gridsOf() belongs to field 1, which is compared for both rows. The
        // full list is compared for the vehicle alone.
        QCOMPARE(ui(w).revadov1->grid(), before[0]);
        if (vehicle)
            QCOMPARE(gridsOf(w), before);
    }

    // "Importieren" offers the sheet an export of the document writes, once
    // there is one; a type map chosen in its place is named for what it is.
    void theImportOffersTheDocumentsSheetAndNamesATypeMap()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        // Saving gives the document a name. The sheet offered later takes its base from it:
        // Tram.fz4 leads to Tram.png.
        editor.dialogs.files = {place.work(QStringLiteral("Tram.fz4"))};
        ui(w).speichernToolStripMenuItem->trigger();
        ui(w).importierenToolStripMenuItem->trigger(); // no sheet yet: the folder, no name
        QCOMPARE(editor.dialogs.fileSetups.back().fileName, place.workDir() + u'/');
        editor.dialogs.exports = {Q3V::ExportChoice{1, true, Day}};
        editor.dialogs.files = {place.work(QStringLiteral("Tram.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        // The one file queued went to the export. Here only the name put before the user matters,
        // not what is chosen.
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.fileSetups.back().fileName, place.work(QStringLiteral("Tram.png")));

        const std::vector<PixelGrid> before = gridsOf(w);
        editor.dialogs.files = {place.work(QStringLiteral("Tram.types.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Import nicht möglich"));
        // The refusal must say that the file is a type map and also name the sheet that belongs to
        // it, so the user knows what to pick instead.
        QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral("Typkarte"))
                     && editor.dialogs.shown.back().text.contains(QStringLiteral("„Tram.png“")),
                 qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(gridsOf(w), before);
    }

    // A sheet exported without its type map and imported back keeps every
    // lamp and window of the open document, and says where the types came from.
    void withoutTypeMapTheOpenDocumentKeepsItsTypes()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        paintEveryType(w);
        const std::vector<PixelGrid> before = gridsOf(w);
        editor.dialogs.exports = {Q3V::ExportChoice{2, false, Day}};
        // The same name twice: the first is for the export, the second for the import.
        editor.dialogs.files = {place.work(QStringLiteral("Blatt.png")), place.work(QStringLiteral("Blatt.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        QVERIFY(!QFileInfo::exists(place.work(QStringLiteral("Blatt.types.png"))));
        ui(w).importierenToolStripMenuItem->trigger();
        // Nothing was painted in between, so every cell's colour still matches the document and
        // its type can be taken over from there.
        QCOMPARE(gridsOf(w), before);
        // The whole text is compared, so a further sentence about new pixels would fail. None may
        // be counted here.
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Ohne Typkarte: Typen aus dem offenen Dokument übernommen."));
    }

    // Exported with its type map, a window painted Normal, exported without
    // the map: the export says the old map stands and will be left out, and
    // the import leaves it out, keeps the open document's Normal and says so.
    void aStaleTypeMapIsToldAndLeftOut()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        put(w, 6, {{0, 0, 0x60102030}, {1, 0, 0x60102030}});
        const QString sheet = place.work(QStringLiteral("Tram.png"));
        const QString map = place.work(QStringLiteral("Tram.types.png"));
        editor.dialogs.exports = {Q3V::ExportChoice{1, true, Day}, Q3V::ExportChoice{1, false, Day}};
        // Three dialogs follow: two exports to the same sheet and then its import.
        editor.dialogs.files = {sheet, sheet, sheet};
        ui(w).exportierenToolStripMenuItem->trigger();
        // Counts the plain notices shown so far. A count before and after the second export shows
        // that it gives exactly one, which looking at the last dialog alone would not.
        const auto told = [&] {
            return std::count_if(editor.dialogs.shown.begin(), editor.dialogs.shown.end(),
                                 [](const auto &shown) { return shown.kind == u"tell"; });
        };
        const auto toldBefore = told();
        // Only the type byte changes, from 0x60 to 0x00, and the colour stays 102030. A map
        // wrongly applied on import would bring 0x60 back.
        put(w, 6, {{0, 0, 0x00102030}, {1, 0, 0x00102030}});
        const std::vector<PixelGrid> painted = gridsOf(w);
        ui(w).exportierenToolStripMenuItem->trigger();
        QCOMPARE(told(), toldBefore + 1);
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Ältere Typkarte"));
        QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral("„") + map + QStringLiteral("“"))
                     && editor.dialogs.shown.back().text.contains(QStringLiteral("ausgelassen")),
                 qPrintable(editor.dialogs.shown.back().text));

        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(gridsOf(w), painted); // the windows did not come back
        const QString done = editor.dialogs.shown.back().text;
        // Two messages share one notice: first that the map does not belong to this sheet, then
        // where the types came from instead. Checking the start and the end fixes their order.
        QVERIFY2(done.startsWith(QStringLiteral("Die Typkarte „") + map + QStringLiteral("“ gehört nicht"))
                     && done.endsWith(QStringLiteral("Ohne Typkarte: Typen aus dem offenen Dokument übernommen.")),
                 qPrintable(done));
    }

    // A type map of an older version, without a mark, is taken only when it
    // is not older than its sheet; the export of this one takes its own.
    void anUnmarkedTypeMapOlderThanItsSheetIsLeftOut()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        put(w, 6, {{0, 0, 0x60102030}});
        const QString sheet = place.work(QStringLiteral("Alt.png"));
        const QString map = place.work(QStringLiteral("Alt.types.png"));
        // Both files are rendered and saved directly, past the window's export entry, to stand for
        // files that carry no mark. With no mark to compare, only their file times can decide.
        QVERIFY(Q3V::core::renderSheet(w.document().document(), Day).save(sheet));
        QVERIFY(Q3V::core::renderTypeMap(w.document().document()).save(map));
        QFile file(map);
        // setFileTime() needs an open file. ReadWrite keeps the contents, where WriteOnly would
        // empty the map.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The two files are saved moments apart, so the map is set back a full minute to make it
        // clearly the older one.
        QVERIFY(file.setFileTime(QFileInfo(sheet).lastModified().addSecs(-60), QFileDevice::FileModificationTime));
        file.close();
        // The document and the map now disagree about this cell: taking the map would give
        // 0x60102030, leaving it out gives 0x00102030.
        put(w, 6, {{0, 0, 0x00102030}});
        editor.dialogs.files = {sheet};
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->pixel(0, 0), 0x00102030);
        QVERIFY2(editor.dialogs.shown.back().text.contains(QStringLiteral("ist älter als dieser Bildbogen")),
                 qPrintable(editor.dialogs.shown.back().text));
    }

    // Painted in another program where the type map still says transparent:
    // taken as Normal, and counted.
    void newPixelsOverTheTypeMapAreNormalAndCounted()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        put(w, 6, {{0, 0, 0x51102030}});
        editor.dialogs.exports = {Q3V::ExportChoice{1, true, Day}};
        editor.dialogs.files = {place.work(QStringLiteral("Tram.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        // A loaded PNG may come in a format with a colour table, in which setPixelColor() cannot
        // set a free colour. ARGB32 takes any colour with its alpha.
        QImage sheet = QImage(place.work(QStringLiteral("Tram.png"))).convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 12; ++x)
            sheet.setPixelColor(x, 3, QColor(10, 20, 30));
        QVERIFY(sheet.save(place.work(QStringLiteral("Tram.png"))));
        editor.dialogs.files = {place.work(QStringLiteral("Tram.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        // The cell not painted over keeps type 0x51, so the map was in use and only the new cells
        // fell back to Normal.
        QCOMPARE(ui(w).revadov6->pixel(0, 0), 0x51102030);
        QCOMPARE(ui(w).revadov6->pixel(11, 3), 0x000A141E);
        QCOMPARE(editor.dialogs.shown.back().text, QStringLiteral("12 neue Bildpunkte haben den Typ Normal erhalten."));
    }

    void anImportEditedElsewhereIsOneStep()
    {
        Workplace place;
        Editor editor;
        Form1 &w = editor.start();
        editor.dialogs.exports = {Q3V::ExportChoice{1, false}};
        editor.dialogs.files = {place.work(QStringLiteral("Tram.png"))};
        ui(w).exportierenToolStripMenuItem->trigger();
        // Another program paints one pixel of revadov6 (at the sheet's top left).
        QImage sheet(place.work(QStringLiteral("Tram.png")));
        sheet = sheet.convertToFormat(QImage::Format_ARGB32);
        // One pixel is one cell at scale 1. The colour 10, 200, 30 is 0x0AC81E, and the new cell
        // gets the type byte 0x00. Its neighbour (5, 7) must stay transparent.
        sheet.setPixelColor(5, 6, QColor(10, 200, 30));
        QVERIFY(sheet.save(place.work(QStringLiteral("Tram.png"))));
        editor.dialogs.files = {place.work(QStringLiteral("Tram.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->pixel(5, 6), 0x000AC81E);
        QCOMPARE(ui(w).revadov6->pixel(5, 7), Transparent);
        QVERIFY(w.document().isModified());
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Bildbogen importiert"));
        // Two sentences in one text: the source of the types, then the count, here in the singular
        // form that twelve pixels do not use.
        QCOMPARE(editor.dialogs.shown.back().text,
                 QStringLiteral("Ohne Typkarte: Typen aus dem offenen Dokument übernommen. "
                                "1 neuer Bildpunkt hat den Typ Normal erhalten."));
        ui(w).rückgängigToolStripMenuItem->trigger();
        QCOMPARE(ui(w).revadov6->pixel(5, 6), Transparent);
        // The import was the first change to this document. If a single undo empties the history,
        // the import made one step and not one for each field.
        QVERIFY(!ui(w).rückgängigToolStripMenuItem->isEnabled());
    }

    void refusedImportsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        // A valid PNG whose size does not fit the document. The message has to name the size
        // found.
        QImage small(20, 20, QImage::Format_ARGB32);
        small.fill(Qt::red);
        QByteArray png;
        // The buffer writes the PNG into the byte array, so the same bytes can serve whole in one
        // row and cut to half in another.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "png");
        QTest::newRow("another size") << png << QStringLiteral("20 × 20");
        QTest::newRow("no PNG") << QByteArray("GIF89a not at all") << QStringLiteral("PNG");
        QTest::newRow("cut short") << png.left(png.size() / 2) << QStringLiteral("unvollständig");
    }
    void refusedImportsChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        Workplace place;
        place.writeFile(QStringLiteral("fremd.png"), bytes);
        Editor editor;
        Form1 &w = editor.start();
        paintEveryType(w);
        const std::vector<PixelGrid> before = gridsOf(w);
        // The painting has already filled the history, so the number is noted here and must be the
        // same after the refusal.
        const int stepsBefore = w.document().history().size();
        editor.dialogs.files = {place.work(QStringLiteral("fremd.png"))};
        ui(w).importierenToolStripMenuItem->trigger();
        QCOMPARE(editor.dialogs.shown.back().caption, QStringLiteral("Import nicht möglich"));
        QVERIFY2(editor.dialogs.shown.back().text.contains(says), qPrintable(editor.dialogs.shown.back().text));
        QCOMPARE(gridsOf(w), before);
        QCOMPARE(w.document().history().size(), stepsBefore);
    }
};

// QTEST_MAIN supplies main() and runs the private slots, with each "_data" slot feeding the test
// of the same name. The moc file is included after it because a class with Q_OBJECT is defined in
// this .cpp and not in a header.
QTEST_MAIN(tst_Form1Sheets)
#include "tst_form1_sheets.moc"
