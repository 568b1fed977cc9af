// The editor's main window: menu bar, status strip, six painting fields, the
// settings tabs, and every handler the user's actions reach. It shows the
// edited document (core::EditedDocument, which owns the pixels, the history
// and the whole-document flows) and forwards the user's actions to it; the
// drawing state the fields share is reached through DrawingState. One class
// across files, one concern a file:
//   Form1Controls.h      the controls, by the object names they are found by
//   Form1.cpp            construction, start and close, About, keys
//   Form1_Settings.cpp   the settings store: read at start, written as values change
//   Form1_Build.cpp      building the fields and tabs, wiring the events
//   Form1_Actions.cpp    the entries of the action table (ActionTable.cpp): menus, texts, wiring, enabling
//   Form1_StatusStrip.cpp  building the status strip
//   Form1_Texts.cpp      language files and the texts they apply
//   Form1_Sizes.cpp      sizes, zoom and new documents
//   Form1_Tools.cpp      the tool table, colours, pixel types and the scene
//   Form1_Documents.cpp  saving, opening and the recent files
//   Form1_Edit.cpp       undo and redo, what the document tells the fields, recovery
//   Form1_Selection.cpp  the selection's entries and keys (core::SelectionEdits), the clipboard
//   Form1_Sheets.cpp     export as PNG and import from PNG
//   Form1_View.cpp       the layout as the window grows, the zoom at the mouse,
//                        the title, the swatches and the pixel under the pointer
//   Form1_Colours.cpp    the document's colours to take for a side, the sides' values kept
//   Form1_Palette.cpp    the palette's tab and the key that swaps the sides
//   Form1_Preview.cpp    the live preview: shown, hidden, told of every change
#pragma once

#include "editor/Interaction.h"
#include "editor/Places.h"

#include "editor/ActionTable.h"
#include "editor/DrawingState.h"
#include "editor/FittedReadout.h"
#include "editor/Form1Controls.h"
#include "editor/core/EditedDocument.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/Messages.h"
#include "editor/core/Palette.h"
#include "editor/core/RecentFiles.h"
#include "editor/core/SelectionEdits.h"
#include "editor/core/Settings.h"
#include "editor/core/SizeRule.h"
#include "paintfield/core/ToolTable.h"
#include "paintfield/revadov.h"

#include <QMainWindow>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <memory>

class QKeyEvent;
class QMenu;

namespace Q3VTest {
struct WindowProbe;
}

namespace Q3V {

class Recovery;

// The controls are a base of their own, as a form's designer class would be.
class Form1
    : public QMainWindow
    , private Form1Controls
{
    Q_OBJECT

public:
    // Shows the welcome notice through dialogs first; throws WelcomeDeclined on Cancel.
    Form1(Interaction &dialogs, const Places &places, QWidget *parent = nullptr);
    ~Form1() override;

    // What the window shows and edits; tests and scripts may change it as a user's action would.
    const core::EditedDocument &document() const { return m_document; }
    core::EditedDocument &document() { return m_document; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Tests read and drive the window through it as a user's action would.
    friend struct Q3VTest::WindowProbe;

    QString Version;
    std::array<QAction *, core::RecentSlots> Dateien{};

    std::array<QString, 11> LangFarbtyp;
    std::array<QString, 10> LangStatusbar;
    std::array<QString, 18> LangMenübar;
    std::array<QString, 9> LangSonstige;

    // The common dialogs' settings; the colour is colorDialog1's current colour.
    QColor colorDialog1 = Qt::black;
    FileDialogSetup openFileDialog1;
    FileDialogSetup saveFileDialog1;
    FileDialogSetup exportDialog;
    FileDialogSetup importDialog;

    // ---- Start, close, About, keys (Form1.cpp) ----------------------------
    void Form1_Load();
    void Form1_FormClosing();
    // A row's own key or held key; true when the key is taken (onField: a field has the keys).
    bool Form1_KeyDown(const QKeyEvent *e, bool onField);
    void Form1_KeyUp(const QKeyEvent *e);
    bool pointerOver(Over over, bool onField) const;
    void infoToolStripMenuItem_Click();

    // ---- Language files (Form1_Texts.cpp) ---------------------------------
    void SetTexts(const QString &name);
    void toolStripComboBox1_TextChanged();

    // ---- Sizes, zoom, new documents (Form1_Sizes.cpp) ---------------------
    // The size values as the fields' sizes, one step.
    void resizeMFs();
    void Refresh_MF();
    void numericUpDown_ValueChanged();
    void toolStripMenuItem2_Click();
    void toolStripMenuItem3_Click();
    void toolStripMenuItem4_Click();
    void toolStripMenuItem5_Click();
    void toolStripMenuItem6_Click();
    void toolStripMenuItem7_Click();
    // The largest zoom at which every field shows all its pixels.
    void einpassenToolStripMenuItem_Click();
    // The grid between the pixels at the two largest zooms, on or off.
    void rasterToolStripMenuItem_Click();
    // The live preview beside the window, shown or hidden (Form1_Preview.cpp).
    void vorschauToolStripMenuItem_Click();
    void fahrzeugToolStripMenuItem_Click();
    void landschaftToolStripMenuItem_Click();

    // ---- Tools, colours, scene (Form1_Tools.cpp) --------------------------
    void toolStripSplitButton1_ButtonClick();
    void toolStripSplitButton2_ButtonClick();
    void toolStripComboBox2_TextChanged();
    void toolStripComboBox3_TextChanged();
    void freiZeichnenToolStripMenuItem_Click();
    void rechteckToolStripMenuItem1_Click();
    void linieToolStripMenuItem1_Click();
    void farbpipetteToolStripMenuItem1_Click();
    void füllenToolStripMenuItem_Click();
    void selektierenToolStripMenuItem_Click();
    void nachtToolStripMenuItem_Click();
    void starkeDämmerungToolStripMenuItem_Click();
    void dämmerungToolStripMenuItem_Click();
    void tagToolStripMenuItem_Click();
    // The types view (Form1_Palette.cpp).
    void typenToolStripMenuItem_Click();

    // ---- Documents and recent files (Form1_Documents.cpp) -----------------
    void Speichern();
    // Writes the document straight to its own file.
    void überschreibenToolStripMenuItem_Click();
    void Laden_Click();
    void Laden(const QString &FileName);
    void DateiClick1();
    void DateiClick2();
    void DateiClick3();
    void DateiClick4();
    void DateiClick5();

    // ---- Sheets (Form1_Sheets.cpp) -----------------------------------------
    void exportierenToolStripMenuItem_Click();
    void importierenToolStripMenuItem_Click();

    // ---- Edit (Form1_Edit.cpp) --------------------------------------------
    void rückgängigToolStripMenuItem_Click();
    void wiederholenToolStripMenuItem_Click();

    // ---- The selection and the clipboard (Form1_Selection.cpp) -------------
    void ausschneidenToolStripMenuItem_Click();
    void kopierenToolStripMenuItem_Click();
    void einfügenToolStripMenuItem_Click();
    // Where the pixels were copied from when the field is large enough, else at its top-left.
    void anOrtUndStelleEinfügenToolStripMenuItem_Click();
    void löschenToolStripMenuItem_Click();
    void allesAuswählenToolStripMenuItem_Click();
    void horizontalSpiegelnToolStripMenuItem_Click();
    void vertikalSpiegelnToolStripMenuItem_Click();

    // Start and close
    // The texts of the language stored in the settings, quietly: German where it cannot be read.
    core::LanguageTexts storedLanguage();
    // Qt's own texts and the forms of dates follow the language file applied.
    void followLanguage(const QString &languageFile);
    void readSettings();
    void writeSettings();
    // What the window holds for a key now; a changed one is written once changes rest (Form1_Settings.cpp).
    QVariant settingValue(core::Setting key) const;
    void settingChanged(core::Setting key);
    void geometryChanged();
    void restoreStoredGeometry(const QByteArray &stored);
    void tell(const Messages::Message &message);
    std::array<Revadov::revadov *, 6> fields() const;
    Revadov::revadov *field(int number) const;

    // Building
    void InitializeComponent();
    void buildMenuBar();
    void buildStatusStrip();
    void buildFields();
    void buildTabs();
    void wireEvents();
    void wireDocument();

    // Texts
    // A text after line 49 in the language applied, or the built-in German one.
    QString text(core::Text line) const;
    void applyLanguage(const core::LanguageTexts &texts);
    void retitleDialogs(const QString &previousUntitled);
    // The undo and redo entries, naming the step each would take.
    void setStepEntryTexts();
    QString findLanguageFile(const QString &name) const;

    // Sizes
    core::SizeValues sizeValues() const;
    // The size fields show sizes, without resizing anything.
    void showSizeValues(const core::SizeValues &sizes);
    void setSizeRanges(core::DocumentKind kind);
    // The kind, the fields it shows and the ranges of its sizes.
    void setDocumentKind(core::DocumentKind kind);
    void setSizeLabels(const QString &afterMm);
    // The fields in use with their numbers, in the order the size rule resizes them.
    std::vector<std::pair<Revadov::revadov *, int>> fieldsInUse() const;
    QAction *zoomEntry(int zoom) const;
    void zoomInByKey();
    void zoomOutByKey();

    // View
    void layoutWindow();
    // The new zoom keeps the graphic point under at on field number, the
    // centre on every other field.
    void zoomTo(int zoom, int number, QPointF at);
    void zoomAt(int number, int steps, QPointF at);
    // A level up or down at the field under the pointer, or the field last used.
    void zoomByKey(int steps);
    void updateTitle();
    void showSwatch(int side);
    void showPointer(int number, int column, int row);

    // Tools
    // The tool the fields use and the display shows; setTool checks its menu entry too.
    void useTool(Revadov::core::Tool tool);
    void setTool(Revadov::core::Tool tool);
    void setScene(Revadov::core::TimeOfDay time);
    // The tool checked in the menu, and the name the tool display gives a tool.
    Revadov::core::Tool checkedTool() const;
    void showToolName(qint8 tool);
    // Back to the checked tool after a key held for another.
    void endHeldTool();
    void chooseColour(int side);
    void pixelTypeChosen(int side, const QString &text);
    // The side's list shows the type its button paints with, its button a swatch of it.
    void showSideValue(int side);

    // The document's colours (Form1_Colours.cpp)
    void buildDocumentColours();
    void showDocumentColours();
    QStringList documentColourTips(const std::vector<qint32> &values) const;
    void setDocumentColourTexts();
    // The list's name of a value's type, or its code ("0x70") for an unlisted one.
    QString typeName(qint32 value) const;
    // The palette (Form1_Palette.cpp): built on a tab of its own, its texts,
    // the document's colours on it while it is shown, X swapping the sides.
    void buildPalette();
    void buildPreview();
    void setPaletteTexts();
    void showPaletteColours();
    // What the palette needs to stand beside the fields: a tab page's height.
    QSize paletteRoom() const;
    // Beside the fields at place, or on its tab where the window has no room for it.
    void placePalette(const std::optional<QRect> &place);
    // The legend of the types the document uses, on its tab while the types view is shown:
    // counted anew, following a gesture's writes, and shown.
    void showTypeLegend();
    void followTypeLegend(std::span<const Revadov::core::CellChange> writes);
    void showTypeCounts();
    void swapSides();
    // The pointer is over a field or the palette, where X swaps the sides.
    bool pointerOverDrawing() const;
    // The sides' values as the settings keep them; a stored value no button could have is passed over.
    void readSideValues();
    QString sideSetting(int side) const;

    // Documents
    void saveTo(const QString &fileName);
    // The plain save names the file and takes Ctrl+S when there is one.
    void updateSaveEntries();
    // Opens a document file as "Öffnen" does; false, and told why, when it did not open.
    bool openDocument(const QString &FileName);
    // A file whose name Qt cannot write again, through a path that stands for it.
    void openWithoutName(const QString &path, const QString &name);
    void tellOpenFailure(const core::OpenFailure &failure, const QString &FileName);
    void enterRecentFile(const QString &name);
    // A file chosen in a dialog, which keeps the name; the folder is the one the dialogs open in next.
    std::optional<QString> chooseToOpen(FileDialogSetup &setup);
    // The sheet "Exportieren…" offers for the document: its file's name as a PNG.
    QString sheetOfDocument() const;
    std::optional<QString> chooseToSave(FileDialogSetup &setup);
    void showRecentFiles();

    // Edit
    void newDocument(core::DocumentKind kind);
    void offerRecovery();
    // The status strip and a message say when no copy keeps the unsaved work.
    void tellCopyFailure();
    // Closing asks to save only while no copy keeps the unsaved work; false: the window stays.
    bool mayClose();
    // What the document tells the fields and controls to show.
    void documentChanged();
    void showDocument();
    // Ends every gesture and sets floating pixels down: before anything acts on the document as a whole.
    void finishGestures();

    // The selection
    void pasteAnswered(quint64 question, const ClipboardContent &content); // a late one passed over
    // The field an action without a selection acts on: under the pointer, or the one last used.
    int targetField() const;
    void wireSelection();
    // The selection's pixels on the clipboard, exactly and as an image.
    void putOnClipboard(const std::optional<core::PixelGrid> &pixels, std::optional<QPoint> origin);
    // Where the paste asked for puts its pixels: as the menu's "Einfügen", in place, or at the pointer.
    enum class PasteAt { View, Origin, Pointer };
    // The field and the pixel under the pointer when a paste was asked for.
    struct PasteAsked
    {
        PasteAt where = PasteAt::View;
        int field = 6;
        QPoint cell;
    };
    // The pasted pixels float on the field the paste was asked for, the selection tool chosen.
    void pasteOnto(core::PixelGrid pixels, std::optional<QPoint> origin);
    void askToPaste(PasteAt where);
    // Ctrl+V over a field's pixels: the pasted pixels' top-left at the pixel under the pointer.
    void pasteAtPointer();
    // Where the selection's block begins on its field, for a paste in place.
    std::optional<QPoint> selectionOrigin() const;
    // Enter sets floating pixels down; Escape also drops the selection.
    void setDownSelection();
    void dropSelection();

    // The entries of the action table (Form1_Actions.cpp)
    friend const std::vector<ActionRow> &actionTable();
    void buildActions();
    void wireActions();
    // What the row does; a move row's move `times` as far.
    void run(const ActionRow &row, int times = 1);
    // Every entry's text in the language applied; the bar's with their Alt letters.
    void setActionTexts();
    bool holds(When rule) const;
    // The entries usable while the rule holds: told when what it asks changes.
    void showEnabled(When rule);
    QAction *entry(void (Form1::*handler)()) const;
    static const ActionRow &rowOf(void (Form1::*handler)());
    QAction *entry(Group group, int value) const;
    void check(Group group, int value);
    int checkedValue(Group group, int fallback) const;
    QMenu *menu(Menu which) const;
    static const ActionRow *toolRow(qint8 tool);

    Interaction &m_dialogs;
    const Places m_places;
    core::Settings m_settings;
    core::EditedDocument m_document;
    core::SelectionEdits m_selection{m_document}; // the one selection of the window
    DrawingState m_drawing;
    // The recent files' paths, whole; the Dateien entries only show them.
    core::RecentFiles m_recentFiles;
    bool m_loaded = false;
    bool m_readingSettings = false;
    bool m_settlingSizes = false;
    bool m_toolHeld = false; // a row's held key chose the tool in use
    int m_lastField = 6; // the field last worked on
    // Runs out when the document's changes rest: the palette and the types legend then count once.
    QTimer *m_countsDue = nullptr;
    std::shared_ptr<ClipboardReader> m_clipboard;
    quint64 m_pasteQuestions = 0, m_pasteAwaited = 0; // pastes asked so far; the one awaited, or 0
    PasteAsked m_pasteAsked; // the awaited paste's
    int m_hoveredField = 0; // the field and grid pixel under the pointer, 0 for none
    QPoint m_hoveredCell;
    FittedReadout m_readout; // the pixel readout's text, cut to its width
    std::optional<core::TypeTally> m_typeTally; // while the types view is shown
    // The language applied, every line after 49 complete with the German ones.
    core::LanguageTexts m_texts;
    QTranslator m_qtTexts;
    QLocale m_locale = core::localeFor(QStringLiteral("Deutsch.Q3V_Lang"));
    QString m_lastFolder; // where the file dialogs open
    ExportChoice m_exportChoice;
    std::vector<QAction *> m_entries; // one a row of the action table
    std::array<QMenu *, MenuCount> m_menus{};
};

} // namespace Q3V
