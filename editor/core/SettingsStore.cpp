#include "editor/core/SettingsStore.h"

#include <QDir>
#include <QStandardPaths>

namespace Q3V::core {

namespace {

// Copies the values of group to the top of store, once: only while the top
// holds no value of its own.
void takeOverEarlierValues(QSettings &store, const QString &group)
{
    if (group.isEmpty() || !store.childKeys().isEmpty() || !store.childGroups().contains(group))
        return;
    store.beginGroup(group);
    QList<std::pair<QString, QVariant>> values;
    for (const QString &key : store.childKeys())
        values.append({key, store.value(key)});
    store.endGroup();
    for (const auto &[key, value] : values)
        store.setValue(key, value);
}

} // namespace

SettingsPlace settingsPlace(Platform platform, const QString &configFolder)
{
    if (platform == Platform::Windows) {
        // QSettings(NativeFormat, UserScope, "Q3V") with no application name
        // would keep the values one key lower, in "OrganizationDefaults": the
        // key is named itself, and what an earlier build left there is taken over.
        return {QStringLiteral("HKEY_CURRENT_USER\\Software\\Q3V"), QSettings::NativeFormat, true,
                QStringLiteral("OrganizationDefaults")};
    }
    return {QDir(configFolder).filePath(QStringLiteral("Q3V.conf")), QSettings::IniFormat, false, {}};
}

SettingsPlace settingsPlace()
{
    return settingsPlace(ThisPlatform, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

FileReadError settingsProblem(const SettingsPlace &place)
{
    if (place.inRegistry)
        return FileReadError::None;
    const FileReadError problem = checkFile(place.name, MaxSettingsFileBytes);
    // Not there yet: the first start, or a link whose file the store will make.
    const bool notYet = problem == FileReadError::Missing || problem == FileReadError::FolderMissing
        || problem == FileReadError::DanglingLink;
    return notYet ? FileReadError::None : problem;
}

std::unique_ptr<QSettings> settingsStore(const SettingsPlace &place)
{
    auto store = std::make_unique<QSettings>(place.name, place.format);
    takeOverEarlierValues(*store, place.earlierGroup);
    return store;
}

} // namespace Q3V::core
