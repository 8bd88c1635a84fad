#pragma once

#include "../autostart.h"

#include <QString>

namespace sorvani::services {

// The session's start-up entry, <folder>/sorvani.desktop, as the freedesktop.org autostart
// rules read it: an entry that is Hidden or switched off for GNOME does not start anything.
class XdgAutostart final : public Autostart {
public:
    // program is this program's absolute path; folder the autostart folder.
    XdgAutostart(QString program, QString folder);

    // For this process: its own path and the folder the environment names.
    static XdgAutostart forThisProgram();

    bool isEnabled() const override;
    void setEnabled(bool on) override;

    QString entryPath() const;

private:
    bool startsThisProgram(const QString& entryText) const;

    QString m_program;
    QString m_folder;
};

} // namespace sorvani::services
