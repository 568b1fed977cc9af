// The editor's main window: menu bar, status strip, six painting fields, the
// settings tabs, and every handler the user's actions reach. One class across
// files, one concern a file:
//   Form1.cpp            construction, start and close, settings, About, keys
//   Form1_Build.cpp      building the controls and wiring their events
//   Form1_Texts.cpp      language files and the texts they apply
//   Form1_Sizes.cpp      sizes, zoom and new documents
//   Form1_Tools.cpp      tools, colours, pixel types and the scene
//   Form1_Documents.cpp  saving, opening and the recent files
#pragma once

#include "editor/Interaction.h"
#include "editor/Messages.h"

#include "editor/core/DocumentFile.h"
#include "editor/core/LanguageFile.h"
#include "editor/core/RecentFiles.h"
#include "editor/core/SizeRule.h"
#include "paintfield/core/Tool.h"
#include "paintfield/revadov.h"

#include <QMainWindow>

#include <array>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;

namespace Q3V {

class TextBox;

// Thrown by the constructor when the user cancels the welcome notice: the
// program then ends at once with status 0, before any window exists.
struct WelcomeDeclined
{};

class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    // Shows the welcome notice through dialogs first; throws WelcomeDeclined on
    // Cancel. Language files are looked for in languageFolders, in order.
    Form1(Interaction &dialogs, const QStringList &languageFolders, QWidget *parent = nullptr);
    ~Form1() override;

    QString Version;
    std::array<QAction *, core::RecentSlots> Dateien{};

    std::array<QString, 11> LangFarbtyp;
    std::array<QString, 10> LangStatusbar;
    std::array<QString, 18> LangMenübar;
    std::array<QString, 9> LangSonstige;

    // ---- Start, close, About, keys (Form1.cpp) ----------------------------
    void Form1_Load();
    void Form1_FormClosing();
    void Form1_KeyDown(QKeyEvent *e);
    void Form1_KeyUp(QKeyEvent *e);
    void infoToolStripMenuItem_Click();

    // ---- Language files (Form1_Texts.cpp) ---------------------------------
    void SetTexts(const QString &name);
    void toolStripComboBox1_TextChanged();

    // ---- Sizes, zoom, new documents (Form1_Sizes.cpp) ---------------------
    void resizeMFs();
    void Refresh_MF();
    void numericUpDown_ValueChanged();
    void toolStripMenuItem2_Click();
    void toolStripMenuItem3_Click();
    void toolStripMenuItem4_Click();
    void toolStripMenuItem5_Click();
    void toolStripMenuItem6_Click();
    void toolStripMenuItem7_Click();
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
    void nachtToolStripMenuItem_Click();
    void tagToolStripMenuItem_Click();

    // ---- Documents and recent files (Form1_Documents.cpp) -----------------
    void Speichern();
    void Laden_Click();
    void Laden(const QString &FileName);
    void DateiClick1();
    void DateiClick2();
    void DateiClick3();
    void DateiClick4();
    void DateiClick5();

    // ---- Controls (built in Form1_Build.cpp) ------------------------------
    QMenuBar *menuStrip1 = nullptr;
    QMenu *toolStripMenuItem28 = nullptr;
    QMenu *neuToolStripMenuItem = nullptr;
    QAction *fahrzeugToolStripMenuItem = nullptr;
    QAction *landschaftToolStripMenuItem = nullptr;
    QAction *speichernToolStripMenuItem = nullptr;
    QAction *ladenToolStripMenuItem = nullptr;
    QAction *importierenToolStripMenuItem = nullptr;
    QMenu *einstellungenToolStripMenuItem = nullptr;
    QMenu *spracheToolStripMenuItem = nullptr;
    QComboBox *toolStripComboBox1 = nullptr;
    QMenu *werkzeugeToolStripMenuItem = nullptr;
    QAction *farbpipetteToolStripMenuItem1 = nullptr;
    QAction *dampfanimationToolStripMenuItem1 = nullptr;
    QAction *linieToolStripMenuItem1 = nullptr;
    QAction *rechteckToolStripMenuItem1 = nullptr;
    QAction *freiZeichnenToolStripMenuItem = nullptr;
    QAction *füllenToolStripMenuItem = nullptr;
    QAction *selektierenToolStripMenuItem = nullptr;
    QAction *infoToolStripMenuItem = nullptr;

    QStatusBar *statusStrip1 = nullptr;
    QToolButton *toolStripDropDownButton1 = nullptr;
    QToolButton *toolStripSplitButton1 = nullptr;
    QToolButton *toolStripSplitButton2 = nullptr;
    QToolButton *toolStripSplitButton3 = nullptr;
    QFrame *toolStripSeparator3 = nullptr;
    QLabel *toolStripStatusLabel1 = nullptr;
    QAction *toolStripMenuItem7 = nullptr;
    QAction *toolStripMenuItem6 = nullptr;
    QAction *toolStripMenuItem5 = nullptr;
    QAction *toolStripMenuItem4 = nullptr;
    QAction *toolStripMenuItem3 = nullptr;
    QAction *toolStripMenuItem2 = nullptr;
    QAction *farbeWählenToolStripMenuItem = nullptr;
    QComboBox *toolStripComboBox2 = nullptr;
    QAction *toolStripMenuItem1 = nullptr;
    QComboBox *toolStripComboBox3 = nullptr;
    QAction *nachtToolStripMenuItem = nullptr;
    QAction *starkeDämmerungToolStripMenuItem = nullptr;
    QAction *dämmerungToolStripMenuItem = nullptr;
    QAction *tagToolStripMenuItem = nullptr;

    Revadov::revadov *revadov1 = nullptr;
    Revadov::revadov *revadov2 = nullptr;
    Revadov::revadov *revadov3 = nullptr;
    Revadov::revadov *revadov4 = nullptr;
    Revadov::revadov *revadov5 = nullptr;
    Revadov::revadov *revadov6 = nullptr;
    QWidget *panel1 = nullptr;

    QTabWidget *tabControl1 = nullptr;
    QWidget *tabPage1 = nullptr;
    QWidget *tabPage2 = nullptr;
    QSpinBox *numericUpDown1 = nullptr;
    QSpinBox *numericUpDown2 = nullptr;
    QSpinBox *numericUpDown3 = nullptr;
    QSpinBox *numericUpDown4 = nullptr;
    QLabel *label5 = nullptr;
    QLabel *label6 = nullptr;
    QLabel *label7 = nullptr;
    QLabel *label8 = nullptr;
    TextBox *textBox1 = nullptr;

    // The common dialogs' settings; the colour is colorDialog1's current colour.
    QColor colorDialog1 = Qt::black;
    FileDialogSetup openFileDialog1;
    FileDialogSetup saveFileDialog1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Start and close
    void readSettings();
    void writeSettings();
    void tell(const Messages::Message &message);
    std::array<Revadov::revadov *, 6> fields() const;

    // Building
    void InitializeComponent();
    void buildMenuBar();
    void buildStatusStrip();
    void buildFields();
    void buildTabs();
    void wireEvents();

    // Texts
    void applyLanguage(const core::LanguageTexts &texts);
    void setFarbpipetteText(const QString &text);
    QString findLanguageFile(const QString &name) const;

    // Sizes
    core::SizeValues sizeValues() const;
    // Sets all four values with one application of the size rule at the end.
    void setSizeValues(const core::SizeValues &sizes);
    void setSizeRanges(core::DocumentKind kind);
    void startDocument(core::DocumentKind kind);
    void setSizeLabels(const QString &afterMm);
    void setZoomEntry(QAction *entry, qint8 zoom);

    // Tools
    void setTool(Revadov::core::Tool tool, QAction *entry, const QString &name);
    void showToolName(const QString &name);
    void chooseColour(int side, QComboBox *pixelTypeList);
    void pixelTypeChosen(int side, const QString &text);

    // Documents
    core::Document currentDocument() const;
    void openDocument(const QString &FileName);
    void loadDocument(const core::Document &document);
    void enterRecentFile(const QString &name);
    void showRecentFiles();

    Interaction &m_dialogs;
    const QStringList m_languageFolders;
    // The recent files' paths, whole; the Dateien entries only show them.
    core::RecentFiles m_recentFiles;
    bool m_loaded = false;
    bool m_settlingSizes = false;
};

} // namespace Q3V
