// The palette beside the fields where the window has room for it, else on a
// tab of its own beside the settings, as at the start size. X swaps the two
// sides' values. The types view's legend has a tab of its own too, shown
// while the view is.
#include "editor/Form1.h"

#include "editor/PalettePanel.h"
#include "editor/TypeLegend.h"
#include "editor/core/DocumentColours.h"
#include "editor/core/ShownText.h"
#include "editor/core/WindowLayout.h"
#include "paintfield/core/TypeColours.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Q3V {

using Revadov::revadov;

void Form1::buildPalette()
{
    tabPage3 = new QWidget;
    tabPage3->setObjectName(QStringLiteral("tabPage3"));
    palettePanel = new PalettePanel(m_drawing, tabPage3);
    palettePanel->setObjectName(QStringLiteral("palette"));
    auto *page = new QVBoxLayout(tabPage3);
    page->setContentsMargins(2, 3, 2, 0);
    page->addWidget(palettePanel);
    tabControl1->addTab(tabPage3, core::shownLabel(text(core::Text::PaletteTab), core::MaxShownCaptionLength));
    connect(&m_drawing, &DrawingState::valueChanged, palettePanel, &PalettePanel::sideValueChanged);
    connect(palettePanel, &PalettePanel::taken, this, &Form1::showSideValue);
    // Only the palette's own tab shows colours not counted while it was hidden;
    // beside the fields they were counted with every change.
    connect(tabControl1, &QTabWidget::currentChanged, this, [this] {
        if (tabControl1->currentWidget() == tabPage3)
            showPaletteColours();
    });
    // Counting a vehicle of a colour a pixel takes milliseconds: a burst of
    // changes (undo after undo, a held key) costs one count of the colours
    // and of the types, and no change waits for it.
    m_countsDue = new QTimer(this);
    m_countsDue->setSingleShot(true);
    m_countsDue->setInterval(0);
    connect(m_countsDue, &QTimer::timeout, this, &Form1::showPaletteColours);
    connect(m_countsDue, &QTimer::timeout, this, &Form1::showTypeLegend);

    tabPage4 = new QWidget;
    tabPage4->setObjectName(QStringLiteral("tabPage4"));
    typeLegend = new TypeLegend(tabPage4);
    typeLegend->setObjectName(QStringLiteral("typeLegend"));
    auto *legendPage = new QVBoxLayout(tabPage4);
    legendPage->setContentsMargins(0, 0, 0, 0);
    legendPage->addWidget(typeLegend);
    tabControl1->addTab(tabPage4, core::shownLabel(text(core::Text::TypesScene), core::MaxShownCaptionLength));
    tabControl1->setTabVisible(tabControl1->indexOf(tabPage4), false);
    // The legend follows a stroke as it goes, from the cells each move wrote.
    for (revadov *f : fields())
        connect(f, &revadov::pixelsWritten, this, &Form1::followTypeLegend);
}

void Form1::typenToolStripMenuItem_Click()
{
    setScene(Revadov::core::TimeOfDay(Revadov::core::TypesScene));
    tabControl1->setCurrentWidget(tabPage4);
}

void Form1::showTypeLegend()
{
    const bool typesView = m_drawing.scene() == Revadov::core::TypesScene;
    tabControl1->setTabVisible(tabControl1->indexOf(tabPage4), typesView);
    if (!typesView) {
        m_typeTally.reset();
        return;
    }
    m_typeTally.emplace(m_document.document());
    showTypeCounts();
}

void Form1::followTypeLegend(std::span<const Revadov::core::CellChange> writes)
{
    if (!m_typeTally)
        return;
    for (const Revadov::core::CellChange &write : writes) {
        m_typeTally->add(write.before, -1);
        m_typeTally->add(write.after, 1);
    }
    showTypeCounts();
}

void Form1::showTypeCounts()
{
    typeLegend->setCounts(m_typeTally->counts(), [this](qint32 type, qint64 count) {
        const int position = Revadov::core::positionOfValue(type);
        const QString name = position >= 0 ? LangFarbtyp[std::size_t(position)] : typeName(type);
        // Both at once: a type's name from a language file may hold a "%2" itself.
        return text(core::Text::TypeCountLine).arg(name, QString::number(count));
    });
}

void Form1::setPaletteTexts()
{
    tabControl1->setTabText(tabControl1->indexOf(tabPage3),
                            core::shownLabel(text(core::Text::PaletteTab), core::MaxShownCaptionLength));
    tabControl1->setTabText(tabControl1->indexOf(tabPage4),
                            core::shownLabel(text(core::Text::TypesScene), core::MaxShownCaptionLength));
    showTypeLegend();
    const auto label = [this](core::Text line) { return core::shownLabel(text(line), core::MaxShownCaptionLength); };
    palettePanel->setTexts({QStringList(LangFarbtyp.begin(), LangFarbtyp.end()), label(core::Text::PaletteTypes),
                            label(core::Text::PaletteRecent), label(core::Text::PaletteDocument),
                            label(core::Text::PaletteLeft), label(core::Text::PaletteRight),
                            label(core::Text::HexRefused)});
}

QSize Form1::paletteRoom() const
{
    return {palettePanel->sizeHint().width(),
            core::TabControl1Place.height() - tabControl1->tabBar()->sizeHint().height()};
}

void Form1::placePalette(const std::optional<QRect> &place)
{
    const bool beside = palettePanel->parentWidget() != tabPage3;
    if (place && !beside) {
        palettePanel->setParent(centralWidget());
        palettePanel->setAutoFillBackground(true);
    } else if (!place && beside) {
        tabPage3->layout()->addWidget(palettePanel);
    }
    tabControl1->setTabVisible(tabControl1->indexOf(tabPage3), !place);
    if (place) {
        palettePanel->setGeometry(*place);
        palettePanel->show();
    }
    if (place && !beside)
        showPaletteColours();
}

void Form1::showPaletteColours()
{
    // Counted only while they are shown: the document changes far more often than it is looked at.
    if (!palettePanel->isVisibleTo(this))
        return;
    const std::vector<qint32> values = core::documentColours(m_document.document());
    palettePanel->setDocumentColours(values, documentColourTips(values));
}

void Form1::swapSides()
{
    m_drawing.swap();
    showSideValue(0);
    showSideValue(1);
}

bool Form1::pointerOverDrawing() const
{
    if (palettePanel->underMouse() || tabPage3->underMouse())
        return true;
    for (auto [f, number] : fieldsInUse())
        if (f->underMouse())
            return true;
    return false;
}

} // namespace Q3V
