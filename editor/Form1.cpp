#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/Version.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Q3V {

using Revadov::revadov;
using core::DocumentKind;

namespace {

const QString Title = QStringLiteral("Zoom4-fähiger Fahrzeug/Landschaftseditor für Tramvik - Version ");
const QString German = QStringLiteral("Deutsch (German)");
const QString English = QStringLiteral("English");
const QString UserDefined = QStringLiteral("Nutzerdef. (Userdefined)");

// The client area below the menu bar: positions in it are the window's client
// positions less the menu bar's height.
constexpr int MenuHeight = 24;
constexpr int StatusHeight = 23;
constexpr QRect LandscapeDock(0, 0, 297, 149);
constexpr QRect Revadov1Place(4, 183 - MenuHeight, 297, 149);

const QStringList DefaultPixelTypes{
    QStringLiteral("Transparent"),
    QStringLiteral("Halbtransparent"),
    QStringLiteral("Normal"),
    QStringLiteral("Licht (Nachts hell)"),
    QStringLiteral("Lampe (Nachts weiß)"),
    QStringLiteral("Lampe (Nachts rot)"),
    QStringLiteral("Fenster (ganze Nacht: gelb)"),
    QStringLiteral("Fenster (ganze Nacht: neon)"),
    QStringLiteral("Fenster (kurze Dämmerung: gelb)"),
    QStringLiteral("Fenster (kurze Dämmerung: neon)"),
    QStringLiteral("Fenster (lange Dämmerung: gelb)"),
    QStringLiteral("Fenster (lange Dämmerung: neon)"),
};

// The file a language box text stands for; any other text names none.
std::optional<QString> languageFileFor(const QString &text)
{
    if (text == German)
        return QStringLiteral("Deutsch.Q3V_Lang");
    if (text == English)
        return QStringLiteral("English.Q3V_Lang");
    if (text == UserDefined)
        return QStringLiteral("Nutzerdefiniert.Q3V_Lang");
    return std::nullopt;
}

// The working directory first; then beside the program and in the installed
// data folder, so that the editor started from elsewhere still finds its files.
QString findLanguageFile(const QString &name)
{
    const QStringList folders{QDir::currentPath(), QCoreApplication::applicationDirPath(),
                              QStringLiteral(Q3V_DATA_DIR)};
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            return path;
    }
    return name;
}

QSettings settingsStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Q3V"));
}

QString fileSlotName(int slot) { return QStringLiteral("File") + QString::number(slot); }

QString quoted(const QString &fileName)
{
    return QStringLiteral("„") + QDir::toNativeSeparators(fileName) + QStringLiteral("“");
}

// Why a file could not be opened or written, in German.
QString reason(const QFileDevice &file)
{
    const QFileInfo info(file.fileName());
    if (!info.dir().exists())
        return QStringLiteral("Der Ordner existiert nicht.");
    switch (file.error()) {
    case QFileDevice::PermissionsError: return QStringLiteral("Zugriff verweigert.");
    case QFileDevice::ResourceError: return QStringLiteral("Nicht genug Speicherplatz oder andere Systemmittel.");
    case QFileDevice::WriteError: return QStringLiteral("Beim Schreiben ist ein Fehler aufgetreten.");
    case QFileDevice::ReadError: return QStringLiteral("Beim Lesen ist ein Fehler aufgetreten.");
    case QFileDevice::OpenError:
        if (!info.exists())
            return QStringLiteral("Die Datei existiert nicht.");
        break;
    default: break;
    }
    return file.errorString();
}

QAction *namedAction(const QString &name, const QString &text, QObject *parent)
{
    auto *action = new QAction(text, parent);
    action->setObjectName(name);
    return action;
}

QMenu *namedMenu(const QString &name, const QString &title, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name + QStringLiteral("Action"));
    return menu;
}

QComboBox *comboInMenu(const QString &name, QMenu *menu)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // At least the 121 pixels of the original layout, and wide enough for the
    // longest entry in the font at hand.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    combo->setMinimumWidth(121);
    combo->setFixedHeight(21);
    auto *action = new QWidgetAction(menu);
    action->setObjectName(name + QStringLiteral("Action"));
    action->setDefaultWidget(combo);
    menu->addAction(action);
    return combo;
}

QToolButton *stripButton(const QString &name, const QString &text, QToolButton::ToolButtonPopupMode mode,
                         QMenu *menu, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    button->setPopupMode(mode);
    button->setMenu(menu);
    return button;
}

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

// Refills a pixel-type list while the text it shows stays and no change is announced.
void refill(QComboBox *list, const std::array<QString, 11> &names)
{
    const QSignalBlocker quiet(list);
    const QString shown = list->currentText();
    list->clear();
    for (const QString &name : names)
        list->addItem(name);
    list->setCurrentIndex(list->findText(shown));
    list->setEditText(shown);
}

} // namespace

Form1::Form1(Interaction &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
{
    const QString welcome = QStringLiteral(
        "Willkommen zu Q3V. Dies ist ein Zoom4-Fahrzeugeditor für Tramvik. In dieser Version kann Q3V nur mit "
        "Zoom4-Dateien arbeiten. Die meisten Funktionen, wie z.B. Dampfanimationen sind ebenfalls noch nicht "
        "benutzbar, richten aber bei versehentlicher Benutzung auch keine Schäden an.\n\n"
        "Für evtl. Schäden, die die Benutzung des Programms mglw. anrichtet, übernimmt der Programmautor keine "
        "Haftung");
    if (!m_dialogs.askOkCancel(nullptr, QStringLiteral("Benutzungshinweise"), welcome))
        throw WelcomeDeclined{};

    void (Form1::*const slotHandlers[core::RecentSlots])() = {&Form1::DateiClick1, &Form1::DateiClick2,
                                                              &Form1::DateiClick3, &Form1::DateiClick4,
                                                              &Form1::DateiClick5};
    for (int k = 0; k < core::RecentSlots; ++k) {
        Dateien[std::size_t(k)] = namedAction(QStringLiteral("Dateien%1").arg(k + 1), QString(), this);
        connect(Dateien[std::size_t(k)], &QAction::triggered, this, slotHandlers[k]);
    }

    Version = core::ProgramVersion;

    // Until a language file is applied, the handlers read the German texts.
    QFile builtIn(QStringLiteral(":/lang/Deutsch.Q3V_Lang"));
    builtIn.open(QIODevice::ReadOnly);
    const core::LanguageTexts german = core::readLanguageFile(builtIn.readAll()).texts;
    LangFarbtyp = german.farbtyp;
    LangStatusbar = german.statusbar;
    LangMenübar = german.menubar;
    LangSonstige = german.sonstige;

    InitializeComponent();

    const core::SizeValues s = sizeValues();
    revadov6->Init(quint32(s.size4), quint32(s.size3));
    revadov1->Init(quint32(s.size4), quint32(s.size3));
    revadov2->Init(quint32(s.size2), quint32(core::halfOf(s.size4)));
    revadov4->Init(quint32(s.size2), quint32(core::halfOf(s.size4)));
    revadov3->Init(quint32(s.size2), quint32(s.size1));
    revadov5->Init(quint32(s.size2), quint32(s.size1));
}

Form1::~Form1() = default;

void Form1::InitializeComponent()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Title);
    setFixedSize(540, 494);
    setCentralWidget(new QWidget(this));
    buildMenuBar();
    buildStatusStrip();
    buildFields();
    buildTabs();
    openFileDialog1 = {QStringLiteral("Datei öffnen"), QStringLiteral("Zoom4-Grafik (*.*z4)"), QString(),
                       QStringLiteral("Unbenannt")};
    saveFileDialog1 = {QStringLiteral("Datei speichern"), QStringLiteral("Zoom4-Datei (*.fz4)"), QStringLiteral("fz4"),
                       QStringLiteral("Unbenannt")};
    wireEvents();
}

void Form1::buildMenuBar()
{
    menuStrip1 = new QMenuBar(this);
    menuStrip1->setObjectName(QStringLiteral("menuStrip1"));
    menuStrip1->setFixedHeight(MenuHeight);
    setMenuBar(menuStrip1);

    toolStripMenuItem28 = namedMenu(QStringLiteral("toolStripMenuItem28"), QStringLiteral("Datei"), menuStrip1);
    neuToolStripMenuItem = namedMenu(QStringLiteral("neuToolStripMenuItem"), QStringLiteral("Neu"), toolStripMenuItem28);
    fahrzeugToolStripMenuItem = namedAction(QStringLiteral("fahrzeugToolStripMenuItem"), QStringLiteral("Fahrzeug"), this);
    landschaftToolStripMenuItem = namedAction(QStringLiteral("landschaftToolStripMenuItem"), QStringLiteral("Landschaft"), this);
    neuToolStripMenuItem->addActions({fahrzeugToolStripMenuItem, landschaftToolStripMenuItem});
    speichernToolStripMenuItem = namedAction(QStringLiteral("speichernToolStripMenuItem"), QStringLiteral("Speichern"), this);
    ladenToolStripMenuItem = namedAction(QStringLiteral("ladenToolStripMenuItem"), QStringLiteral("Öffnen"), this);
    importierenToolStripMenuItem = namedAction(QStringLiteral("importierenToolStripMenuItem"), QStringLiteral("Importieren"), this);
    toolStripMenuItem28->addMenu(neuToolStripMenuItem);
    toolStripMenuItem28->addActions({speichernToolStripMenuItem, ladenToolStripMenuItem, importierenToolStripMenuItem});
    menuStrip1->addMenu(toolStripMenuItem28);

    einstellungenToolStripMenuItem = namedMenu(QStringLiteral("einstellungenToolStripMenuItem"), QStringLiteral("Einstellungen"), menuStrip1);
    spracheToolStripMenuItem = namedMenu(QStringLiteral("spracheToolStripMenuItem"), QStringLiteral("Sprache"), einstellungenToolStripMenuItem);
    toolStripComboBox1 = comboInMenu(QStringLiteral("toolStripComboBox1"), spracheToolStripMenuItem);
    toolStripComboBox1->addItems({German, English, UserDefined});
    toolStripComboBox1->setCurrentIndex(0);
    einstellungenToolStripMenuItem->addMenu(spracheToolStripMenuItem);
    menuStrip1->addMenu(einstellungenToolStripMenuItem);

    werkzeugeToolStripMenuItem = namedMenu(QStringLiteral("werkzeugeToolStripMenuItem"), QStringLiteral("Werkzeuge"), menuStrip1);
    farbpipetteToolStripMenuItem1 = namedAction(QStringLiteral("farbpipetteToolStripMenuItem1"), QString(), this);
    setFarbpipetteText(QStringLiteral("Farbpipette"));
    dampfanimationToolStripMenuItem1 = namedAction(QStringLiteral("dampfanimationToolStripMenuItem1"), QStringLiteral("Dampfanimation"), this);
    linieToolStripMenuItem1 = namedAction(QStringLiteral("linieToolStripMenuItem1"), QStringLiteral("Linie"), this);
    rechteckToolStripMenuItem1 = namedAction(QStringLiteral("rechteckToolStripMenuItem1"), QStringLiteral("Rechteck"), this);
    freiZeichnenToolStripMenuItem = namedAction(QStringLiteral("freiZeichnenToolStripMenuItem"), QStringLiteral("Frei zeichnen"), this);
    füllenToolStripMenuItem = namedAction(QStringLiteral("füllenToolStripMenuItem"), QStringLiteral("Füllen"), this);
    selektierenToolStripMenuItem = namedAction(QStringLiteral("selektierenToolStripMenuItem"), QStringLiteral("Selektieren"), this);
    for (QAction *tool : {farbpipetteToolStripMenuItem1, linieToolStripMenuItem1, rechteckToolStripMenuItem1,
                          freiZeichnenToolStripMenuItem})
        tool->setCheckable(true);
    freiZeichnenToolStripMenuItem->setChecked(true);
    werkzeugeToolStripMenuItem->addActions({farbpipetteToolStripMenuItem1, dampfanimationToolStripMenuItem1,
                                            linieToolStripMenuItem1, rechteckToolStripMenuItem1,
                                            freiZeichnenToolStripMenuItem, füllenToolStripMenuItem,
                                            selektierenToolStripMenuItem});
    menuStrip1->addMenu(werkzeugeToolStripMenuItem);

    infoToolStripMenuItem = namedAction(QStringLiteral("infoToolStripMenuItem"), QStringLiteral("Info"), this);
    menuStrip1->addAction(infoToolStripMenuItem);
}

void Form1::buildStatusStrip()
{
    statusStrip1 = new QStatusBar(this);
    statusStrip1->setObjectName(QStringLiteral("statusStrip1"));
    statusStrip1->setSizeGripEnabled(false);
    statusStrip1->setFixedHeight(StatusHeight);
    setStatusBar(statusStrip1);

    auto *zoomList = namedMenu(QStringLiteral("toolStripDropDownButton1Menu"), QString(), this);
    toolStripMenuItem7 = namedAction(QStringLiteral("toolStripMenuItem7"), QStringLiteral("2000%"), this);
    toolStripMenuItem6 = namedAction(QStringLiteral("toolStripMenuItem6"), QStringLiteral("1000%"), this);
    toolStripMenuItem5 = namedAction(QStringLiteral("toolStripMenuItem5"), QStringLiteral("500%"), this);
    toolStripMenuItem4 = namedAction(QStringLiteral("toolStripMenuItem4"), QStringLiteral("300%"), this);
    toolStripMenuItem3 = namedAction(QStringLiteral("toolStripMenuItem3"), QStringLiteral("200%"), this);
    toolStripMenuItem2 = namedAction(QStringLiteral("toolStripMenuItem2"), QStringLiteral("100%"), this);
    for (QAction *entry : {toolStripMenuItem7, toolStripMenuItem6, toolStripMenuItem5, toolStripMenuItem4,
                           toolStripMenuItem3, toolStripMenuItem2}) {
        entry->setCheckable(true);
        zoomList->addAction(entry);
    }
    toolStripMenuItem5->setChecked(true);
    toolStripDropDownButton1 = stripButton(QStringLiteral("toolStripDropDownButton1"), QStringLiteral("Zoom-Faktor"),
                                           QToolButton::InstantPopup, zoomList, statusStrip1);
    // Room for the drop-down arrow beside the text rather than over it.
    toolStripDropDownButton1->setStyleSheet(QStringLiteral(
        "QToolButton { padding-right: 10px; } QToolButton::menu-indicator { subcontrol-position: right center; }"));

    auto *leftList = namedMenu(QStringLiteral("toolStripSplitButton1Menu"), QString(), this);
    farbeWählenToolStripMenuItem = namedAction(QStringLiteral("farbeWählenToolStripMenuItem"), QStringLiteral("Farbe wählen"), this);
    leftList->addAction(farbeWählenToolStripMenuItem);
    toolStripComboBox2 = comboInMenu(QStringLiteral("toolStripComboBox2"), leftList);
    toolStripSplitButton1 = stripButton(QStringLiteral("toolStripSplitButton1"), QStringLiteral("Farbe links"),
                                        QToolButton::MenuButtonPopup, leftList, statusStrip1);

    auto *rightList = namedMenu(QStringLiteral("toolStripSplitButton2Menu"), QString(), this);
    toolStripMenuItem1 = namedAction(QStringLiteral("toolStripMenuItem1"), QStringLiteral("Farbe wählen"), this);
    rightList->addAction(toolStripMenuItem1);
    toolStripComboBox3 = comboInMenu(QStringLiteral("toolStripComboBox3"), rightList);
    toolStripSplitButton2 = stripButton(QStringLiteral("toolStripSplitButton2"), QStringLiteral("Farbe rechts"),
                                        QToolButton::MenuButtonPopup, rightList, statusStrip1);
    for (QComboBox *list : {toolStripComboBox2, toolStripComboBox3}) {
        list->addItems(DefaultPixelTypes);
        list->setCurrentIndex(2); // "Normal"
    }

    auto *sceneList = namedMenu(QStringLiteral("toolStripSplitButton3Menu"), QString(), this);
    nachtToolStripMenuItem = namedAction(QStringLiteral("nachtToolStripMenuItem"), QStringLiteral("Nacht"), this);
    starkeDämmerungToolStripMenuItem = namedAction(QStringLiteral("starkeDämmerungToolStripMenuItem"), QStringLiteral("starke Dämmerung"), this);
    dämmerungToolStripMenuItem = namedAction(QStringLiteral("dämmerungToolStripMenuItem"), QStringLiteral("leichte Dämmerung"), this);
    tagToolStripMenuItem = namedAction(QStringLiteral("tagToolStripMenuItem"), QStringLiteral("Tag"), this);
    nachtToolStripMenuItem->setCheckable(true);
    tagToolStripMenuItem->setCheckable(true);
    sceneList->addActions({nachtToolStripMenuItem, starkeDämmerungToolStripMenuItem, dämmerungToolStripMenuItem,
                           tagToolStripMenuItem});
    toolStripSplitButton3 = stripButton(QStringLiteral("toolStripSplitButton3"), QStringLiteral("Szene"),
                                        QToolButton::MenuButtonPopup, sceneList, statusStrip1);

    toolStripSeparator3 = new QFrame(statusStrip1);
    toolStripSeparator3->setObjectName(QStringLiteral("toolStripSeparator3"));
    toolStripSeparator3->setFrameShape(QFrame::VLine);
    toolStripSeparator3->setFrameShadow(QFrame::Sunken);
    toolStripStatusLabel1 = new QLabel(QStringLiteral("Werkzeug: Frei Zeichnen"), statusStrip1);
    toolStripStatusLabel1->setObjectName(QStringLiteral("toolStripStatusLabel1"));

    for (QWidget *item : std::initializer_list<QWidget *>{toolStripDropDownButton1, toolStripSplitButton1,
                                                          toolStripSplitButton2, toolStripSplitButton3,
                                                          toolStripSeparator3, toolStripStatusLabel1})
        statusStrip1->addWidget(item);
}

void Form1::buildFields()
{
    QWidget *area = centralWidget();
    panel1 = new QWidget(area);
    panel1->setObjectName(QStringLiteral("panel1"));
    panel1->setGeometry(4, 27 - MenuHeight, 531, 305);

    auto field = [](const QString &name, QWidget *parent, QRect place, bool fixed) {
        auto *f = new revadov(parent);
        f->setObjectName(name);
        f->setGeometry(place);
        f->setMaximumSize(place.size());
        if (fixed)
            f->setMinimumSize(place.size());
        return f;
    };
    revadov3 = field(QStringLiteral("revadov3"), panel1, QRect(303, 199, 110, 105), false);
    revadov5 = field(QStringLiteral("revadov5"), panel1, QRect(419, 199, 110, 105), false);
    revadov1 = field(QStringLiteral("revadov1"), area, Revadov1Place, true);
    revadov6 = field(QStringLiteral("revadov6"), area, QRect(4, 27 - MenuHeight, 297, 149), true);
    revadov4 = field(QStringLiteral("revadov4"), area, QRect(307, 27 - MenuHeight, 110, 193), false);
    revadov2 = field(QStringLiteral("revadov2"), area, QRect(423, 27 - MenuHeight, 110, 193), false);
}

void Form1::buildTabs()
{
    tabControl1 = new QTabWidget(centralWidget());
    tabControl1->setObjectName(QStringLiteral("tabControl1"));
    tabControl1->setGeometry(0, 335 - MenuHeight, 540, 136);
    tabPage1 = new QWidget;
    tabPage1->setObjectName(QStringLiteral("tabPage1"));
    tabPage2 = new QWidget;
    tabPage2->setObjectName(QStringLiteral("tabPage2"));
    tabControl1->addTab(tabPage1, QStringLiteral("Einstellungen"));
    tabControl1->addTab(tabPage2, QStringLiteral("Texte"));

    struct Row
    {
        QSpinBox *&field;
        QLabel *&label;
        const char *fieldName;
        const char *labelName;
        int y;
        int labelX;
        int number;
        int value;
    };
    const Row rows[] = {
        {numericUpDown4, label5, "numericUpDown4", "label5", 6, 72, 4, 144},
        {numericUpDown3, label6, "numericUpDown3", "label6", 32, 72, 3, 50},
        {numericUpDown2, label7, "numericUpDown2", "label7", 58, 74, 2, 16},
        {numericUpDown1, label8, "numericUpDown1", "label8", 84, 74, 1, 36},
    };
    for (const Row &row : rows) {
        row.field = new QSpinBox(tabPage1);
        row.field->setObjectName(QString::fromLatin1(row.fieldName));
        row.field->setGeometry(6, row.y, 68, 20);
        const core::SizeRange range = core::sizeRange(row.number, DocumentKind::Vehicle);
        row.field->setRange(range.minimum, range.maximum);
        row.field->setSingleStep(4);
        row.field->setValue(row.value);
        // A typed value takes effect when it is complete, not at every digit:
        // passing through a smaller size would drop pixels for good.
        row.field->setKeyboardTracking(false);
        row.label = new QLabel(QStringLiteral("px = 0 mm"), tabPage1);
        row.label->setObjectName(QString::fromLatin1(row.labelName));
        row.label->move(row.labelX, row.y + 2);
        row.label->adjustSize();
    }

    textBox1 = new TextBox(80, tabPage2);
    textBox1->setObjectName(QStringLiteral("textBox1"));
    // At (6, 6) and as large as the page allows: 537 pixels would reach past its edge.
    auto *textPage = new QVBoxLayout(tabPage2);
    textPage->setContentsMargins(6, 6, 6, 6);
    textPage->addWidget(textBox1);
    textBox1->setText(QStringLiteral("(kopiert von M2:1-Daten)"));
}

void Form1::wireEvents()
{
    installEventFilter(this);
    for (revadov *field : fields())
        field->installEventFilter(this);

    connect(toolStripMenuItem2, &QAction::triggered, this, &Form1::toolStripMenuItem2_Click);
    connect(toolStripMenuItem3, &QAction::triggered, this, &Form1::toolStripMenuItem3_Click);
    connect(toolStripMenuItem4, &QAction::triggered, this, &Form1::toolStripMenuItem4_Click);
    connect(toolStripMenuItem5, &QAction::triggered, this, &Form1::toolStripMenuItem5_Click);
    connect(toolStripMenuItem6, &QAction::triggered, this, &Form1::toolStripMenuItem6_Click);
    connect(toolStripMenuItem7, &QAction::triggered, this, &Form1::toolStripMenuItem7_Click);
    connect(toolStripSplitButton1, &QToolButton::clicked, this, &Form1::toolStripSplitButton1_ButtonClick);
    connect(farbeWählenToolStripMenuItem, &QAction::triggered, this, &Form1::toolStripSplitButton1_ButtonClick);
    connect(toolStripComboBox2, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox2_TextChanged);
    connect(toolStripSplitButton2, &QToolButton::clicked, this, &Form1::toolStripSplitButton2_ButtonClick);
    connect(toolStripMenuItem1, &QAction::triggered, this, &Form1::toolStripSplitButton2_ButtonClick);
    connect(toolStripComboBox3, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox3_TextChanged);
    connect(nachtToolStripMenuItem, &QAction::triggered, this, &Form1::nachtToolStripMenuItem_Click);
    connect(tagToolStripMenuItem, &QAction::triggered, this, &Form1::tagToolStripMenuItem_Click);
    connect(fahrzeugToolStripMenuItem, &QAction::triggered, this, &Form1::fahrzeugToolStripMenuItem_Click);
    connect(landschaftToolStripMenuItem, &QAction::triggered, this, &Form1::landschaftToolStripMenuItem_Click);
    connect(speichernToolStripMenuItem, &QAction::triggered, this, &Form1::Speichern);
    connect(ladenToolStripMenuItem, &QAction::triggered, this, &Form1::Laden_Click);
    connect(toolStripComboBox1, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox1_TextChanged);
    connect(farbpipetteToolStripMenuItem1, &QAction::triggered, this, &Form1::farbpipetteToolStripMenuItem1_Click);
    connect(linieToolStripMenuItem1, &QAction::triggered, this, &Form1::linieToolStripMenuItem1_Click);
    connect(rechteckToolStripMenuItem1, &QAction::triggered, this, &Form1::rechteckToolStripMenuItem1_Click);
    connect(freiZeichnenToolStripMenuItem, &QAction::triggered, this, &Form1::freiZeichnenToolStripMenuItem_Click);
    connect(infoToolStripMenuItem, &QAction::triggered, this, &Form1::infoToolStripMenuItem_Click);
    for (QSpinBox *size : {numericUpDown1, numericUpDown2, numericUpDown3, numericUpDown4})
        connect(size, &QSpinBox::valueChanged, this, &Form1::numericUpDown_ValueChanged);
}

std::array<revadov *, 6> Form1::fields() const
{
    return {revadov1, revadov2, revadov3, revadov4, revadov5, revadov6};
}

// ---- Start, close, About -------------------------------------------------

void Form1::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        Form1_Load();
    }
    QMainWindow::showEvent(event);
}

void Form1::closeEvent(QCloseEvent *event)
{
    Form1_FormClosing();
    event->accept();
}

void Form1::Form1_Load()
{
    setWindowTitle(windowTitle() + Version);

    QSettings store = settingsStore();
    toolStripComboBox1->setEditText(store.value(QStringLiteral("Language"), German).toString());
    if (const std::optional<QString> file = languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);

    for (int k = 0; k < core::RecentSlots; ++k)
        Dateien[std::size_t(k)]->setText(store.value(fileSlotName(k + 1), QString()).toString());
    showRecentFiles();
}

void Form1::Form1_FormClosing()
{
    QSettings store = settingsStore();
    store.setValue(QStringLiteral("Version"), Version);
    store.setValue(QStringLiteral("Language"), toolStripComboBox1->currentText());
    for (int k = 0; k < core::RecentSlots; ++k)
        store.setValue(fileSlotName(k + 1), Dateien[std::size_t(k)]->text());
    store.sync();
}

void Form1::infoToolStripMenuItem_Click()
{
    // The project has no website of its own yet: the line stays without an address.
    m_dialogs.tell(this, QStringLiteral("Programminfo"),
                   QStringLiteral("Q3V Version ") + Version + QStringLiteral("\nAutor: Q3V-Projekt\n")
                       + QStringLiteral("Version vom: 15.2.2009\n\nWebsite: "));
}

// ---- Keys -----------------------------------------------------------------

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    // The window's own keys only, not those a child passes on unhandled: keys
    // typed into the text box, a size field or a list reach neither handler.
    const bool fromWindow = watched == this && (!QApplication::focusWidget() || QApplication::focusWidget() == this);
    const bool fromField = watched != this;
    if (fromWindow || fromField) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (press)
            Form1_KeyDown(key);
        else
            Form1_KeyUp(key);
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::Form1_KeyDown(QKeyEvent *e)
{
    if (e->key() != Qt::Key_Control)
        return;
    revadov::Werkzeug = 4;
    showToolName(LangMenübar[10]);
}

void Form1::Form1_KeyUp(QKeyEvent *e)
{
    // A held key repeats its press only; Qt's paired repeat releases are not releases.
    if (e->key() != Qt::Key_Control || e->isAutoRepeat())
        return;
    revadov::Werkzeug = 0;
    showToolName(LangMenübar[14]);
}

// ---- Tools, colours, scene ------------------------------------------------

void Form1::showToolName(const QString &name)
{
    toolStripStatusLabel1->setText(LangStatusbar[9] + QStringLiteral(": ") + name);
}

void Form1::setTool(qint8 tool, QAction *entry, const QString &name)
{
    revadov::Werkzeug = tool;
    showToolName(name);
    for (QAction *item : {farbpipetteToolStripMenuItem1, rechteckToolStripMenuItem1, linieToolStripMenuItem1,
                          freiZeichnenToolStripMenuItem})
        item->setChecked(item == entry);
}

void Form1::freiZeichnenToolStripMenuItem_Click() { setTool(0, freiZeichnenToolStripMenuItem, LangMenübar[14]); }
void Form1::rechteckToolStripMenuItem1_Click() { setTool(2, rechteckToolStripMenuItem1, LangMenübar[13]); }
void Form1::linieToolStripMenuItem1_Click() { setTool(3, linieToolStripMenuItem1, LangMenübar[12]); }
void Form1::farbpipetteToolStripMenuItem1_Click() { setTool(4, farbpipetteToolStripMenuItem1, LangMenübar[10]); }

void Form1::chooseColour(int side, QComboBox *pixelTypeList)
{
    qint32 &selected = revadov::Select[std::size_t(side)];
    colorDialog1 = revadov::ColorFromInt(selected);
    const std::optional<QColor> chosen = m_dialogs.chooseColor(this, colorDialog1);
    if (!chosen)
        return;
    colorDialog1 = *chosen;
    if (selected < 0) {
        // The special values and types of 0x80 and above take the normal type.
        pixelTypeList->setEditText(LangFarbtyp[2]);
        selected = revadov::IntFromColorAdd(*chosen, 0);
    } else {
        selected = revadov::IntFromColorAdd(*chosen, revadov::AddFromInt(selected));
    }
}

void Form1::toolStripSplitButton1_ButtonClick() { chooseColour(0, toolStripComboBox2); }
void Form1::toolStripSplitButton2_ButtonClick() { chooseColour(1, toolStripComboBox3); }

void Form1::pixelTypeChosen(int side, const QString &text)
{
    // The colour is the dialog's, last confirmed or preset for either side.
    for (int k = 0; k < int(LangFarbtyp.size()); ++k)
        if (text == LangFarbtyp[std::size_t(k)])
            revadov::Select[std::size_t(side)] =
                Revadov::core::pixelForPosition(k, colorDialog1.red(), colorDialog1.green(), colorDialog1.blue());
}

void Form1::toolStripComboBox2_TextChanged() { pixelTypeChosen(0, toolStripComboBox2->currentText()); }
void Form1::toolStripComboBox3_TextChanged() { pixelTypeChosen(1, toolStripComboBox3->currentText()); }

void Form1::nachtToolStripMenuItem_Click()
{
    revadov::Tageszeit = 3;
    Refresh_MF();
    nachtToolStripMenuItem->setChecked(true);
    tagToolStripMenuItem->setChecked(false);
}

void Form1::tagToolStripMenuItem_Click()
{
    revadov::Tageszeit = 0;
    Refresh_MF();
    tagToolStripMenuItem->setChecked(true);
    nachtToolStripMenuItem->setChecked(false);
}

// ---- Sizes, zoom, new documents -------------------------------------------

core::SizeValues Form1::sizeValues() const
{
    return {numericUpDown1->value(), numericUpDown2->value(), numericUpDown3->value(), numericUpDown4->value()};
}

void Form1::setSizeLabels(const QString &afterMm)
{
    const core::SizeValues s = sizeValues();
    const QLocale locale = QLocale::system();
    auto length = [&](int size, const QString &spacing, const QString &suffix) {
        return QStringLiteral("px = ") + core::millimetres(size, locale) + QStringLiteral(" mm") + spacing + suffix;
    };
    if (revadov::Fahrzeug) {
        setLabelText(label8, length(s.size1, afterMm, LangSonstige[5]));
        setLabelText(label7, length(s.size2, afterMm, LangSonstige[4]));
        setLabelText(label6, length(s.size3, afterMm, LangSonstige[3]));
        setLabelText(label5, length(s.size4, afterMm, LangSonstige[2]));
        return;
    }
    setLabelText(label8, LangSonstige[7]);
    setLabelText(label7, LangSonstige[6]);
    setLabelText(label6, length(s.size3, QStringLiteral(" "), LangSonstige[3]));
    setLabelText(label5, length(s.size4, QStringLiteral(" "), LangSonstige[4]));
}

void Form1::resizeMFs()
{
    const core::SizeValues s = sizeValues();
    if (revadov::Fahrzeug) {
        const std::pair<revadov *, int> order[] = {{revadov6, 6}, {revadov2, 2}, {revadov4, 4},
                                                   {revadov3, 3}, {revadov5, 5}, {revadov1, 1}};
        for (auto [field, number] : order) {
            const QSize size = core::fieldSize(number, DocumentKind::Vehicle, s);
            field->resize(quint32(size.width()), quint32(size.height()));
        }
    } else {
        const QSize size = core::fieldSize(1, DocumentKind::Landscape, s);
        revadov1->resize(quint32(size.width()), quint32(size.height()));
    }
    setSizeLabels(QStringLiteral(" "));
}

void Form1::Refresh_MF()
{
    revadov1->Refresh();
    if (!revadov::Fahrzeug)
        return;
    for (revadov *field : {revadov2, revadov3, revadov4, revadov5, revadov6})
        field->Refresh();
}

void Form1::numericUpDown_ValueChanged()
{
    if (!m_settlingSizes)
        resizeMFs();
}

void Form1::setSizeRanges(DocumentKind kind)
{
    // A value that a raised minimum lifts is applied with the values that follow.
    m_settlingSizes = true;
    numericUpDown1->setMinimum(core::sizeRange(1, kind).minimum);
    numericUpDown2->setMinimum(core::sizeRange(2, kind).minimum);
    m_settlingSizes = false;
}

void Form1::setSizeValues(const core::SizeValues &sizes)
{
    // The fields are resized once, when all four values are in place: in
    // between, a value already changed and one not yet changed could give a
    // field no width or height at all.
    m_settlingSizes = true;
    numericUpDown1->setValue(sizes.size1);
    numericUpDown2->setValue(sizes.size2);
    numericUpDown3->setValue(sizes.size3);
    numericUpDown4->setValue(sizes.size4);
    m_settlingSizes = false;
    resizeMFs();
}

void Form1::setZoomEntry(QAction *entry, qint8 zoom)
{
    for (QAction *item : {toolStripMenuItem2, toolStripMenuItem3, toolStripMenuItem4, toolStripMenuItem5,
                          toolStripMenuItem6, toolStripMenuItem7})
        item->setChecked(item == entry);
    revadov::SetZoom(zoom);
    Refresh_MF();
}

void Form1::toolStripMenuItem2_Click() { setZoomEntry(toolStripMenuItem2, 1); }
void Form1::toolStripMenuItem3_Click() { setZoomEntry(toolStripMenuItem3, 2); }
void Form1::toolStripMenuItem4_Click() { setZoomEntry(toolStripMenuItem4, 3); }
void Form1::toolStripMenuItem5_Click() { setZoomEntry(toolStripMenuItem5, 5); }
void Form1::toolStripMenuItem6_Click() { setZoomEntry(toolStripMenuItem6, 10); }
void Form1::toolStripMenuItem7_Click() { setZoomEntry(toolStripMenuItem7, 20); }

void Form1::startDocument(DocumentKind kind)
{
    const bool vehicle = kind == DocumentKind::Vehicle;
    revadov::Fahrzeug = vehicle;
    // A landscape shows only revadov1, docked to the painting area's corner.
    for (revadov *field : {revadov2, revadov3, revadov4, revadov5, revadov6})
        field->setVisible(vehicle);
    revadov1->setGeometry(vehicle ? Revadov1Place : LandscapeDock);
    setSizeRanges(kind);
    setSizeValues(vehicle ? core::SizeValues{28, 36, 50, 144} : core::SizeValues{0, 0, 50, 50});
    for (revadov *field : fields())
        field->Reset();
    Refresh_MF();
}

void Form1::fahrzeugToolStripMenuItem_Click() { startDocument(DocumentKind::Vehicle); }
void Form1::landschaftToolStripMenuItem_Click() { startDocument(DocumentKind::Landscape); }

// ---- Language files -------------------------------------------------------

void Form1::toolStripComboBox1_TextChanged()
{
    if (const std::optional<QString> file = languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);
}

void Form1::SetTexts(const QString &name)
{
    QFile file(findLanguageFile(name));
    if (!file.open(QIODevice::ReadOnly)) {
        m_dialogs.tell(this, QStringLiteral("Sprachdatei nicht gefunden"),
                       QStringLiteral("Die Sprachdatei ") + quoted(name)
                           + QStringLiteral(" kann nicht geöffnet werden. Die bisherigen Texte bleiben erhalten."));
        return;
    }
    const core::LanguageRead read = core::readLanguageFile(file.readAll());
    file.close();
    if (read.texts.version != Version)
        m_dialogs.tell(this, QStringLiteral("Sprachdateiversion stimmt nicht mit Programmversion überein"),
                       QStringLiteral("Die Version der Sprachdatei (") + read.texts.version
                           + QStringLiteral(") stimmt nicht mit der verwendeten Programmversion (") + Version
                           + QStringLiteral(") überein. Die folgende Aktion kann zu unerwarteten und falschen "
                                            "Beschriftungen führen. Bitte stellen Sie sicher, dass die Sprachdatei "
                                            "zur verwendeten Version kompatibel ist und besorgen Sie sich ggf. eine "
                                            "passende Version der Sprachdatei."));
    if (read.error != core::LanguageError::None) {
        m_dialogs.tell(this, QStringLiteral("Sprachdatei unvollständig"),
                       QStringLiteral("Die Sprachdatei ") + quoted(name)
                           + QStringLiteral(" endet vor Zeile 13 und wurde nicht angewendet. Die bisherigen Texte "
                                            "bleiben erhalten."));
        return;
    }
    applyLanguage(read.texts);
}

void Form1::setFarbpipetteText(const QString &text)
{
    // The shortcut text is shown only; no key is bound to the entry.
    farbpipetteToolStripMenuItem1->setText(text + QStringLiteral("\tStrg+Click"));
}

void Form1::applyLanguage(const core::LanguageTexts &texts)
{
    LangFarbtyp = texts.farbtyp;
    LangStatusbar = texts.statusbar;
    LangMenübar = texts.menubar;
    LangSonstige = texts.sonstige;

    setSizeLabels(QStringLiteral("   "));
    tabControl1->setTabText(0, LangSonstige[0]);
    tabControl1->setTabText(1, LangSonstige[1]);
    textBox1->setText(LangSonstige[8]);

    const std::array<QAction *, 18> menuEntries{
        toolStripMenuItem28->menuAction(),  neuToolStripMenuItem->menuAction(),
        fahrzeugToolStripMenuItem,          landschaftToolStripMenuItem,
        speichernToolStripMenuItem,         ladenToolStripMenuItem,
        importierenToolStripMenuItem,       einstellungenToolStripMenuItem->menuAction(),
        spracheToolStripMenuItem->menuAction(), werkzeugeToolStripMenuItem->menuAction(),
        farbpipetteToolStripMenuItem1,      dampfanimationToolStripMenuItem1,
        linieToolStripMenuItem1,            rechteckToolStripMenuItem1,
        freiZeichnenToolStripMenuItem,      füllenToolStripMenuItem,
        selektierenToolStripMenuItem,       infoToolStripMenuItem,
    };
    for (std::size_t k = 0; k < menuEntries.size(); ++k)
        menuEntries[k]->setText(LangMenübar[k]);
    setFarbpipetteText(LangMenübar[10]);

    toolStripDropDownButton1->setText(LangStatusbar[0]);
    toolStripSplitButton1->setText(LangStatusbar[1]);
    toolStripSplitButton2->setText(LangStatusbar[2]);
    farbeWählenToolStripMenuItem->setText(LangStatusbar[3]);
    toolStripMenuItem1->setText(LangStatusbar[3]);
    toolStripSplitButton3->setText(LangStatusbar[4]);
    tagToolStripMenuItem->setText(LangStatusbar[5]);
    nachtToolStripMenuItem->setText(LangStatusbar[6]);
    dämmerungToolStripMenuItem->setText(LangStatusbar[7]);
    starkeDämmerungToolStripMenuItem->setText(LangStatusbar[8]);
    showToolName(LangMenübar[14]);

    refill(toolStripComboBox2, LangFarbtyp);
    refill(toolStripComboBox3, LangFarbtyp);
}

// ---- Documents ------------------------------------------------------------

core::Document Form1::currentDocument() const
{
    core::Document document;
    document.kind = revadov::Fahrzeug ? DocumentKind::Vehicle : DocumentKind::Landscape;
    document.sizes = sizeValues();
    // Line breaks as the game's own tools write them.
    document.text = textBox1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    if (document.kind == DocumentKind::Landscape) {
        document.fields = {revadov1->grid()};
        return document;
    }
    for (const revadov *field : fields())
        document.fields.push_back(field->grid());
    return document;
}

void Form1::Speichern()
{
    const bool vehicle = revadov::Fahrzeug;
    saveFileDialog1.filter = vehicle ? QStringLiteral("Zoom4-Fahrzeuggrafik (*.fz4)")
                                     : QStringLiteral("Zoom4-Landschaftsgrafik (*.gz4)");
    saveFileDialog1.defaultSuffix = vehicle ? QStringLiteral("fz4") : QStringLiteral("gz4");
    const std::optional<QString> chosen = m_dialogs.chooseFileToSave(this, saveFileDialog1);
    if (!chosen)
        return;
    const QString fileName = core::withDefaultExtension(*chosen, saveFileDialog1.defaultSuffix);
    saveFileDialog1.fileName = fileName;
    auto failed = [&](const QString &why) {
        m_dialogs.tell(this, QStringLiteral("Fehler beim Speichern"),
                       QStringLiteral("Die Datei ") + quoted(fileName) + QStringLiteral(" konnte nicht gespeichert werden. ")
                           + why + QStringLiteral(" Eine vorhandene Datei dieses Namens ist unverändert."));
    };
    // A file marked read-only stays so, whoever runs the editor.
    const QFileInfo existing(fileName);
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner)) {
        failed(QStringLiteral("Sie ist schreibgeschützt."));
        return;
    }

    // The old file stays as it was until the new one is complete.
    const QByteArray bytes = core::writeDocument(currentDocument(), Version);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        failed(reason(file));
        return;
    }
    if (vehicle)
        enterRecentFile(fileName);
}

void Form1::Laden_Click()
{
    const std::optional<QString> chosen = m_dialogs.chooseFileToOpen(this, openFileDialog1);
    if (!chosen)
        return;
    openFileDialog1.fileName = *chosen;
    Laden(*chosen);
}

void Form1::Laden(const QString &FileName)
{
    // Every attempt enters the name, whatever became of it.
    openDocument(FileName);
    enterRecentFile(FileName);
}

void Form1::openDocument(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_dialogs.tell(this, QStringLiteral("Datei kann nicht geöffnet werden"),
                       QStringLiteral("Die Datei ") + quoted(FileName) + QStringLiteral(" kann nicht geöffnet werden. ")
                           + reason(file));
        return;
    }
    const std::optional<DocumentKind> kind = core::kindFromName(FileName);
    if (!kind) {
        m_dialogs.tell(this, QStringLiteral("Falsche Dateiauswahl"),
                       QStringLiteral("Keine Fahrzeug oder Landschafts Zoom4-Datei ausgewählt"));
        return;
    }
    const QByteArray bytes = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    const core::DocumentRead read = core::readDocument(bytes, *kind);
    if (read.error == core::DocumentError::VersionRefused) {
        // As loading always has: the new, empty landscape document remains.
        landschaftToolStripMenuItem_Click();
        m_dialogs.tell(this, QStringLiteral("Kompatibilitätsproblem mit Datei"),
                       QStringLiteral("Kann nicht geöffnet werden: Datei wurde nicht mit Q3V ") + core::landscapeVersionsText()
                           + QStringLiteral(" erstellt. Das Öffnen dieser Datei wurde aus Kompatibilitätsgründen gestoppt."));
    } else if (readFailed || read.error != core::DocumentError::None) {
        m_dialogs.tell(this, QStringLiteral("Datei beschädigt"),
                       QStringLiteral("Die Datei ") + quoted(FileName)
                           + QStringLiteral(" ist beschädigt und wurde nicht geöffnet. ")
                           + (readFailed ? reason(file) : core::describe(read.error))
                           + QStringLiteral(" Das Dokument im Editor bleibt unverändert."));
    } else {
        loadDocument(read.document);
    }
}

void Form1::loadDocument(const core::Document &document)
{
    if (document.kind == DocumentKind::Vehicle)
        fahrzeugToolStripMenuItem_Click();
    else
        landschaftToolStripMenuItem_Click();
    setSizeValues(document.sizes);
    // The text box keeps what it holds; the document's own text is not taken over.
    if (document.kind == DocumentKind::Landscape) {
        revadov1->setPixels(document.fields[0]);
        return;
    }
    const std::array<revadov *, 6> all = fields();
    for (std::size_t k = 0; k < all.size(); ++k)
        all[k]->setPixels(document.fields[k]);
}

// ---- Recent files ---------------------------------------------------------

void Form1::enterRecentFile(const QString &name)
{
    core::RecentFiles names;
    for (std::size_t k = 0; k < names.size(); ++k)
        names[k] = Dateien[k]->text();
    core::enterRecentFile(names, name);
    for (std::size_t k = 0; k < names.size(); ++k)
        Dateien[k]->setText(names[k]);
    showRecentFiles();
}

void Form1::showRecentFiles()
{
    for (QAction *slot : Dateien)
        toolStripMenuItem28->removeAction(slot);
    for (QAction *slot : Dateien)
        if (!slot->text().isEmpty())
            toolStripMenuItem28->addAction(slot);
}

void Form1::DateiClick1() { Laden(Dateien[0]->text()); }
void Form1::DateiClick2() { Laden(Dateien[1]->text()); }
void Form1::DateiClick3() { Laden(Dateien[2]->text()); }
void Form1::DateiClick4() { Laden(Dateien[3]->text()); }
void Form1::DateiClick5() { Laden(Dateien[4]->text()); }

} // namespace Q3V
