/*
 * Mirrors the system start-up entry as a switch. Every write is followed by a fresh read, so
 * enabled follows the entry as read back, not the value asked for.
 */
#include "startupsetting.h"

#include <stdexcept>

namespace sorvani::pages {

StartupSetting::StartupSetting(services::Autostart* autostart, QObject* parent)
    : QObject(parent), m_autostart(autostart)
{
    refresh();
}

void StartupSetting::refresh()
{
    bool enabled = false;
    if (m_autostart) {
        try {
            enabled = m_autostart->isEnabled();
        } catch (const std::exception&) {
            // An entry that cannot be read starts nothing either.
        }
    }
    // An entry that cannot be read counts as off.
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void StartupSetting::setEnabled(bool on)
{
    if (!m_autostart)
        return;
    try {
        m_autostart->setEnabled(on);
        // A successful write clears an earlier error.
        setError({});
    } catch (const std::exception& error) {
        setError(QString::fromUtf8(error.what()));
    }
    refresh();
}

void StartupSetting::setError(const QString& error)
{
    if (error == m_error)
        return;
    m_error = error;
    emit errorChanged();
}

} // namespace sorvani::pages
