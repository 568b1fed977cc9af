// The settings store: read once the window stands, each value written when
// it changes (so that a killed editor forgets nothing), all of them at close.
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

namespace {

QString fileSlotName(int slot) { return QStringLiteral("File") + QString::number(slot); }

// How long a resize or move rests before its end is written.
constexpr int GeometryRestMs = 500;

} // namespace

void Form1::readSettings()
{
    // What is applied here is not written back while it is applied.
    const QScopedValueRollback reading(m_readingSettings, true);
    // A store that cannot be used is told of once, here; the editor then
    // starts with the defaults and leaves the file alone at close.
    const core::SettingsPlace place = core::settingsPlace();
    std::unique_ptr<QSettings> store;
    if (const core::FileReadError problem = core::settingsProblem(place); problem == core::FileReadError::None)
        store = core::settingsStore(place);
    else
        tell(Messages::settingsUnusable(m_texts, place.name, core::describe(problem, m_texts)));
    auto stored = [&store](const QString &key, const QVariant &fallback = {}) {
        return store ? store->value(key, fallback) : fallback;
    };

    {
        // Applied once, below, whether or not the stored entry differs from the one shown.
        const QSignalBlocker quiet(toolStripComboBox1);
        toolStripComboBox1->setEditText(stored(QStringLiteral("Language"), core::GermanEntry).toString());
    }
    if (const std::optional<QString> file = core::languageFileFor(toolStripComboBox1->currentText()))
        SetTexts(*file);

    for (int k = 0; k < core::RecentSlots; ++k)
        m_recentFiles[std::size_t(k)] = stored(fileSlotName(k + 1)).toString();
    showRecentFiles();

    // Where the user left off: each value taken only when it is one the window can show.
    restoreStoredGeometry(stored(QStringLiteral("Geometry")).toByteArray());
    const int zoom = stored(QStringLiteral("Zoom"), 5).toInt();
    if (std::find(ZoomLevels.begin(), ZoomLevels.end(), zoom) != ZoomLevels.end())
        zoomEntry(zoom)->trigger();
    if (QAction *scene = entry(Group::Scene, stored(QStringLiteral("Scene"), 0).toInt()); scene && !scene->isChecked())
        scene->trigger();
    if (stored(QStringLiteral("Grid")).toString() == u"true") {
        entry(&Form1::rasterToolStripMenuItem_Click)->setChecked(true);
        rasterToolStripMenuItem_Click();
    }
    const QString typeMap = stored(QStringLiteral("ExportTypeMap")).toString();
    if (typeMap == u"true" || typeMap == u"false")
        m_exportChoice.typeMap = typeMap == u"true";
    readSideValues(store.get());
    const QString folder = stored(QStringLiteral("Folder")).toString();
    if (QFileInfo(folder).isDir()) {
        m_lastFolder = folder;
        openFileDialog1.fileName = QDir(folder).filePath(Messages::untitled(m_texts));
    }
}

void Form1::writeSettings()
{
    const core::SettingsPlace place = core::settingsPlace();
    if (core::settingsProblem(place) != core::FileReadError::None)
        return;
    const std::unique_ptr<QSettings> store = core::settingsStore(place);
    store->setValue(QStringLiteral("Version"), Version);
    store->setValue(QStringLiteral("Language"), toolStripComboBox1->currentText());
    for (int k = 0; k < core::RecentSlots; ++k)
        store->setValue(fileSlotName(k + 1), m_recentFiles[std::size_t(k)]);
    store->setValue(QStringLiteral("Geometry"), saveGeometry());
    store->setValue(QStringLiteral("Zoom"), m_drawing.zoom());
    store->setValue(QStringLiteral("Scene"), int(m_drawing.scene()));
    store->setValue(QStringLiteral("ExportTypeMap"), m_exportChoice.typeMap);
    writeSideValues(*store);
    if (!m_lastFolder.isEmpty())
        store->setValue(QStringLiteral("Folder"), m_lastFolder);
    store->sync();
}

void Form1::storeSetting(const QString &key, const QVariant &value)
{
    if (m_readingSettings || !m_loaded)
        return;
    const core::SettingsPlace place = core::settingsPlace();
    if (core::settingsProblem(place) == core::FileReadError::None)
        core::settingsStore(place)->setValue(key, value);
}

void Form1::storeRecentFiles()
{
    for (int k = 0; k < core::RecentSlots; ++k)
        storeSetting(fileSlotName(k + 1), m_recentFiles[std::size_t(k)]);
}

void Form1::wireSettings()
{
    // The window's place is written once a resize or move has come to rest, not at every step of it.
    m_geometryRest.setSingleShot(true);
    m_geometryRest.setInterval(GeometryRestMs);
    connect(&m_geometryRest, &QTimer::timeout, this,
            [this] { storeSetting(QStringLiteral("Geometry"), saveGeometry()); });
}

void Form1::geometryChanged()
{
    if (!m_readingSettings && m_loaded)
        m_geometryRest.start();
}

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
