// The live preview beside the window: shown and hidden from "Einstellungen",
// remembered, and told of every change the fields may show.
#include "editor/Form1.h"

#include "editor/ActionTable.h"
#include "editor/PreviewPanel.h"
#include "editor/core/WindowLayout.h"

#include <QScreen>

namespace Q3V {

using Revadov::revadov;

namespace {

// The preview's size when first shown, and the narrowest it is made to stand beside the window.
constexpr QSize PreviewStartSize(560, 260);
constexpr int PreviewNarrowest = 240;

} // namespace

void Form1::buildPreview()
{
    vorschau = new PreviewPanel(
        fields(), [this] { return std::pair(m_document.kind(), m_document.sizes()); }, this);
    vorschau->setWindowTitle(text(core::Text::PreviewEntry));
    vorschau->resize(PreviewStartSize);
    // Every write of a field's pixels, a gesture's or the document's (undo,
    // redo, set-down pixels, sizes, a new document of either kind, which
    // writes every field in use), and its floating pixels.
    for (int k = 0; k < int(fields().size()); ++k) {
        revadov *f = fields()[std::size_t(k)];
        connect(f, &revadov::pixelsChanged, vorschau, [this, k](const QRect &cells) { vorschau->changed(k, cells); });
        connect(f, &revadov::selectionChanged, vorschau, [this, k] { vorschau->changed(k, {}); });
    }
    connect(vorschau, &PreviewPanel::closed, this, [this] {
        entry(&Form1::vorschauToolStripMenuItem_Click)->setChecked(false);
        settingChanged(core::Setting::Preview);
    });
}

void Form1::vorschauToolStripMenuItem_Click()
{
    const bool shown = entry(&Form1::vorschauToolStripMenuItem_Click)->isChecked();
    if (shown && !vorschau->isVisible()) {
        // Beside the window, where it hides nothing of it, within the screen.
        // Its frame is not known before it is shown: this window's stands for it.
        const QSize frame = frameGeometry().size() - size();
        if (const QScreen *on = screen()) {
            const QRect place = core::placeBeside(frameGeometry(), PreviewStartSize + frame, on->availableGeometry(), 8,
                                                  PreviewNarrowest);
            vorschau->move(place.topLeft());
            vorschau->resize(place.size() - frame);
        }
        vorschau->show();
    } else if (!shown) {
        vorschau->hide();
    }
    settingChanged(core::Setting::Preview);
}

} // namespace Q3V
