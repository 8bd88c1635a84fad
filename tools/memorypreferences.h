#pragma once

#include "preferencesbackend.h"

// Preferences that live only as long as the process: the tools and benchmarks give the text
// rules a store without touching the user's settings file.
class MemoryPreferences final : public sorvani::settings::PreferencesBackend {
public:
    explicit MemoryPreferences(QVariantMap entries = {}) : m_entries(std::move(entries)) {}
    QVariantMap readAll() const override { return m_entries; }
    void writeAll(const QVariantMap& entries) override { m_entries = entries; }

private:
    QVariantMap m_entries;
};
