#include "editor/Form1.h"

#include "editor/core/WindowLayout.h"

#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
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
    const core::WindowPlaces places = core::windowPlaces(size());
    panel1->setGeometry(places.panel1);
    tabControl1->setGeometry(places.tabControl1);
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
    // Where each field is anchored is taken from what it shows before the zoom.
    std::vector<std::pair<revadov *, QPointF>> anchors;
    for (auto [f, n] : fieldsInUse())
        anchors.emplace_back(f, n == number ? at : f->zoomAnchor());
    zoomEntry(zoom)->setChecked(true);
    m_drawing.setZoom(zoom);
    storeSetting(QStringLiteral("Zoom"), zoom);
    layoutWindow();
    for (auto [f, anchor] : anchors)
        f->rescaleAround(anchor, before);
    toolStripDropDownButton1->setText(LangStatusbar[StatusbarText::ZoomFaktor] + QStringLiteral(" ")
                                      + zoomEntry(zoom)->text());
}

void Form1::zoomAt(int number, int steps, QPointF at) { zoomTo(zoomStepped(m_drawing.zoom(), steps), number, at); }

void Form1::updateTitle()
{
    if (!m_loaded)
        return;
    const QString title = Messages::windowTitle(m_texts, Version);
    const QString unsaved = m_document.isModified() ? QStringLiteral("*") : QString();
    if (m_document.fileName().isEmpty())
        setWindowTitle(unsaved + title);
    else
        setWindowTitle(QFileInfo(m_document.fileName()).fileName() + unsaved + QStringLiteral(" – ") + title);
}

void Form1::showSwatch(int side)
{
    QToolButton *button = side == 0 ? toolStripSplitButton1 : toolStripSplitButton2;
    button->setIcon(QPixmap::fromImage(revadov::swatch(m_drawing.value(side), button->iconSize().width())));
}

void Form1::showPointer(int number, int column, int row)
{
    if (column < 0) {
        toolStripStatusLabel2->clear();
        return;
    }
    const QString text =
        QStringLiteral("%1, %2: %3").arg(column).arg(row).arg(typeName(field(number)->pixel(column, row)));
    // What does not fit is cut at its end, never in the middle of the other controls.
    toolStripStatusLabel2->setToolTip(text);
    toolStripStatusLabel2->setText(
        toolStripStatusLabel2->fontMetrics().elidedText(text, Qt::ElideRight, toolStripStatusLabel2->width()));
}

} // namespace Q3V
