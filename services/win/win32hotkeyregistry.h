#pragma once
// The process's RegisterHotKey registrations, by the identifier the application gave them.
// Registered without a window: Windows posts WM_HOTKEY to the registering thread (the UI
// thread), where Qt's event dispatcher offers it to native event filters. Qt-free: the
// Windows checks compile this with mingw-w64 alone.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sorvani::services {

class Win32HotkeyRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Win32HotkeyRegistry {
public:
    struct Combination {
        UINT modifiers;  // MOD_CONTROL, MOD_ALT, MOD_SHIFT, MOD_WIN, always with MOD_NOREPEAT
        UINT virtualKey; // 'K' for the HID usage 0x0007000E
    };
    // Throws Win32HotkeyRefused for a key this program cannot express.
    static Combination combinationFor(std::uint32_t hidUsage, bool control, bool alt,
                                      bool shift = false, bool win = false);
    // Whether the key is down now, whoever has the keyboard focus.
    static bool isKeyDown(UINT virtualKey);

    Win32HotkeyRegistry() = default;
    ~Win32HotkeyRegistry() { removeAll(); }
    Win32HotkeyRegistry(const Win32HotkeyRegistry&) = delete;
    Win32HotkeyRegistry& operator=(const Win32HotkeyRegistry&) = delete;

    // Registers the combination and returns the id WM_HOTKEY will carry. Throws
    // Win32HotkeyRefused when Windows refuses (another program holds the combination) or the
    // identifier is registered already.
    int add(const std::string& identifier, Combination combination);
    // An identifier that is not registered (its registration failed) is accepted.
    void remove(const std::string& identifier);
    void removeAll();
    // The identifier of a WM_HOTKEY's id (its wParam); nothing for ids not ours.
    std::optional<std::string> identifierFor(WPARAM hotkeyId) const;

private:
    struct Entry {
        std::string identifier;
        int id;
    };
    int nextId();

    std::vector<Entry> m_entries;
    int m_lastId = 0;
};

} // namespace sorvani::services
