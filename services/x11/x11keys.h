#pragma once
// Pure translations between the codes the services speak (Windows virtual-key codes, USB HID
// usages) and X11's keysyms and modifier masks. No connection to the X server is needed.
#include "hidusage.h"
#include "virtualkeys.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorvani::services {

namespace x11keys {

// The keysym a virtual-key code stands for: Control_L, Alt_L, the lower-case letters and
// digits (virtual-key codes 'A'..'Z' and '0'..'9') and F1..F12; nothing for other codes.
constexpr std::optional<unsigned long> keysymForVirtualKey(std::uint8_t virtualKey)
{
    if (virtualKey == virtualkeys::Control)
        return XK_Control_L;
    if (virtualKey == virtualkeys::Alt)
        return XK_Alt_L;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + (virtualKey - '0');
    if (virtualKey >= hidusage::VirtualKeyF1 &&
        virtualKey < hidusage::VirtualKeyF1 + hidusage::FunctionKeys)
        return XK_F1 + (virtualKey - hidusage::VirtualKeyF1);
    return std::nullopt;
}

constexpr std::optional<unsigned long> keysymForHidUsage(std::uint32_t usage)
{
    const auto key = hidusage::virtualKey(usage);
    if (!key)
        return std::nullopt;
    return keysymForVirtualKey(*key);
}

// Super is Mod4 in the keymaps of every X server we know of (Xvfb and Xorg's defaults).
constexpr unsigned modifierMask(bool control, bool alt, bool shift = false, bool super = false)
{
    return (control ? ControlMask : 0u) | (alt ? Mod1Mask : 0u) | (shift ? ShiftMask : 0u) |
           (super ? Mod4Mask : 0u);
}

// A passive grab matches one exact modifier state, so Caps Lock or Num Lock being on would
// hide the combination: grab every variant. Num Lock's mask depends on the keymap (0 when the
// keymap has no Num Lock); duplicates are left out.
inline std::vector<unsigned> grabVariants(unsigned modifiers, unsigned numLockMask)
{
    std::vector<unsigned> variants;
    for (const unsigned extra : {0u, unsigned(LockMask), numLockMask, LockMask | numLockMask}) {
        const unsigned variant = modifiers | extra;
        bool known = false;
        for (const unsigned seen : variants)
            known = known || seen == variant;
        if (!known)
            variants.push_back(variant);
    }
    return variants;
}

// Whether a key event's state is the combination, whatever the lock keys are.
constexpr bool matchesModifiers(unsigned state, unsigned modifiers, unsigned numLockMask)
{
    constexpr unsigned relevant =
        ShiftMask | ControlMask | Mod1Mask | Mod2Mask | Mod3Mask | Mod4Mask | Mod5Mask;
    return (state & relevant & ~numLockMask) == modifiers;
}

} // namespace x11keys

} // namespace sorvani::services
