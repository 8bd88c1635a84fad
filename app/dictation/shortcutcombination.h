#pragma once
// The global shortcut as the user chooses it: read from and written to the preferences as
// "Ctrl+Alt+K", shown as "Ctrl + Alt + K", and made from the key press the user records. Pure
// functions, no system involved; the hotkey services register what they return.
#include "hotkeyservice.h"

#include <QString>
#include <optional>

namespace sorvani::dictation {

struct ShortcutCombination {
    quint32 hidUsage = 0; // a letter, a digit or F1..F12
    bool control = false;
    bool alt = false;
    bool shift = false;
    bool super = false;

    friend bool operator==(const ShortcutCombination&, const ShortcutCombination&) = default;
};

// What a key press in the recording gave: nothing yet (a modifier alone), a combination, or
// why the press cannot be a shortcut.
struct RecordedShortcut {
    std::optional<ShortcutCombination> combination;
    QString error;
    bool waiting() const { return !combination && error.isEmpty(); }
};

namespace shortcutcombination {

// Ctrl+Alt+K, the shortcut when none was chosen.
ShortcutCombination defaultCombination();

// "Ctrl+Alt+K" and the like: modifiers in any order and case, then one key; nothing for a
// text that is not a usable combination (see validationError).
std::optional<ShortcutCombination> parse(const QString& text);
// The form parse() reads back: "Ctrl+Alt+Shift+Super+K", modifiers in that order.
QString storedText(const ShortcutCombination& combination);
// The form the texts show: "Ctrl + Alt + K". On Windows the logo key is "Win".
QString displayText(const ShortcutCombination& combination);
// Why a combination cannot be a global shortcut; empty when it can.
QString validationError(const ShortcutCombination& combination);

// A key press as Qt reports it (Qt::Key, Qt::KeyboardModifiers): a modifier alone waits for
// the key; a key that is not a letter, digit or F1..F12, or a key without Ctrl, Alt or
// Super, is refused with a message.
RecordedShortcut fromKeyPress(int qtKey, int qtModifiers);

// The description the hotkey services register.
services::HotkeySpec hotkeySpec(const ShortcutCombination& combination, const QString& identifier);

} // namespace shortcutcombination

} // namespace sorvani::dictation
