// The settings: read once the window stands, each value kept when it changes
// and written once changes rest (so that a killed editor forgets little),
// every key at close.
#include "editor/Form1.h"

#include "editor/core/SettingsStore.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSettings>

namespace Q3V {

using namespace Revadov::core;

using core::Setting;

void Form1::readSettings()
{
    // What is applied here is not written back while it is applied.
    const QScopedValueRollback reading(m_readingSettings, true);
    // A store that cannot be used is told of once, here; the editor then
    // starts with the defaults and leaves the file alone at close.
    if (const core::FileReadError problem = m_settings.problem(); problem != core::FileReadError::None)
        tell(Messages::settingsUnusable(m_texts, m_settings.place().name, core::describe(problem, m_texts)));
    else if (m_settings.foreignValuesKept())
        tell(Messages::settingsUnusable(m_texts, m_settings.place().name, text(core::Text::SettingsForeignKept)));
    else if (m_settings.foreignValues() > 0)
        tell(Messages::settingsValuesDropped(m_texts, m_settings.place().name, m_settings.foreignValues()));
    auto stored = [this](Setting key, const QVariant &fallback = {}) { return m_settings.value(key, fallback); };

    {
        // Applied once, below, whether or not the stored entry differs from the one shown.
        const QSignalBlocker quiet(toolStripComboBox1);
        toolStripComboBox1->setEditText(stored(Setting::Language, core::GermanEntry).toString());
    }
    if (const std::optional<QString> file = core::languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);

    for (int k = 0; k < core::RecentSlots; ++k)
        m_recentFiles[std::size_t(k)] = stored(core::recentSlot(k)).toString();
    showRecentFiles();

    // Where the user left off: each value taken only when it is one the window can show.
    restoreStoredGeometry(stored(Setting::Geometry).toByteArray());
    const int zoom = stored(Setting::Zoom, 5).toInt();
    if (std::find(ZoomLevels.begin(), ZoomLevels.end(), zoom) != ZoomLevels.end())
        zoomEntry(zoom)->trigger();
    if (QAction *scene = entry(Group::Scene, stored(Setting::Scene, 0).toInt()); scene && !scene->isChecked())
        scene->trigger();
    if (stored(Setting::Grid).toString() == u"true") {
        entry(&Form1::rasterToolStripMenuItem_Click)->setChecked(true);
        rasterToolStripMenuItem_Click();
    }
    if (stored(Setting::Preview).toString() == u"true") {
        entry(&Form1::vorschauToolStripMenuItem_Click)->setChecked(true);
        // Beside the window once it stands.
        QTimer::singleShot(0, this, &Form1::vorschauToolStripMenuItem_Click);
    }
    const QString typeMap = stored(Setting::ExportTypeMap).toString();
    if (typeMap == u"true" || typeMap == u"false")
        m_exportChoice.typeMap = typeMap == u"true";
    readSideValues();
    const QString folder = stored(Setting::Folder).toString();
    if (QFileInfo(folder).isDir()) {
        m_lastFolder = folder;
        openFileDialog1.fileName = QDir(folder).filePath(Messages::untitled(m_texts));
    }
}

QVariant Form1::settingValue(Setting key) const
{
    switch (key) {
    case Setting::Version: return Version;
    case Setting::Language: return toolStripComboBox1->currentText();
    case Setting::File1:
    case Setting::File2:
    case Setting::File3:
    case Setting::File4:
    case Setting::File5: return m_recentFiles[std::size_t(int(key) - int(Setting::File1))];
    case Setting::Geometry: return saveGeometry();
    case Setting::Zoom: return m_drawing.zoom();
    case Setting::Scene: return int(m_drawing.scene());
    case Setting::Grid: return entry(&Form1::rasterToolStripMenuItem_Click)->isChecked();
    case Setting::ExportTypeMap: return m_exportChoice.typeMap;
    case Setting::LeftValue: return sideSetting(0);
    case Setting::RightValue: return sideSetting(1);
    case Setting::Folder: return m_lastFolder.isEmpty() ? QVariant() : QVariant(m_lastFolder);
    case Setting::Preview: return entry(&Form1::vorschauToolStripMenuItem_Click)->isChecked();
    }
    return {};
}

void Form1::writeSettings()
{
    for (std::size_t k = 0; k < core::SettingNames.size(); ++k)
        m_settings.set(Setting(k), settingValue(Setting(k)));
    m_settings.write();
}

void Form1::settingChanged(Setting key)
{
    if (!m_readingSettings && m_loaded)
        m_settings.set(key, settingValue(key));
}

void Form1::geometryChanged() { settingChanged(Setting::Geometry); }

void Form1::restoreStoredGeometry(const QByteArray &stored)
{
    const QSize startSize = size();
    if (stored.isEmpty() || !restoreGeometry(stored))
        return;
    if (isMaximized() || isFullScreen())
        return;
    // Only what fits the screen it is on: no larger than the screen, and the
    // title bar where it can be taken hold of.
    const QScreen *on = QGuiApplication::screenAt(frameGeometry().center());
    if (!on)
        on = QGuiApplication::primaryScreen();
    if (!on)
        return;
    const QRect room = on->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    const QSize fitting = size().boundedTo(room.size() - frame).expandedTo(minimumSize());
    if (fitting != size())
        resize(fitting);
    const QRect outer = frameGeometry();
    const bool titleReachable = room.contains(outer.topLeft()) && room.contains(outer.topRight());
    if (!titleReachable) {
        const int x = std::clamp(outer.left(), room.left(), std::max(room.left(), room.right() - outer.width()));
        const int y = std::clamp(outer.top(), room.top(), std::max(room.top(), room.bottom() - outer.height()));
        move(x, y);
    }
    if (size().isEmpty())
        resize(startSize);
}

} // namespace Q3V
