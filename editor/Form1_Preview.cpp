// The live preview beside the window: shown and hidden from "Einstellungen",
// remembered, and told of every change the fields may show.
#include "editor/Form1.h"

#include "editor/ActionTable.h"
#include "editor/PreviewPanel.h"

namespace Q3V {

using Revadov::revadov;

void Form1::buildPreview()
{
    vorschau = new PreviewPanel(
        fields(), [this] { return std::pair(m_document.kind(), m_document.sizes()); }, this);
    vorschau->setWindowTitle(text(core::Text::PreviewEntry));
    vorschau->resize(560, 260);
    for (revadov *f : fields()) {
        connect(f, &revadov::pixelsWritten, vorschau, &PreviewPanel::follow);
        connect(f, &revadov::selectionChanged, vorschau, &PreviewPanel::follow);
    }
    // What the document writes into the fields itself: undo, redo, set-down pixels, sizes, a new document.
    connect(&m_document, &core::EditedDocument::cellsChanged, vorschau, &PreviewPanel::follow);
    connect(&m_document, &core::EditedDocument::blockChanged, vorschau, &PreviewPanel::follow);
    connect(&m_document, &core::EditedDocument::fieldResized, vorschau, &PreviewPanel::follow);
    connect(&m_document, &core::EditedDocument::replaced, vorschau, &PreviewPanel::follow);
    connect(vorschau, &PreviewPanel::closed, this, [this] {
        entry(&Form1::vorschauToolStripMenuItem_Click)->setChecked(false);
        settingChanged(core::Setting::Preview);
    });
}

void Form1::vorschauToolStripMenuItem_Click()
{
    const bool shown = entry(&Form1::vorschauToolStripMenuItem_Click)->isChecked();
    if (shown && !vorschau->isVisible()) {
        // Beside the window, where it hides nothing of it.
        vorschau->move(frameGeometry().topRight() + QPoint(8, 0));
        vorschau->show();
    } else if (!shown) {
        vorschau->hide();
    }
    settingChanged(core::Setting::Preview);
}

} // namespace Q3V
