#pragma once

#include "autostart.h"
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace sorvani::pages {

// The "start with the computer" switch. The system's start-up entry is the setting itself,
// so the switch shows what the entry says each time it is read, not what was last clicked.
class StartupSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the start-up setting.")
    Q_PROPERTY(bool available READ isAvailable CONSTANT)
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // autostart may be null on a platform without start-up entries; the switch is then off
    // and disabled.
    explicit StartupSetting(services::Autostart* autostart, QObject* parent = nullptr);

    bool isAvailable() const { return m_autostart != nullptr; }
    bool isEnabled() const { return m_enabled; }
    QString error() const { return m_error; }

    // Reads the entry again (another tool may have changed it).
    Q_INVOKABLE void refresh();
    // Writes or removes the entry; a failure shows in error and the switch shows the entry.
    Q_INVOKABLE void setEnabled(bool on);

signals:
    void enabledChanged();
    void errorChanged();

private:
    void setError(const QString& error);

    services::Autostart* m_autostart;
    bool m_enabled = false;
    QString m_error;
};

} // namespace sorvani::pages
