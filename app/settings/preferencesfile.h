#pragma once

#include "preferencesbackend.h"

#include <QString>

namespace sorvani::settings {

// The preferences as one JSON object in a file. Each write replaces the file atomically and
// durably: a crash or power loss at any moment leaves the old or the new content, never a
// torn file. A file that cannot be read or parsed is reported and never touched. It holds the
// password hash, so on Unix the file is readable by its owner only, and a folder created for
// it is too.
class PreferencesFile final : public PreferencesBackend {
public:
    explicit PreferencesFile(QString path);

    // <per-user application data>/preferences.json, i.e. .../Velmora/Sorvani/.
    static QString defaultPath();

    QVariantMap readAll() const override;
    void writeAll(const QVariantMap& entries) override;
    // Deletes temporary files of a write that was killed before it replaced the file.
    void removeLeftovers() override;
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace sorvani::settings
