/*
 * Holds changed values in a map in front of a QSettings store. Reads look in the map first, so a
 * change shows before it reaches the file; the rest timer, a direct write or destruction empties
 * the map into the store. With no store, reads give the fallback and changes are discarded.
 */
#include "editor/core/Settings.h"

#include "editor/core/FileWrite.h"

namespace Q3V::core {

QString nameOf(Setting key) { return QString::fromLatin1(SettingNames[std::size_t(key)]); }

Settings::Settings(const SettingsPlace &place, int restMs)
    : m_place(place)
    , m_problem(settingsProblem(place))
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(restMs);
    QObject::connect(&m_rest, &QTimer::timeout, &m_rest, [this] { write(); });
    if (m_problem != FileReadError::None)
        return;
    // Read as plain text first: QSettings decodes every value as it opens the file.
    if (!place.inRegistry) {
        const FileRead read = readFile(place.name, MaxSettingsFileBytes);
        const PlainSettings plain = withoutForeignValues(read.bytes);
        m_foreign = plain.dropped;
        // A true result means the rewrite failed; returning here leaves m_store null, which
        // foreignValuesKept() reports.
        if (m_foreign > 0 && writeWholeFile(place.name, plain.text, WriteFor::Program))
            return;
    }
    m_store = settingsStore(place);
}

Settings::~Settings() { write(); }

QVariant Settings::value(Setting key, const QVariant &fallback) const
{
    if (const auto pending = m_pending.find(key); pending != m_pending.end())
        return pending->second;
    return m_store ? m_store->value(nameOf(key), fallback) : fallback;
}

void Settings::set(Setting key, const QVariant &value)
{
    if (!m_store || !value.isValid())
        return;
    m_pending[key] = value;
    // Starting a running timer begins its wait again: with 500 ms, changes at 0 and 300 ms are
    // written together at 800 ms.
    m_rest.start();
}

void Settings::write()
{
    m_rest.stop();
    if (!m_store || m_pending.empty())
        return;
    for (const auto &[key, value] : m_pending)
        m_store->setValue(nameOf(key), value);
    m_pending.clear();
    m_store->sync();
}

} // namespace Q3V::core
