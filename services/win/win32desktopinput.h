/*
 * Adapts the Qt-typed DesktopInput interface to the Qt-free Win32Desktop and Win32ForegroundWatch,
 * forwarding every call unchanged; window ids pass through as the same integers.
 */
#pragma once
// DesktopInput on Windows: the Qt-free Win32Desktop over user32.dll bound at run time.
#include "desktopinput.h"
#include "user32bindings.h"
#include "win32desktop.h"
#include "win32foregroundwatch.h"

namespace sorvani::services {

class Win32DesktopInput : public DesktopInput {
public:
    Win32DesktopInput() : m_desktop(m_user32) {}

    WindowId foregroundWindow() override { return m_desktop.foregroundWindow(); }
    quint32 windowProcessId(WindowId window) override { return m_desktop.windowProcessId(window); }
    void activateWindow(WindowId window) override { m_desktop.activateWindow(window); }
    void sendKey(quint8 virtualKey, quint32 flags) override
    {
        m_desktop.sendKey(virtualKey, flags);
    }
    bool watchForeground(std::function<void()> changed) override
    {
        return m_watch.start(std::move(changed));
    }

private:
    // Must stay declared before m_desktop, which takes a reference to it in the constructor;
    // members are built in declaration order.
    User32Bindings m_user32;
    Win32Desktop m_desktop;
    Win32ForegroundWatch m_watch;
};

} // namespace sorvani::services
