#include "win32hotkeyservice.h"

#include <QCoreApplication>

namespace sorvani::services {

namespace {
// Short enough that a release feels immediate, long enough to cost nothing.
constexpr int releasePollMs = 20;
} // namespace

Win32HotkeyService::Win32HotkeyService()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_releasePoll.setInterval(releasePollMs);
    QObject::connect(&m_releasePoll, &QTimer::timeout, [this] { pollHeldKey(); });
}

Win32HotkeyService::~Win32HotkeyService()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void Win32HotkeyService::registerHotkey(const HotkeySpec& spec, Handler onKeyDown, Handler onKeyUp)
{
    UINT virtualKey = 0;
    try {
        const auto combination = Win32HotkeyRegistry::combinationFor(
            spec.hidUsage, spec.control, spec.alt, spec.shift, spec.super);
        m_registry.add(spec.identifier.toStdString(), combination);
        virtualKey = combination.virtualKey;
    } catch (const Win32HotkeyRefused& refused) {
        throw HotkeyError(refused.what());
    }
    m_registrations.insert(
        spec.identifier, Registration{spec, std::move(onKeyDown), std::move(onKeyUp), virtualKey});
}

void Win32HotkeyService::unregisterHotkey(const HotkeySpec& spec)
{
    m_registry.remove(spec.identifier.toStdString());
    m_registrations.remove(spec.identifier);
    if (m_held == spec.identifier) {
        m_releasePoll.stop();
        m_held.clear();
    }
}

void Win32HotkeyService::unregisterAll()
{
    m_registry.removeAll();
    m_registrations.clear();
    m_releasePoll.stop();
    m_held.clear();
}

void Win32HotkeyService::pollHeldKey()
{
    const auto found = m_registrations.constFind(m_held);
    if (found == m_registrations.constEnd()) {
        m_releasePoll.stop();
        m_held.clear();
        return;
    }
    if (Win32HotkeyRegistry::isKeyDown(found->virtualKey))
        return;
    m_releasePoll.stop();
    m_held.clear();
    // The handler may unregister; call a copy.
    const Registration registration = *found;
    try {
        registration.onKeyUp(registration.spec);
    } catch (...) {
        // As for presses: the dictation reports its own failures.
    }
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
    // A press of the key already held is a repeat that got through (MOD_NOREPEAT is not
    // honoured everywhere, Wine among them): the hold goes on.
    if (m_held == found->spec.identifier) {
        if (result)
            *result = 0;
        return true;
    }
    // The handler may unregister; call a copy.
    const Registration registration = *found;
    if (registration.onKeyUp) {
        m_held = registration.spec.identifier;
        m_releasePoll.start();
    }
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
