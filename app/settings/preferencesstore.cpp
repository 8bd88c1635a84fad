/*
 * Keeps every preference in an in-memory map and stores each change by rewriting the whole map
 * through the backend. The getters read only memory.
 */
#include "preferencesstore.h"

#include <stdexcept>

namespace sorvani::settings {

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)), m_entries(m_backend->readAll())
{
    // Runs only after readAll has succeeded, while no write of this run can have started.
    m_backend->removeLeftovers();
}

std::optional<QString> PreferencesStore::getString(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    // A value of another type counts as absent: a number stored under this key gives nullopt, and
    // the caller applies its default.
    if (it == m_entries.constEnd() || it->typeId() != QMetaType::QString)
        return std::nullopt;
    return it->toString();
}

bool PreferencesStore::getBool(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    return it != m_entries.constEnd() && it->typeId() == QMetaType::Bool && it->toBool();
}

QVariant PreferencesStore::value(const QString& key) const
{
    return m_entries.value(key);
}

void PreferencesStore::setString(const QString& key, const QString& value)
{
    write(key, value);
}

void PreferencesStore::setBool(const QString& key, bool value)
{
    write(key, value);
}

void PreferencesStore::setValues(const QVariantMap& values)
{
    const QVariantMap before = m_entries;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_entries.insert(it.key(), it.value());
    try {
        m_backend->writeAll(m_entries);
    } catch (...) {
        // Half a login (a new salt with the old hash) would lock the user out.
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // Only the given keys are rolled back, so other entries keep their memory values.
            if (before.contains(it.key()))
                m_entries.insert(it.key(), before.value(it.key()));
            else
                m_entries.remove(it.key());
        }
        throw;
    }
    emit changed();
}

void PreferencesStore::remove(const QString& key)
{
    m_entries.remove(key);
    emit changed();
    m_backend->writeAll(m_entries);
}

void PreferencesStore::write(const QString& key, QVariant value)
{
    m_entries.insert(key, std::move(value));
    // changed fires before the write, so listeners follow the new value even when writeAll throws.
    emit changed();
    m_backend->writeAll(m_entries);
}

void PreferencesStore::reload()
{
    QVariantMap fresh = m_backend->readAll();
    // If readAll throws, the swap never happens, and memory and listeners stay as they were.
    m_entries.swap(fresh);
    emit changed();
}

} // namespace sorvani::settings
