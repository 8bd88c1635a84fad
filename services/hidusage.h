#pragma once
// Keys arrive as USB HID usages (keyboard page 0x07), the same on every platform; each
// platform names keys its own way. Qt-free so the Windows checks compile it with mingw-w64.
#include <cstdint>
#include <optional>

namespace sorvani::services {

namespace hidusage {

inline constexpr std::uint32_t KeyboardPage = 0x0007'0000;
inline constexpr std::uint32_t KeyK = KeyboardPage | 0x0E; // 458766

// The letters A..Z are usages 0x04..0x1D; the digits 1..9 are 0x1E..0x26 and 0 is 0x27.
// Returns the character printed on the key in the US layout ('A'..'Z', '0'..'9'), which is
// also its Windows virtual-key code; nothing for usages this program does not use.
constexpr std::optional<char> keyCharacter(std::uint32_t usage)
{
    if ((usage & 0xFFFF'0000) != KeyboardPage)
        return std::nullopt;
    const std::uint32_t id = usage & 0xFFFF;
    if (id >= 0x04 && id <= 0x1D)
        return static_cast<char>('A' + (id - 0x04));
    if (id >= 0x1E && id <= 0x26)
        return static_cast<char>('1' + (id - 0x1E));
    if (id == 0x27)
        return '0';
    return std::nullopt;
}

// F1..F12 are usages 0x3A..0x45; their virtual-key codes are 0x70..0x7B.
inline constexpr std::uint32_t KeyF1 = KeyboardPage | 0x3A;
inline constexpr std::uint8_t VirtualKeyF1 = 0x70;
inline constexpr int FunctionKeys = 12;

// The Windows virtual-key code of a key a shortcut may use: the letters and digits (their
// character) and F1..F12; nothing for other usages.
constexpr std::optional<std::uint8_t> virtualKey(std::uint32_t usage)
{
    if (const auto character = keyCharacter(usage))
        return static_cast<std::uint8_t>(*character);
    if (usage >= KeyF1 && usage < KeyF1 + FunctionKeys)
        return static_cast<std::uint8_t>(VirtualKeyF1 + (usage - KeyF1));
    return std::nullopt;
}

} // namespace hidusage

} // namespace sorvani::services
