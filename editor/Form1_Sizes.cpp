/*
 * Carries the document's four sizes between the number boxes, their labels and the document, and
 * switches the window between the two document kinds. An edit in a box passes all four values to
 * the document at once, while values set by the code are held back by the shared flag
 * m_settlingSizes. A change of kind must set the minimums before new sizes are shown, because a
 * spin box clamps what it is given.
 */
#include "editor/Form1.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;
using namespace core::LanguageTextPositions;

namespace {

void setLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    // Fits the label to its new text, so that a longer translation is not cut at the old width.
    label->adjustSize();
}

} // namespace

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
    // The kind is read from the document, so the labels are right only once it already holds the
    // new one.
    if (m_document.kind() == DocumentKind::Vehicle) {
        setLabelText(label8, length(s.size1, afterMm, LangSonstige[SonstigeText::VehicleSize1]));
        setLabelText(label7, length(s.size2, afterMm, LangSonstige[SonstigeText::VehicleSize2LandscapeSize4]));
        setLabelText(label6, length(s.size3, afterMm, LangSonstige[SonstigeText::BothSize3]));
        setLabelText(label5, length(s.size4, afterMm, LangSonstige[SonstigeText::VehicleSize4]));
        return;
    }
    setLabelText(label8, LangSonstige[SonstigeText::LandscapeSize1]);
    setLabelText(label7, LangSonstige[SonstigeText::LandscapeSize2]);
    setLabelText(label6, length(s.size3, QStringLiteral(" "), LangSonstige[SonstigeText::BothSize3]));
    setLabelText(label5, length(s.size4, QStringLiteral(" "), LangSonstige[SonstigeText::VehicleSize2LandscapeSize4]));
}

std::vector<std::pair<revadov *, int>> Form1::fieldsInUse() const
{
    std::vector<std::pair<revadov *, int>> inUse;
    // The number stays beside its field so that zoomTo can tell which one the pointer's position
    // belongs to.
    for (int number : m_document.fieldsInUse())
        inUse.emplace_back(field(number), number);
    return inUse;
}

void Form1::resizeMFs() { m_document.resize(sizeValues()); }

void Form1::Refresh_MF()
{
    for (auto [field, number] : fieldsInUse())
        field->Refresh();
}

void Form1::numericUpDown_ValueChanged()
{
    // While the flag is set the boxes may hold a mix of old and new sizes, which must not reach
    // the document.
    if (!m_settlingSizes)
        resizeMFs();
}

void Form1::setSizeRanges(DocumentKind kind)
{
    // A value that a raised minimum lifts is applied with the values that follow.
    m_settlingSizes = true;
    // Raising a minimum from 1 to 4 would turn a value of 2 into 4 and announce the change.
    numericUpDown1->setMinimum(core::sizeRange(1, kind).minimum);
    numericUpDown2->setMinimum(core::sizeRange(2, kind).minimum);
    m_settlingSizes = false;
}

void Form1::showSizeValues(const core::SizeValues &sizes)
{
    m_settlingSizes = true;
    numericUpDown1->setValue(sizes.size1);
    numericUpDown2->setValue(sizes.size2);
    numericUpDown3->setValue(sizes.size3);
    numericUpDown4->setValue(sizes.size4);
    m_settlingSizes = false;
    setSizeLabels(QStringLiteral(" "));
}

QAction *Form1::zoomEntry(int zoom) const
{
    QAction *level = entry(Group::Zoom, zoom);
    // A level without a menu entry, such as 7, falls back to the entry for 5.
    return level ? level : entry(Group::Zoom, 5);
}

// A zoom chosen from the menu keeps each field's centre in view.
void Form1::toolStripMenuItem2_Click() { zoomTo(1, 0, {}); }
// Number 0 stands for no field, so each one uses its own zoomAnchor() and the empty point is
// ignored.
void Form1::toolStripMenuItem3_Click() { zoomTo(2, 0, {}); }
void Form1::toolStripMenuItem4_Click() { zoomTo(3, 0, {}); }
void Form1::toolStripMenuItem5_Click() { zoomTo(5, 0, {}); }
void Form1::toolStripMenuItem6_Click() { zoomTo(10, 0, {}); }
void Form1::toolStripMenuItem7_Click() { zoomTo(20, 0, {}); }

void Form1::setDocumentKind(DocumentKind kind)
{
    m_drawing.setKind(kind);
    // A landscape shows only revadov1, docked to the painting area's corner.
    const bool vehicle = kind == DocumentKind::Vehicle;
    for (revadov *field : {revadov2, revadov3, revadov4, revadov5, revadov6})
        field->setVisible(vehicle);
    setSizeRanges(kind);
}

void Form1::fahrzeugToolStripMenuItem_Click() { newDocument(DocumentKind::Vehicle); }
void Form1::landschaftToolStripMenuItem_Click() { newDocument(DocumentKind::Landscape); }

} // namespace Q3V
