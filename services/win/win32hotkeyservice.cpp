#include "win32hotkeyservice.h"

#include <QCoreApplication>

namespace sorvani::services {

Win32HotkeyService::Win32HotkeyService()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

Win32HotkeyService::~Win32HotkeyService()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void Win32HotkeyService::registerHotkey(const HotkeySpec& spec, Handler onKeyDown)
{
    try {
        const auto combination =
            Win32HotkeyRegistry::combinationFor(spec.hidUsage, spec.control, spec.alt);
        m_registry.add(spec.identifier.toStdString(), combination);
    } catch (const Win32HotkeyRefused& refused) {
        throw HotkeyError(refused.what());
    }
    m_registrations.insert(spec.identifier, Registration{spec, std::move(onKeyDown)});
}

void Win32HotkeyService::unregisterHotkey(const HotkeySpec& spec)
{
    m_registry.remove(spec.identifier.toStdString());
    m_registrations.remove(spec.identifier);
}

void Win32HotkeyService::unregisterAll()
{
    m_registry.removeAll();
    m_registrations.clear();
}

bool Win32HotkeyService::nativeEventFilter(const QByteArray& eventType, void* message,
                                           qintptr* result)
{
    if (eventType != "windows_dispatcher_MSG" && eventType != "windows_generic_MSG")
        return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_HOTKEY)
        return false;
    const auto identifier = m_registry.identifierFor(msg->wParam);
    if (!identifier)
        return false;
    const auto found = m_registrations.constFind(QString::fromStdString(*identifier));
    if (found == m_registrations.constEnd())
        return false;
    // The handler may unregister; call a copy.
    const Registration registration = *found;
    try {
        registration.onKeyDown(registration.spec);
    } catch (...) {
        // A throwing handler must not take the event loop down with it; the dictation reports
        // its own failures in its status line.
    }
    if (result)
        *result = 0;
    return true;
}

} // namespace sorvani::services
