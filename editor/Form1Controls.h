// The controls of the editor's main window, each under the object name it is
// found by: built in Form1_Build.cpp (the menus in Form1_Actions.cpp, the
// status strip in Form1_StatusStrip.cpp) and owned through their Qt parents.
#pragma once

class QComboBox;
class QFrame;
class QLabel;
class QMenuBar;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolButton;
class QWidget;

namespace Revadov {
class revadov;
}

namespace Q3V {

class ColourStrip;
class PalettePanel;
class PreviewPanel;
class TextBox;
class TypeLegend;

struct Form1Controls
{
    QMenuBar *menuStrip1 = nullptr;
    QComboBox *toolStripComboBox1 = nullptr;

    QStatusBar *statusStrip1 = nullptr;
    QToolButton *toolStripDropDownButton1 = nullptr;
    QToolButton *toolStripSplitButton1 = nullptr;
    QToolButton *toolStripSplitButton2 = nullptr;
    QToolButton *toolStripSplitButton3 = nullptr;
    QFrame *toolStripSeparator3 = nullptr;
    QLabel *toolStripStatusLabel1 = nullptr;

    QComboBox *toolStripComboBox2 = nullptr;
    QComboBox *toolStripComboBox3 = nullptr;
    QToolButton *farbenToolStripDropDownButton = nullptr; // the document's colours
    ColourStrip *farbenStrip = nullptr;
    QWidget *tabPage3 = nullptr; // the palette's tab
    PalettePanel *palettePanel = nullptr;
    PreviewPanel *vorschau = nullptr; // the live preview
    QWidget *tabPage4 = nullptr; // the types view's legend
    TypeLegend *typeLegend = nullptr;
    QLabel *farbenHinweis = nullptr;

    Revadov::revadov *revadov1 = nullptr;
    Revadov::revadov *revadov2 = nullptr;
    Revadov::revadov *revadov3 = nullptr;
    Revadov::revadov *revadov4 = nullptr;
    Revadov::revadov *revadov5 = nullptr;
    Revadov::revadov *revadov6 = nullptr;
    QWidget *panel1 = nullptr;

    QTabWidget *tabControl1 = nullptr;
    QWidget *tabRowCorner = nullptr; // right of the tabs
    QLabel *pixelUnderPointer = nullptr;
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
};

} // namespace Q3V
