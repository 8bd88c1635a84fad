#pragma once

#include "virtualkeys.h"

#include <QtGlobal>
#include <functional>

namespace sorvani::services {

// The four window-system calls the paste needs: which window is in front, who owns it,
// bring a window to the front, and synthetic key presses. Key codes are Windows virtual-key
// codes (0x11 Control, 0x12 Alt, 0x56 V, see virtualkeys.h) on every platform; flag 2 means
// key up. A call that cannot be made throws.
class DesktopInput {
public:
    using WindowId = quintptr;
    static constexpr quint32 KeyUp = virtualkeys::KeyUp;

    virtual ~DesktopInput() = default;

    virtual WindowId foregroundWindow() = 0;              // 0 when none
    virtual quint32 windowProcessId(WindowId window) = 0; // 0 when unknown or no window
    virtual void activateWindow(WindowId window) = 0;     // the window system may refuse
    virtual void sendKey(quint8 virtualKey, quint32 flags) = 0;

    // Calls changed() from the event loop each time the window system reports that another
    // window came to the front, for as long as this object lives. false: the window system
    // gives no such notice here, and the caller has to ask foregroundWindow() now and then.
    virtual bool watchForeground(std::function<void()> changed)
    {
        (void)changed;
        return false;
    }
};

} // namespace sorvani::services
