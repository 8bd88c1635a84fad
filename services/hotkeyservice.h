#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace sorvani::services {

// A system-wide key combination. The identifier names the registration; presses are
// reported with the description they belong to.
struct HotkeySpec {
    QString identifier;
    quint32 hidUsage = 0; // USB HID usage, e.g. 0x0007000E for the key K
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool super = false; // the Windows logo key
};

// The system refused a registration (another program holds the combination, or the key
// cannot be expressed on this system).
class HotkeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HotkeyService {
public:
    using Handler = std::function<void(const HotkeySpec&)>;

    virtual ~HotkeyService() = default;

    // Throws HotkeyError when the system refuses the registration (above all when another
    // program holds the combination). On success, every press calls onKeyDown on the UI
    // thread, once however long the key is held (key repeat is not a press); when onKeyUp is
    // given, the release of the key after a press calls it.
    virtual void registerHotkey(const HotkeySpec& spec, Handler onKeyDown,
                                Handler onKeyUp = {}) = 0;
    // Accepts a description whose registration failed, or one never registered.
    virtual void unregisterHotkey(const HotkeySpec& spec) = 0;
    virtual void unregisterAll() = 0;
};

} // namespace sorvani::services
