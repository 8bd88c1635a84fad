#pragma once
// The paste's window-system calls on an X11 desktop, through an Xlib connection of our own.
// - Foreground window: _NET_ACTIVE_WINDOW of the root, as any EWMH window manager keeps it;
//   the input focus only when no window manager publishes that property (a present property
//   of 0 means no window is active: the input focus then sits on a window of the manager's).
// - Owner: _NET_WM_PID, looked up the window tree from the given window, since a focus window
//   may be a child of the top-level that carries it.
// - Bring back: a _NET_ACTIVE_WINDOW request with source indication 2 (a pager acting for the
//   user), which window managers honour without focus-stealing prevention; without such a
//   manager, raise the window and give it the input focus.
// - Keys: XTest, the virtual-key codes mapped to keysyms and the keysyms to this keymap's keys.
// - Watching the foreground: PropertyNotify of _NET_ACTIVE_WINDOW on the root, read from this
//   connection's socket. Xlib may read a notice off the socket while it waits for the reply
//   to another request; such a notice sits in Xlib's queue where the socket notifier cannot
//   see it, so after every request the queue is looked at and handed on from the event loop.
//   Without a window manager that keeps the property there is nothing to watch.
#include "desktopinput.h"

#include <functional>
#include <memory>

class QSocketNotifier;

namespace sorvani::services {

class X11Display;

class X11DesktopInput : public DesktopInput {
public:
    X11DesktopInput();
    ~X11DesktopInput() override;

    WindowId foregroundWindow() override;
    quint32 windowProcessId(WindowId window) override;
    void activateWindow(WindowId window) override;
    void sendKey(quint8 virtualKey, quint32 flags) override;
    bool watchForeground(std::function<void()> changed) override;

private:
    X11Display& display(); // connects at first use
    void deliverNotices();
    void deliverQueuedNoticesLater();
    std::unique_ptr<X11Display> m_display;
    bool m_hasXTest = false;
    std::function<void()> m_foregroundChanged;
    std::unique_ptr<QSocketNotifier> m_notifier;
    unsigned long m_activeWindow = 0; // the atom _NET_ACTIVE_WINDOW
    bool m_delivering = false;
};

} // namespace sorvani::services
