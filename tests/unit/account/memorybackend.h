#pragma once

#include "preferencesbackend.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

using namespace sorvani::settings;

// The disk under a preferences store in tests. It logs every read and, for every write,
// the keys that write changed ("write sv_salt"), so tests can see the order of writes.
// duringWrite runs inside a write before it has completed, as a nested event loop would;
// failWhen makes matching writes fail.
struct MemoryDisk {
    QVariantMap stored;
    QStringList log;
    std::function<void(const QVariantMap& entries)> duringWrite;
    std::function<bool(const QVariantMap& entries)> failWhen;

    int writesChanging(const QString& key) const
    {
        int count = 0;
        for (const QString& entry : log)
            count += entry.startsWith(QStringLiteral("write ")) &&
                     entry.mid(6).split(QLatin1Char(' ')).contains(key);
        return count;
    }
};

class MemoryBackend final : public PreferencesBackend {
public:
    explicit MemoryBackend(std::shared_ptr<MemoryDisk> disk) : m_disk(std::move(disk)) {}

    QVariantMap readAll() const override
    {
        m_disk->log.append(QStringLiteral("read"));
        return m_disk->stored;
    }

    void writeAll(const QVariantMap& entries) override
    {
        if (m_disk->duringWrite)
            m_disk->duringWrite(entries);
        if (m_disk->failWhen && m_disk->failWhen(entries))
            throw PreferencesError("Sorvani cannot save its settings file (disk full).");
        QStringList changed;
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            if (!m_disk->stored.contains(it.key()) || m_disk->stored.value(it.key()) != it.value())
                changed.append(it.key());
        for (auto it = m_disk->stored.cbegin(); it != m_disk->stored.cend(); ++it)
            if (!entries.contains(it.key()))
                changed.append(it.key());
        m_disk->stored = entries;
        m_disk->log.append(QStringLiteral("write ") + changed.join(QLatin1Char(' ')));
    }

private:
    std::shared_ptr<MemoryDisk> m_disk;
};
