#include "win32hotkeyregistry.h"

#include "../hidusage.h"

#include <algorithm>

namespace sorvani::services {

Win32HotkeyRegistry::Combination Win32HotkeyRegistry::combinationFor(std::uint32_t hidUsage,
                                                                     bool control, bool alt,
                                                                     bool shift, bool win)
{
    const auto key = hidusage::virtualKey(hidUsage);
    if (!key)
        throw Win32HotkeyRefused("The key with HID usage " + std::to_string(hidUsage) +
                                 " cannot be used for a shortcut.");
    // A held key repeats its press; without MOD_NOREPEAT each repeat would toggle again, and
    // a hold to talk would start and stop over and over.
    return {static_cast<UINT>((control ? MOD_CONTROL : 0) | (alt ? MOD_ALT : 0) |
                              (shift ? MOD_SHIFT : 0) | (win ? MOD_WIN : 0) | MOD_NOREPEAT),
            static_cast<UINT>(*key)};
}

bool Win32HotkeyRegistry::isKeyDown(UINT virtualKey)
{
    // The high bit is the key's state now; the low bit (pressed since the last call) is not
    // wanted here.
    return (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
}

int Win32HotkeyRegistry::nextId()
{
    // Applications own the ids 0x0000..0xBFFF; skip any still in use after wrapping round.
    for (;;) {
        m_lastId = m_lastId >= 0xBFFF ? 1 : m_lastId + 1;
        const bool used = std::any_of(m_entries.begin(), m_entries.end(),
                                      [this](const Entry& entry) { return entry.id == m_lastId; });
        if (!used)
            return m_lastId;
    }
}

int Win32HotkeyRegistry::add(const std::string& identifier, Combination combination)
{
    for (const Entry& entry : m_entries) {
        if (entry.identifier == identifier)
            throw Win32HotkeyRefused("The shortcut " + identifier + " is registered already.");
    }
    const int id = nextId();
    if (!RegisterHotKey(nullptr, id, combination.modifiers, combination.virtualKey)) {
        const DWORD error = GetLastError();
        throw Win32HotkeyRefused(error == ERROR_HOTKEY_ALREADY_REGISTERED
                                     ? "Another program holds this shortcut."
                                     : "Windows refused the shortcut (error " +
                                           std::to_string(error) + ").");
    }
    m_entries.push_back({identifier, id});
    return id;
}

void Win32HotkeyRegistry::remove(const std::string& identifier)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.identifier == identifier;
    });
    if (found == m_entries.end())
        return;
    UnregisterHotKey(nullptr, found->id);
    m_entries.erase(found);
}

void Win32HotkeyRegistry::removeAll()
{
    for (const Entry& entry : m_entries)
        UnregisterHotKey(nullptr, entry.id);
    m_entries.clear();
}

std::optional<std::string> Win32HotkeyRegistry::identifierFor(WPARAM hotkeyId) const
{
    for (const Entry& entry : m_entries) {
        if (static_cast<WPARAM>(entry.id) == hotkeyId)
            return entry.identifier;
    }
    return std::nullopt;
}

} // namespace sorvani::services
