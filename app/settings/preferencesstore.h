#pragma once

#include "preferencesbackend.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// The one process-wide key-value store of settings and account data. Reads come from memory;
// a write changes memory first and returns once the backend has stored it (or throws
// PreferencesError, leaving the new value in memory). Readers apply their own defaults.
class PreferencesStore {
public:
    // Reads everything from the backend; throws PreferencesError.
    explicit PreferencesStore(std::unique_ptr<PreferencesBackend> backend);

    // The global instance; set once at start-up, before any screen reads a setting.
    static PreferencesStore& instance();
    static bool hasInstance();
    static void setInstance(std::unique_ptr<PreferencesStore> store);

    std::optional<QString> getString(const QString& key) const;
    bool getBool(const QString& key) const;
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const { return m_entries.contains(key); }

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void remove(const QString& key);
    // Replaces memory with what is stored now: keys removed elsewhere disappear.
    void reload();

private:
    void write(const QString& key, QVariant value);

    std::unique_ptr<PreferencesBackend> m_backend;
    QVariantMap m_entries;
};
