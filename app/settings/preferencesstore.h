#pragma once

#include "preferencesbackend.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace sorvani::settings {

// The one key-value store of the run of settings and account data. Reads come from memory;
// a write changes memory first and returns once the backend has stored it (or throws
// PreferencesError, leaving the new value in memory). Values that only make sense together
// go through setValues, which stores them in one replacement of the file or not at all.
// Readers apply their own defaults. Every change of memory is announced by changed(), so
// what shows a value follows it without polling.
// Screens receive it as a property and hand it to the state objects they create.
class PreferencesStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up loads the one preferences store.")
public:
    // Reads everything from the backend; throws PreferencesError.
    explicit PreferencesStore(std::unique_ptr<PreferencesBackend> backend,
                              QObject* parent = nullptr);

    std::optional<QString> getString(const QString& key) const;
    bool getBool(const QString& key) const;
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const { return m_entries.contains(key); }

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    // Stores all the values in one write. When the write fails, memory gets back the values
    // it held before (absent keys become absent again) and PreferencesError is thrown.
    void setValues(const QVariantMap& values);
    void remove(const QString& key);
    // Replaces memory with what is stored now: keys removed elsewhere disappear.
    void reload();

signals:
    // Memory changed: a write (stored or not), a removal or a reload.
    void changed();

private:
    void write(const QString& key, QVariant value);

    std::unique_ptr<PreferencesBackend> m_backend;
    QVariantMap m_entries;
};

} // namespace sorvani::settings
