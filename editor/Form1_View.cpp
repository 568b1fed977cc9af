#include "editor/Form1.h"

#include "editor/core/ShownText.h"
#include "editor/core/WindowLayout.h"

#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace Q3V {

using Revadov::revadov;
using namespace Revadov::core;
using namespace core::LanguageTextPositions;

void Form1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    layoutWindow();
    geometryChanged();
}

void Form1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    geometryChanged();
}

void Form1::layoutWindow()
{
    // What each field needs to show all its pixels, given all the room there is.
    std::array<QSize, 6> needs;
    for (std::size_t k = 0; k < needs.size(); ++k)
        needs[k] = fields()[k]->fittingSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const int bar = revadov1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, revadov1);
    const core::WindowPlaces places = core::windowPlaces(size(), needs, bar, paletteRoom());
    panel1->setGeometry(places.panel1);
    tabControl1->setGeometry(places.tabControl1);
    placePalette(places.palette);
    // The tabs' row beside the tabs is the pixel readout's and the colours' button's. The
    // readout is of a fixed size, as tall as the button: its text, which changes at every
    // move of the pointer, then lays out and repaints nothing but itself, not the tabs.
    const int besideTabs = places.tabControl1.width() - tabControl1->tabBar()->sizeHint().width();
    const QSize button = farbenToolStripDropDownButton->sizeHint();
    pixelUnderPointer->setFixedSize(std::max(0, besideTabs - button.width() - 16), button.height());
    const std::array<QRect, 6> starts{core::Revadov1Place, core::Revadov2Place, core::Revadov3Place,
                                      core::Revadov4Place, core::Revadov5Place, core::Revadov6Place};
    for (std::size_t k = 0; k < starts.size(); ++k) {
        revadov *f = fields()[k];
        const bool landscape = k == 0 && m_document.kind() == core::DocumentKind::Landscape;
        const QRect place = landscape ? places.landscape : places.fields[k];
        const QSize start = landscape ? core::LandscapeDock.size() : starts[k].size();
        const QSize extent = core::fieldExtent(place.size(), start, f->fittingSize(place.size()));
        f->setMaximumSize(extent);
        f->setGeometry(QRect(place.topLeft(), extent));
    }
}

void Form1::zoomTo(int zoom, int number, QPointF at)
{
    const int before = m_drawing.zoom();
    // Where each field is anchored is taken from what it shows before the zoom;
    // the new layout may resize a field and so cut its scroll short.
    std::vector<std::tuple<revadov *, QPointF, QPoint>> anchors;
    for (auto [f, n] : fieldsInUse())
        anchors.emplace_back(f, n == number ? at : f->zoomAnchor(),
                             QPoint(f->horizontalScrollBar()->value(), f->verticalScrollBar()->value()));
    zoomEntry(zoom)->setChecked(true);
    m_drawing.setZoom(zoom);
    settingChanged(core::Setting::Zoom);
    layoutWindow();
    for (auto [f, anchor, scroll] : anchors)
        f->rescaleAround(anchor, before, scroll);
    toolStripDropDownButton1->setText(LangStatusbar[StatusbarText::ZoomFaktor] + QStringLiteral(" ")
                                      + zoomEntry(zoom)->text());
}

void Form1::rasterToolStripMenuItem_Click()
{
    const bool shown = entry(&Form1::rasterToolStripMenuItem_Click)->isChecked();
    for (revadov *f : fields())
        f->showGrid(shown);
    settingChanged(core::Setting::Grid);
}

void Form1::zoomAt(int number, int steps, QPointF at) { zoomTo(zoomStepped(m_drawing.zoom(), steps), number, at); }

void Form1::zoomByKey(int steps)
{
    // The pixel under the pointer stays where it is; without a pointer over a
    // field, what the field last used shows keeps its place.
    const int number = targetField();
    const revadov *f = field(number);
    if (f->underMouse())
        zoomAt(number, steps, f->viewport()->mapFromGlobal(QCursor::pos()));
    else
        zoomAt(0, steps, {});
}

void Form1::zoomInByKey() { zoomByKey(1); }
void Form1::zoomOutByKey() { zoomByKey(-1); }

void Form1::einpassenToolStripMenuItem_Click()
{
    std::array<QSize, 6> grids;
    for (std::size_t k = 0; k < grids.size(); ++k)
        grids[k] = QSize(fields()[k]->gridWidth(), fields()[k]->gridHeight());
    const int bar = revadov1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, revadov1);
    zoomTo(core::fittingZoom(size(), grids, m_document.kind() == core::DocumentKind::Landscape, bar, paletteRoom()), 0,
           {});
}

void Form1::updateTitle()
{
    if (!m_loaded)
        return;
    const QString title = Messages::windowTitle(m_texts, Version);
    const QString unsaved = m_document.isModified() ? QStringLiteral("*") : QString();
    if (m_document.fileName().isEmpty())
        setWindowTitle(unsaved + title);
    else
        setWindowTitle(core::withControlsShown(QFileInfo(m_document.fileName()).fileName()) + unsaved
                       + QStringLiteral(" – ") + title);
}

void Form1::showSwatch(int side)
{
    QToolButton *button = side == 0 ? toolStripSplitButton1 : toolStripSplitButton2;
    button->setIcon(QPixmap::fromImage(revadov::swatch(m_drawing.value(side), button->iconSize().width())));
}

void Form1::showPointer(int number, int column, int row)
{
    m_hoveredField = column < 0 ? 0 : number;
    m_hoveredCell = QPoint(column, row);
    if (column < 0) {
        pixelUnderPointer->clear();
        return;
    }
    const QString text =
        QStringLiteral("%1, %2: %3").arg(column).arg(row).arg(typeName(field(number)->pixel(column, row)));
    // What does not fit is cut at its end, never in the middle of the other controls.
    pixelUnderPointer->setToolTip(text);
    pixelUnderPointer->setText(m_readout.fitted(text, pixelUnderPointer->font(), pixelUnderPointer->width()));
}

} // namespace Q3V
