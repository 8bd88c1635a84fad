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
#include "desktopinput.h"

#include <memory>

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

private:
    X11Display& display(); // connects at first use
    std::unique_ptr<X11Display> m_display;
    bool m_hasXTest = false;
};

} // namespace sorvani::services
