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

// The character an element of a value begins with at at, an escape decoded
// as QSettings decodes it (\x and hexadecimal digits, \ and octal ones), and
// where the next character begins.
std::pair<char32_t, qsizetype> characterAt(QByteArrayView value, qsizetype at)
{
    if (value[at] != '\\' || at + 1 >= value.size())
        return {char32_t(uchar(value[at])), at + 1};
    const char kind = value[at + 1];
    const bool hex = kind == 'x' || kind == 'X';
    const bool octal = kind >= '0' && kind <= '7';
    if (!hex && !octal)
        return {char32_t(uchar(kind)), at + 2};
    char32_t code = 0;
    qsizetype next = hex ? at + 2 : at + 1;
    for (; next < value.size(); ++next) {
        const int digit = QChar::fromLatin1(value[next]).digitValue();
        const bool hexLetter = hex && QByteArrayLiteral("abcdefABCDEF").contains(value[next]);
        const int v = hexLetter ? (value[next] | 0x20) - 'a' + 10 : digit;
        if (v < 0 || v >= (hex ? 16 : 8) || code > 0x10FFFF)
            break;
        code = code * (hex ? 16 : 8) + char32_t(v);
    }
    return {code, next};
}

// Whether an element of the value, the whole or one after a comma outside
// quotes, begins with a form QSettings decodes beyond a string or a byte array.
bool foreign(QByteArrayView value)
{
    bool quoted = false;
    bool starting = true;
    for (qsizetype at = 0; at < value.size();) {
        if (starting && (value[at] == ' ' || value[at] == '\t')) {
            ++at;
            continue;
        }
        if (starting && value[at] == '"' && !quoted) {
            quoted = true;
            ++at;
            continue;
        }
        const auto [first, next] = characterAt(value, at);
        if (starting && first == U'@') {
            const QByteArrayView rest = value.sliced(next);
            // "@@" as QSettings writes it (never escaped), and the byte array it writes.
            const bool plain = value[at] == '@' && (rest.startsWith("@") || rest.startsWith("ByteArray("));
            if (!plain)
                return true;
        }
        starting = false;
        if (value[at] == '"')
            quoted = !quoted;
        else if (value[at] == ',' && !quoted)
            starting = true;
        at = next;
    }
    return false;
}

} // namespace

PlainSettings withoutForeignValues(QByteArrayView ini)
{
    PlainSettings plain;
    plain.text.reserve(ini.size());
    for (qsizetype at = 0; at < ini.size();) {
        // A line and those that continue it: each ending in a backslash runs on.
        qsizetype end = at;
        for (;;) {
            const qsizetype lineEnd = ini.indexOf('\n', end);
            end = lineEnd < 0 ? ini.size() : lineEnd + 1;
            QByteArrayView line = ini.sliced(at, end - at);
            while (line.endsWith('\n') || line.endsWith('\r'))
                line.chop(1);
            if (!line.endsWith('\\') || end >= ini.size())
                break;
        }
        const QByteArrayView entry = ini.sliced(at, end - at);
        const qsizetype equals = entry.indexOf('=');
        const bool comment = entry.startsWith(';') || entry.startsWith('#') || entry.startsWith('[');
        if (!comment && equals >= 0 && foreign(entry.sliced(equals + 1)))
            ++plain.dropped;
        else
            plain.text.append(entry);
        at = end;
    }
    return plain;
}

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
