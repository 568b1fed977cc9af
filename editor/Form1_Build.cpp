#include "editor/Form1.h"

#include "editor/Controls.h"
#include "editor/TextBox.h"
#include "editor/core/WindowLayout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

using namespace Controls;

namespace {

// Where the size descriptions start: right of the size fields' 6 + 68 pixels.
constexpr int DescriptionX = 78;

} // namespace

void Form1::InitializeComponent()
{
    setObjectName(QStringLiteral("Form1"));
    // The version is added once the window loads.
    setWindowTitle(Messages::windowTitle(m_texts, QString()));
    // The start size is the smallest; a larger window gives the fields the room.
    setMinimumSize(core::StartClientSize);
    resize(core::StartClientSize);
    setCentralWidget(new QWidget(this));
    buildMenuBar();
    buildStatusStrip();
    buildFields();
    buildTabs();
    buildDocumentColours();
    buildPalette();
    buildPreview();
    // The German texts until the language is applied, as everywhere in the window.
    const core::LanguageTexts &german = core::builtInTexts();
    const Messages::FileDialogTexts open = Messages::openDialog(german);
    openFileDialog1 = {open.title, open.filter, QString(), Messages::untitled(german)};
    const Messages::FileDialogTexts save = Messages::saveDialog(german, true);
    saveFileDialog1 = {save.title, save.filter, core::extensionOf(core::DocumentKind::Vehicle).mid(1),
                       Messages::untitled(german)};
    const Messages::FileDialogTexts exported = Messages::exportDialog(german);
    exportDialog = {exported.title, exported.filter, QStringLiteral("png"), {}};
    const Messages::FileDialogTexts imported = Messages::importDialog(german);
    importDialog = {imported.title, imported.filter, QString(), {}, true};
    wireEvents();
}

void Form1::buildMenuBar()
{
    buildActions();
    toolStripComboBox1 = comboInMenu(QStringLiteral("toolStripComboBox1"), menu(Menu::Language));
    toolStripComboBox1->addItems({core::GermanEntry, core::EnglishEntry, core::UserDefinedEntry});
    toolStripComboBox1->setCurrentIndex(0);
    setActionTexts();
}

void Form1::buildFields()
{
    QWidget *area = centralWidget();
    panel1 = new QWidget(area);
    panel1->setObjectName(QStringLiteral("panel1"));
    panel1->setGeometry(core::Panel1Place);

    // Makes one field at its start place. The place is also its largest size; a fixed field has it
    // as its smallest size as well and so cannot change at all, while the others may shrink.
    // Within this function the name hides the method field(int).
    auto field = [](const QString &name, QWidget *parent, QRect place, bool fixed) {
        auto *f = new revadov(parent);
        f->setObjectName(name);
        f->setGeometry(place);
        f->setMaximumSize(place.size());
        if (fixed)
            f->setMinimumSize(place.size());
        return f;
    };
    // These two are children of panel1, so their places count from the panel's corner and they
    // move and hide with it. The other four count from the corner of the central widget.
    revadov3 = field(QStringLiteral("revadov3"), panel1, core::Revadov3Place, false);
    revadov5 = field(QStringLiteral("revadov5"), panel1, core::Revadov5Place, false);
    revadov1 = field(QStringLiteral("revadov1"), area, core::Revadov1Place, true);
    revadov6 = field(QStringLiteral("revadov6"), area, core::Revadov6Place, true);
    revadov4 = field(QStringLiteral("revadov4"), area, core::Revadov4Place, false);
    revadov2 = field(QStringLiteral("revadov2"), area, core::Revadov2Place, false);
}

void Form1::buildTabs()
{
    tabControl1 = new QTabWidget(centralWidget());
    tabControl1->setObjectName(QStringLiteral("tabControl1"));
    tabControl1->setGeometry(core::TabControl1Place);
    tabPage1 = new QWidget;
    tabPage1->setObjectName(QStringLiteral("tabPage1"));
    tabPage2 = new QWidget;
    tabPage2->setObjectName(QStringLiteral("tabPage2"));
    tabControl1->addTab(tabPage1, QStringLiteral("Einstellungen"));
    tabControl1->addTab(tabPage2, QStringLiteral("Texte"));
    // Right of the tabs, where the status strip has no room left at the start
    // size: the pixel under the pointer, and the document's colours.
    tabRowCorner = new QWidget(tabControl1);
    tabRowCorner->setObjectName(QStringLiteral("tabRowCorner"));
    auto *corner = new QHBoxLayout(tabRowCorner);
    corner->setContentsMargins(0, 0, 2, 0);
    corner->setSpacing(6);
    pixelUnderPointer = new QLabel(tabRowCorner);
    pixelUnderPointer->setObjectName(QStringLiteral("pixelUnderPointer"));
    pixelUnderPointer->setTextFormat(Qt::PlainText);
    pixelUnderPointer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Opaque, so that its repaint paints nothing beneath it (its size is set with the window's layout).
    pixelUnderPointer->setAutoFillBackground(true);
    corner->addWidget(pixelUnderPointer);
    tabControl1->setCornerWidget(tabRowCorner, Qt::TopRightCorner);

    struct Row
    {
        QSpinBox *&field;
        QLabel *&label;
        const char *fieldName;
        const char *labelName;
        int y;
        int number;
        int value;
    };
    // The values of the document the window starts with.
    const core::SizeValues &start = m_document.sizes();
    const Row rows[] = {
        {numericUpDown4, label5, "numericUpDown4", "label5", 6, 4, start.size4},
        {numericUpDown3, label6, "numericUpDown3", "label6", 32, 3, start.size3},
        {numericUpDown2, label7, "numericUpDown2", "label7", 58, 2, start.size2},
        {numericUpDown1, label8, "numericUpDown1", "label8", 84, 1, start.size1},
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
        row.label->setTextFormat(Qt::PlainText); // language lines show as written, markup and all
        // Beside its field, not over it, the descriptions in one column.
        row.label->move(DescriptionX, row.y + 2);
        row.label->adjustSize();
    }

    textBox1 = new TextBox(80, tabPage2);
    textBox1->setObjectName(QStringLiteral("textBox1"));
    // At (6, 6) and as large as the page allows: 537 pixels would reach past its edge.
    auto *textPage = new QVBoxLayout(tabPage2);
    textPage->setContentsMargins(6, 6, 6, 6);
    textPage->addWidget(textBox1);
    textBox1->setText(m_document.text());
}

void Form1::wireEvents()
{
    installEventFilter(this);
    for (revadov *field : fields())
        field->installEventFilter(this);

    connect(toolStripSplitButton1, &QToolButton::clicked, this, &Form1::toolStripSplitButton1_ButtonClick);
    connect(toolStripComboBox2, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox2_TextChanged);
    connect(toolStripSplitButton2, &QToolButton::clicked, this, &Form1::toolStripSplitButton2_ButtonClick);
    connect(toolStripComboBox3, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox3_TextChanged);
    connect(toolStripComboBox1, &QComboBox::editTextChanged, this, &Form1::toolStripComboBox1_TextChanged);
    for (QSpinBox *size : {numericUpDown1, numericUpDown2, numericUpDown3, numericUpDown4})
        connect(size, &QSpinBox::valueChanged, this, &Form1::numericUpDown_ValueChanged);

    wireDocument();
    wireSelection();
    wireActions();
    updateSaveEntries();
    for (int number = 1; number <= 6; ++number) {
        connect(field(number), &revadov::edited, this,
                [this, number](const Revadov::core::GridChange &change, qint8 tool) {
                    const ActionRow *row = toolRow(tool);
                    m_document.gestureEnded(number, change, row ? row->label : core::StepLabel::Stroke);
                });
        connect(field(number), &revadov::picked, this, [this](int side) {
            if (m_drawing.scene() == Revadov::core::TypesScene)
                m_drawing.typeTaken(side);
            else
                m_drawing.valueTaken(side);
            showSideValue(side);
        });
        connect(field(number), &revadov::zoomRequested, this,
                [this, number](int steps, QPointF at) { zoomAt(number, steps, at); });
        connect(field(number), &revadov::hovered, this, [this, number](int column, int row) {
            if (column >= 0)
                m_lastField = number;
            showPointer(number, column, row);
        });
    }
}

} // namespace Q3V
