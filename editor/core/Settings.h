// The settings the window keeps: their keys in one table, and the one store
// they live in for the window's life. A change is kept at once and written
// once changes have rested, so that a burst of them (wheel steps, a resize,
// the recent files of a save) rewrites the file once; closing writes every key.
#pragma once

#include "editor/core/SettingsStore.h"

#include <QTimer>
#include <QVariant>

#include <array>
#include <map>
#include <memory>

namespace Q3V::core {

// Every key the window reads at the start and writes at close.
enum class Setting {
    Version,
    Language,
    File1, // the recent files' slots, File1 to File5
    File2,
    File3,
    File4,
    File5,
    Geometry,
    Zoom,
    Scene,
    Grid,
    ExportTypeMap,
    LeftValue,
    RightValue,
    Folder,
    Preview,
};
inline constexpr std::array<const char *, int(Setting::Preview) + 1> SettingNames{
    "Version", "Language", "File1", "File2",         "File3",     "File4",      "File5",  "Geometry",
    "Zoom",    "Scene",    "Grid",  "ExportTypeMap", "LeftValue", "RightValue", "Folder", "Preview",
};
QString nameOf(Setting key);
constexpr Setting recentSlot(int k) { return Setting(int(Setting::File1) + k); }

// How long changes rest before they are written.
inline constexpr int SettingsRestMs = 500;

class Settings
{
public:
    // A store whose file is in the way (settingsProblem) is not opened: then
    // nothing is read or written.
    explicit Settings(const SettingsPlace &place = settingsPlace(), int restMs = SettingsRestMs);
    // What is still to be written is written.
    ~Settings();
    Settings(const Settings &) = delete;
    Settings &operator=(const Settings &) = delete;

    const SettingsPlace &place() const { return m_place; }
    FileReadError problem() const { return m_problem; }
    // Values of a form the editor never writes are dropped from the file
    // before the store opens it (withoutForeignValues): how many, and whether
    // the file could not be written without them, so that it was not opened.
    int foreignValues() const { return m_foreign; }
    bool foreignValuesKept() const { return m_foreign > 0 && !m_store; }
    // The value as last set, else as stored, else fallback.
    QVariant value(Setting key, const QVariant &fallback = {}) const;
    // Kept now, written once no change has come for the rest time. An invalid value is not written.
    void set(Setting key, const QVariant &value);
    // What is kept and not yet written, written now in one rewrite of the file.
    void write();

private:
    SettingsPlace m_place;
    FileReadError m_problem;
    int m_foreign = 0;
    std::unique_ptr<QSettings> m_store;
    std::map<Setting, QVariant> m_pending;
    QTimer m_rest;
};

} // namespace Q3V::core
