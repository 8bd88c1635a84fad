#pragma once

#include <QString>
#include <functional>

// A system-wide key combination. The identifier names the registration; presses are
// reported with the description they belong to.
struct HotkeySpec {
    QString identifier;
    quint32 hidUsage = 0; // USB HID usage, e.g. 0x0007000E for the key K
    bool control = false;
    bool alt = false;
};

class HotkeyService {
public:
    using Handler = std::function<void(const HotkeySpec&)>;

    virtual ~HotkeyService() = default;

    // Throws when the system refuses the registration (above all when another program
    // holds the combination). On success, every press calls onKeyDown on the UI thread.
    virtual void registerHotkey(const HotkeySpec& spec, Handler onKeyDown) = 0;
    // Accepts a description whose registration failed.
    virtual void unregisterHotkey(const HotkeySpec& spec) = 0;
    virtual void unregisterAll() = 0;
};
