#include "editor/Form1.h"

#include "editor/TextBox.h"
#include "editor/core/WindowLayout.h"

#include <QAction>
#include <QTextDocument>

namespace Q3V {

using core::DocumentKind;
using Revadov::revadov;

void Form1::rückgängigToolStripMenuItem_Click()
{
    // A stroke still under way is a step of its own, taken back first.
    finishGestures();
    m_history.undo(*this);
    documentChanged();
}

void Form1::wiederholenToolStripMenuItem_Click()
{
    finishGestures();
    m_history.redo(*this);
    documentChanged();
}

bool Form1::isModified() const { return !m_history.isClean() || textBox1->document()->isModified(); }

void Form1::newDocument(DocumentKind kind)
{
    core::DocumentStep step{currentDocument(), m_fileName, {}, {}};
    startDocument(kind);
    m_fileName.clear();
    step.after = currentDocument();
    recordReplacement(std::move(step));
}

void Form1::recordReplacement(core::DocumentStep step)
{
    m_history.push(std::move(step));
    m_history.markClean();
    textBox1->document()->setModified(false);
    documentChanged();
}

void Form1::recordStep(core::Step step)
{
    m_history.push(std::move(step));
    documentChanged();
}

void Form1::documentChanged()
{
    rückgängigToolStripMenuItem->setEnabled(m_history.canUndo());
    wiederholenToolStripMenuItem->setEnabled(m_history.canRedo());
}

void Form1::finishGestures()
{
    for (revadov *f : fields())
        f->finishGesture();
}

revadov *Form1::field(int number) const { return fields()[std::size_t(number - 1)]; }

// ---- What the steps act on -------------------------------------------------

void Form1::setCells(int number, const std::vector<core::Cell> &cells) { field(number)->setCells(cells); }

void Form1::resizeField(int number, QSize size)
{
    field(number)->resize(quint32(size.width()), quint32(size.height()));
}

void Form1::showDocument(const core::Document &document, const QString &fileName)
{
    const bool vehicle = document.kind == DocumentKind::Vehicle;
    revadov::Fahrzeug = vehicle;
    for (revadov *f : {revadov2, revadov3, revadov4, revadov5, revadov6})
        f->setVisible(vehicle);
    revadov1->setGeometry(vehicle ? core::Revadov1Place : core::LandscapeDock);
    setSizeRanges(document.kind);
    showSizeValues(document.sizes);
    if (vehicle) {
        for (std::size_t k = 0; k < document.fields.size(); ++k)
            fields()[k]->setGrid(document.fields[k]);
    } else {
        revadov1->setGrid(document.fields[0]);
        // The vehicle-only fields stay hidden with their sizes, cleared.
        for (revadov *f : {revadov2, revadov3, revadov4, revadov5, revadov6})
            f->Reset();
    }
    const QString text = core::textFromFile(document.text);
    if (textBox1->toPlainText() != text)
        textBox1->setText(text);
    m_fileName = fileName;
}

} // namespace Q3V
