#pragma once
// The synthetic key sequences of the paste, in Windows virtual-key codes. Every platform speaks
// these codes through DesktopInput::sendKey; the X11 implementation maps them to keysyms.
// Qt-free so the Windows checks (built with mingw-w64 alone) send the very same sequences.
#include <cstdint>

namespace sorvani::services {

namespace virtualkeys {

inline constexpr std::uint8_t Control = 0x11;
inline constexpr std::uint8_t Alt = 0x12;
inline constexpr std::uint8_t V = 0x56;

// keybd_event flags: 0 presses a key, KEYEVENTF_KEYUP (2) releases it.
inline constexpr std::uint32_t KeyDown = 0;
inline constexpr std::uint32_t KeyUp = 2;

struct KeyStroke {
    std::uint8_t virtualKey;
    std::uint32_t flags;
};

// Tapping Alt before bringing another window forward: Windows only lets a process change the
// foreground window when it received the last input event, and a synthetic key counts.
inline constexpr KeyStroke AltTap[] = {{Alt, KeyDown}, {Alt, KeyUp}};

// Ctrl+V, sent with no pause between the four events.
inline constexpr KeyStroke PasteKeys[] = {
    {Control, KeyDown}, {V, KeyDown}, {V, KeyUp}, {Control, KeyUp}};

} // namespace virtualkeys

} // namespace sorvani::services
