// The window's controls as tests and benchmarks reach them: by their object
// names, as any tool would; and the narrow way past the window's private part
// to what a test reads of it or calls as a user's action would.
#pragma once

#include "editor/Form1.h"
#include "editor/TextBox.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <vector>

namespace Q3VTest {

// Two ways into a running Form1 for tests: WindowProbe forwards to members that Form1 keeps
// private, and Ui collects the public face, its menus, actions and widgets, by object name. A test
// builds its window first, takes a Ui from it to drive or inspect controls, and turns to
// WindowProbe for state or slots that have no control of their own. The helpers at the end build
// on Ui to reach the drawing fields and their pixels. Neither type owns anything: the references
// and pointers they hand out are good only while the window lives.
struct WindowProbe
{
    using Form1 = Q3V::Form1;
    static const QString &Version(const Form1 &w) { return w.Version; }
    // The array's length is part of the return type here and in the two below, so changing it in
    // Form1 alone stops the tests from compiling.
    static const std::array<QAction *, Q3V::core::RecentSlots> &Dateien(const Form1 &w) { return w.Dateien; }
    static const std::array<QString, 11> &LangFarbtyp(const Form1 &w) { return w.LangFarbtyp; }
    static const std::array<QString, 18> &LangMenübar(const Form1 &w) { return w.LangMenübar; }
    // Despite the name this is a colour, not a dialog.
    static const QColor &colorDialog1(const Form1 &w) { return w.colorDialog1; }
    // The dialog setups come in pairs: a changeable window gives a reference through which a test
    // can alter the setup before the window uses it, a const one gives a view to read.
    static Q3V::FileDialogSetup &openFileDialog1(Form1 &w) { return w.openFileDialog1; }
    static const Q3V::FileDialogSetup &openFileDialog1(const Form1 &w) { return w.openFileDialog1; }
    static Q3V::FileDialogSetup &saveFileDialog1(Form1 &w) { return w.saveFileDialog1; }
    static const Q3V::FileDialogSetup &saveFileDialog1(const Form1 &w) { return w.saveFileDialog1; }
    static Q3V::FileDialogSetup &exportDialog(Form1 &w) { return w.exportDialog; }
    static const Q3V::FileDialogSetup &exportDialog(const Form1 &w) { return w.exportDialog; }
    static Q3V::FileDialogSetup &importDialog(Form1 &w) { return w.importDialog; }
    static const Q3V::FileDialogSetup &importDialog(const Form1 &w) { return w.importDialog; }

    static void Laden(Form1 &w, const QString &fileName) { w.Laden(fileName); }
    static void Speichern(Form1 &w) { w.Speichern(); }
    static void SetTexts(Form1 &w, const QString &name) { w.SetTexts(name); }
    static void Refresh_MF(Form1 &w) { w.Refresh_MF(); }
    // This and the _Click functions below run the window's function directly, not through
    // QAction::trigger(), so a disabled action does not hold them back. A test of whether a
    // command is enabled has to go through the action in Ui.
    static void fahrzeugToolStripMenuItem_Click(Form1 &w) { w.fahrzeugToolStripMenuItem_Click(); }
    static void füllenToolStripMenuItem_Click(Form1 &w) { w.füllenToolStripMenuItem_Click(); }
    static void einfügenToolStripMenuItem_Click(Form1 &w) { w.einfügenToolStripMenuItem_Click(); }
    static void horizontalSpiegelnToolStripMenuItem_Click(Form1 &w) { w.horizontalSpiegelnToolStripMenuItem_Click(); }
    static void rückgängigToolStripMenuItem_Click(Form1 &w) { w.rückgängigToolStripMenuItem_Click(); }
    static void wiederholenToolStripMenuItem_Click(Form1 &w) { w.wiederholenToolStripMenuItem_Click(); }
};

// The window's controls, found by their object names as any tool would.
struct Ui
{
    // The lookups all run here, as the initialisers of the members below, so the window must have
    // built its controls already. A control created later is not seen, and one replaced later
    // leaves its old pointer in this object.
    explicit Ui(const Q3V::Form1 &window)
        : m_window(window)
    {}

private:
    // Declared first: the members below are found through it.
    const Q3V::Form1 &m_window;
    // Searches the window's whole tree, so it does not matter how deeply a control is nested. The
    // pointer it returns is not const although the window is, which lets a test click and type
    // through a Ui made from a const Form1.
    template<typename T> T *find(const char *name) const
    {
        // The names hold umlauts, so they are decoded as UTF-8: ü is two bytes there, and read as
        // Latin-1 it would become two characters and match nothing.
        T *found = m_window.findChild<T *>(QString::fromUtf8(name));
        if (!found)
            qFatal("no control %s", name);
        // Never null: a missing name or a control of another type has ended the program above, so
        // tests use the members below without checking them.
        return found;
    }

public:
    QMenuBar *menuStrip1 = find<QMenuBar>("menuStrip1");
    // Entries that open a submenu are looked up as QMenu, plain commands as QAction. The action
    // that opens a submenu is reached through its menuAction().
    QMenu *toolStripMenuItem28 = find<QMenu>("toolStripMenuItem28");
    QMenu *neuToolStripMenuItem = find<QMenu>("neuToolStripMenuItem");
    QAction *fahrzeugToolStripMenuItem = find<QAction>("fahrzeugToolStripMenuItem");
    QAction *landschaftToolStripMenuItem = find<QAction>("landschaftToolStripMenuItem");
    QAction *speichernToolStripMenuItem = find<QAction>("speichernToolStripMenuItem");
    QAction *überschreibenToolStripMenuItem = find<QAction>("überschreibenToolStripMenuItem");
    QAction *ladenToolStripMenuItem = find<QAction>("ladenToolStripMenuItem");
    QAction *importierenToolStripMenuItem = find<QAction>("importierenToolStripMenuItem");
    QAction *exportierenToolStripMenuItem = find<QAction>("exportierenToolStripMenuItem");
    QMenu *bearbeitenToolStripMenuItem = find<QMenu>("bearbeitenToolStripMenuItem");
    QAction *rückgängigToolStripMenuItem = find<QAction>("rückgängigToolStripMenuItem");
    QAction *wiederholenToolStripMenuItem = find<QAction>("wiederholenToolStripMenuItem");
    QAction *rasterToolStripMenuItem = find<QAction>("rasterToolStripMenuItem");
    QAction *ausschneidenToolStripMenuItem = find<QAction>("ausschneidenToolStripMenuItem");
    QAction *kopierenToolStripMenuItem = find<QAction>("kopierenToolStripMenuItem");
    QAction *einfügenToolStripMenuItem = find<QAction>("einfügenToolStripMenuItem");
    QAction *löschenToolStripMenuItem = find<QAction>("löschenToolStripMenuItem");
    QAction *allesAuswählenToolStripMenuItem = find<QAction>("allesAuswählenToolStripMenuItem");
    QAction *horizontalSpiegelnToolStripMenuItem = find<QAction>("horizontalSpiegelnToolStripMenuItem");
    QAction *vertikalSpiegelnToolStripMenuItem = find<QAction>("vertikalSpiegelnToolStripMenuItem");
    QMenu *einstellungenToolStripMenuItem = find<QMenu>("einstellungenToolStripMenuItem");
    QMenu *spracheToolStripMenuItem = find<QMenu>("spracheToolStripMenuItem");
    QComboBox *toolStripComboBox1 = find<QComboBox>("toolStripComboBox1");
    QMenu *werkzeugeToolStripMenuItem = find<QMenu>("werkzeugeToolStripMenuItem");
    // Some tool names end in 1 and others do not; the string has to match the window's object name
    // to the letter.
    QAction *farbpipetteToolStripMenuItem1 = find<QAction>("farbpipetteToolStripMenuItem1");
    QAction *dampfanimationToolStripMenuItem1 = find<QAction>("dampfanimationToolStripMenuItem1");
    QAction *linieToolStripMenuItem1 = find<QAction>("linieToolStripMenuItem1");
    QAction *rechteckToolStripMenuItem1 = find<QAction>("rechteckToolStripMenuItem1");
    QAction *freiZeichnenToolStripMenuItem = find<QAction>("freiZeichnenToolStripMenuItem");
    QAction *füllenToolStripMenuItem = find<QAction>("füllenToolStripMenuItem");
    QAction *selektierenToolStripMenuItem = find<QAction>("selektierenToolStripMenuItem");
    QAction *infoToolStripMenuItem = find<QAction>("infoToolStripMenuItem");
    QStatusBar *statusStrip1 = find<QStatusBar>("statusStrip1");
    QToolButton *toolStripDropDownButton1 = find<QToolButton>("toolStripDropDownButton1");
    QToolButton *toolStripSplitButton1 = find<QToolButton>("toolStripSplitButton1");
    QToolButton *toolStripSplitButton2 = find<QToolButton>("toolStripSplitButton2");
    QToolButton *toolStripSplitButton3 = find<QToolButton>("toolStripSplitButton3");
    QFrame *toolStripSeparator3 = find<QFrame>("toolStripSeparator3");
    QLabel *toolStripStatusLabel1 = find<QLabel>("toolStripStatusLabel1");
    QLabel *pixelUnderPointer = find<QLabel>("pixelUnderPointer");
    // The numbers run downwards here, and toolStripMenuItem1 follows only after
    // toolStripComboBox2. The string alone ties a member to its control, so the order of these
    // lines carries no meaning for the lookup.
    QAction *toolStripMenuItem7 = find<QAction>("toolStripMenuItem7");
    QAction *toolStripMenuItem6 = find<QAction>("toolStripMenuItem6");
    QAction *toolStripMenuItem5 = find<QAction>("toolStripMenuItem5");
    QAction *toolStripMenuItem4 = find<QAction>("toolStripMenuItem4");
    QAction *toolStripMenuItem3 = find<QAction>("toolStripMenuItem3");
    QAction *toolStripMenuItem2 = find<QAction>("toolStripMenuItem2");
    QAction *farbeWählenToolStripMenuItem = find<QAction>("farbeWählenToolStripMenuItem");
    QComboBox *toolStripComboBox2 = find<QComboBox>("toolStripComboBox2");
    QAction *toolStripMenuItem1 = find<QAction>("toolStripMenuItem1");
    QComboBox *toolStripComboBox3 = find<QComboBox>("toolStripComboBox3");
    QAction *nachtToolStripMenuItem = find<QAction>("nachtToolStripMenuItem");
    QAction *starkeDämmerungToolStripMenuItem = find<QAction>("starkeDämmerungToolStripMenuItem");
    QAction *dämmerungToolStripMenuItem = find<QAction>("dämmerungToolStripMenuItem");
    QAction *tagToolStripMenuItem = find<QAction>("tagToolStripMenuItem");
    // Looked up by the editor's own widget type, so that its functions, such as the grid() used by
    // gridsOf, can be called without a cast.
    Revadov::revadov *revadov1 = find<Revadov::revadov>("revadov1");
    Revadov::revadov *revadov2 = find<Revadov::revadov>("revadov2");
    Revadov::revadov *revadov3 = find<Revadov::revadov>("revadov3");
    Revadov::revadov *revadov4 = find<Revadov::revadov>("revadov4");
    Revadov::revadov *revadov5 = find<Revadov::revadov>("revadov5");
    Revadov::revadov *revadov6 = find<Revadov::revadov>("revadov6");
    // A lookup by a base class also accepts derived ones: any kind of widget with this name would
    // do here and for the tab pages.
    QWidget *panel1 = find<QWidget>("panel1");
    QTabWidget *tabControl1 = find<QTabWidget>("tabControl1");
    QWidget *tabPage1 = find<QWidget>("tabPage1");
    QWidget *tabPage2 = find<QWidget>("tabPage2");
    QSpinBox *numericUpDown1 = find<QSpinBox>("numericUpDown1");
    QSpinBox *numericUpDown2 = find<QSpinBox>("numericUpDown2");
    QSpinBox *numericUpDown3 = find<QSpinBox>("numericUpDown3");
    QSpinBox *numericUpDown4 = find<QSpinBox>("numericUpDown4");
    QLabel *label5 = find<QLabel>("label5");
    QLabel *label6 = find<QLabel>("label6");
    QLabel *label7 = find<QLabel>("label7");
    QLabel *label8 = find<QLabel>("label8");
    Q3V::TextBox *textBox1 = find<Q3V::TextBox>("textBox1");
};
// Each call repeats every lookup above, and one missing control ends the program even if the
// caller wanted another. Code that needs many controls does better to keep one Ui.
inline Ui ui(const Q3V::Form1 &window) { return Ui(window); }

// The six fields, revadov1 to revadov6, and the pixels each holds.
inline std::array<Revadov::revadov *, 6> fieldsOf(const Q3V::Form1 &w)
{
    // Each element comes from a temporary Ui that is gone after this statement; the pointers stay
    // good because the widgets belong to the window.
    return {ui(w).revadov1, ui(w).revadov2, ui(w).revadov3, ui(w).revadov4, ui(w).revadov5, ui(w).revadov6};
}
inline std::vector<Revadov::core::PixelGrid> gridsOf(const Q3V::Form1 &w)
{
    // Index 0 is the grid of revadov1 and index 5 that of revadov6. All six are returned whatever
    // kind of document is open.
    std::vector<Revadov::core::PixelGrid> grids;
    for (const Revadov::revadov *field : fieldsOf(w))
        grids.push_back(field->grid());
    return grids;
}

} // namespace Q3VTest
