/*
 * Passes window handles across as plain integers, casting them to and from HWND at each call into
 * the user32 bindings, so callers never see a Windows type.
 */
#include "win32desktop.h"

namespace sorvani::services {

std::uintptr_t Win32Desktop::foregroundWindow()
{
    return reinterpret_cast<std::uintptr_t>(m_user32.getForegroundWindow());
}

std::uint32_t Win32Desktop::windowProcessId(std::uintptr_t window)
{
    DWORD processId = 0; // stays 0 when the handle is no window
    m_user32.getWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
    return processId;
}

void Win32Desktop::activateWindow(std::uintptr_t window)
{
    m_user32.setForegroundWindow(reinterpret_cast<HWND>(window));
}

void Win32Desktop::sendKey(std::uint8_t virtualKey, std::uint32_t flags)
{
    m_user32.keybdEvent(virtualKey, 0, flags, 0);
}

} // namespace sorvani::services
