#pragma once
// The paste's window-system calls on Windows, over the run-time user32 bindings. Qt-free: the
// Windows checks compile this with mingw-w64 alone; Win32DesktopInput hands it to the app.
#include "user32bindings.h"

#include <cstdint>

namespace sorvani::services {

class Win32Desktop {
public:
    explicit Win32Desktop(User32Bindings& user32) : m_user32(user32) {}

    std::uintptr_t foregroundWindow();                          // 0 when none
    std::uint32_t windowProcessId(std::uintptr_t window);       // 0 when it is no window
    void activateWindow(std::uintptr_t window);                 // Windows may refuse; ignored
    void sendKey(std::uint8_t virtualKey, std::uint32_t flags); // scan code 0, extra info 0

private:
    User32Bindings& m_user32;
};

} // namespace sorvani::services
