// Where the editor keeps its settings and how the store is opened: the
// registry key HKEY_CURRENT_USER\Software\Q3V itself on Windows, the file
// Q3V.conf in the user's configuration folder elsewhere, where earlier
// versions kept it too.
#pragma once

#include "editor/core/FileRead.h"

#include <QSettings>
#include <QString>

#include <memory>

namespace Q3V::core {

enum class Platform { Windows, Other };

#ifdef Q_OS_WIN
inline constexpr Platform ThisPlatform = Platform::Windows;
#else
inline constexpr Platform ThisPlatform = Platform::Other;
#endif

struct SettingsPlace
{
    QString name; // the registry key or the file
    QSettings::Format format = QSettings::IniFormat;
    bool inRegistry = false;
    // A group of the store that an earlier version wrote its values into;
    // empty when there is none.
    QString earlierGroup;

    friend bool operator==(const SettingsPlace &, const SettingsPlace &) = default;
};

// The place on the given platform; configFolder is the user's configuration
// folder, used where settings are a file.
SettingsPlace settingsPlace(Platform platform, const QString &configFolder);
// The place on this platform for this user.
SettingsPlace settingsPlace();

// No settings file the editor writes comes near this: five recent paths and
// two short texts.
inline constexpr qint64 MaxSettingsFileBytes = qint64(16) << 20;

// Why the store must not be opened: its file exists but is no regular file,
// is too large or may not be read. Opening a pipe would wait for a writer.
// None for the registry and for a file that is not there yet.
FileReadError settingsProblem(const SettingsPlace &place);

// The INI text of a settings file without the values of a form the editor
// never writes, which QSettings would decode as it opens the file, whatever
// their key: "@Variant(…)" is a data stream of any type (an image that claims
// gigabytes), "@Rect(…)", "@DateTime(…)" and the like. Kept are plain strings
// and numbers, strings that begin with "@" as QSettings writes them ("@@…"),
// and "@ByteArray(…)", the window's place. Such a value is looked for in
// every element of a list and behind quotes and escapes, and its line
// dropped with the lines that continue it.
struct PlainSettings
{
    QByteArray text;
    int dropped = 0; // values dropped
};
PlainSettings withoutForeignValues(QByteArrayView ini);

// The store at place, with values an earlier version left in its group taken
// over when the store holds none of its own. Only where settingsProblem is None.
std::unique_ptr<QSettings> settingsStore(const SettingsPlace &place = settingsPlace());

} // namespace Q3V::core
