// The RegisterHotKey core under Wine: Control + Alt + K from the HID usage 0x0007000E, the
// press arriving as WM_HOTKEY with the registration's id, a refusal when the combination is
// taken, unregistering a refused description, and nothing left after removeAll. A user's own
// combination (Shift, the Windows key, F1..F12) registers with MOD_NOREPEAT, so a held key
// is one press, and the key's state shows when it is let go (hold to talk).
#include "desktopwindows.h"
#include "services/hidusage.h"
#include "services/virtualkeys.h"
#include "services/win/user32bindings.h"
#include "services/win/win32desktop.h"
#include "services/win/win32hotkeyregistry.h"
#include "wincheck.h"

using namespace sorvani::services;

namespace {

constexpr UINT ControlAlt = MOD_CONTROL | MOD_ALT;

// Whether anyone else could register the combination now; lets go of it at once.
bool combinationIsFree(UINT modifiers, UINT key)
{
    constexpr int probeId = 0xB000;
    if (!RegisterHotKey(nullptr, probeId, modifiers, key))
        return false;
    UnregisterHotKey(nullptr, probeId);
    return true;
}

void pressControlAltK(Win32Desktop& desktop)
{
    const virtualkeys::KeyStroke strokes[] = {{VK_CONTROL, 0},
                                              {VK_MENU, 0},
                                              {'K', 0},
                                              {'K', KEYEVENTF_KEYUP},
                                              {VK_MENU, KEYEVENTF_KEYUP},
                                              {VK_CONTROL, KEYEVENTF_KEYUP}};
    for (const auto& stroke : strokes)
        desktop.sendKey(stroke.virtualKey, stroke.flags);
}

void combinationFromHidUsage()
{
    const auto combination = Win32HotkeyRegistry::combinationFor(hidusage::KeyK, true, true);
    CHECK(combination.modifiers == (ControlAlt | MOD_NOREPEAT));
    CHECK(combination.virtualKey == 'K');
    bool refused = false;
    try {
        Win32HotkeyRegistry::combinationFor(0x00070028, true, true); // Enter
    } catch (const Win32HotkeyRefused&) {
        refused = true;
    }
    CHECK(refused);
}

void otherCombinations()
{
    struct Row {
        std::uint32_t usage;
        bool control, alt, shift, win;
        UINT modifiers;
        UINT key;
    };
    const Row rows[] = {
        {0x0007000D, true, false, true, false, MOD_CONTROL | MOD_SHIFT, 'J'},
        {0x0007003E, false, true, false, false, MOD_ALT, VK_F5},
        {0x00070045, true, true, false, false, MOD_CONTROL | MOD_ALT, VK_F12},
        {0x00070027, false, false, false, true, MOD_WIN, '0'},
    };
    for (const Row& row : rows) {
        const auto combination = Win32HotkeyRegistry::combinationFor(row.usage, row.control,
                                                                     row.alt, row.shift, row.win);
        CHECK(combination.modifiers == (row.modifiers | MOD_NOREPEAT));
        CHECK(combination.virtualKey == row.key);
    }
}

// Ctrl+Shift+J held down: Windows repeats the key's press while it is down, and each repeat
// is a WM_KEYDOWN of its own; here they are sent as such. Windows drops them for a
// MOD_NOREPEAT hotkey; Wine does not (each repeat is a WM_HOTKEY there), so this checks that
// the press arrives and that the key's state shows it held until it is let go, which is what
// the service polls for the release and uses to ignore repeats wherever they get through.
void heldCombinationIsOnePress()
{
    User32Bindings user32;
    Win32Desktop desktop(user32);
    const auto window = desktopwindows::createWindow(L"sorvani held hotkey check");
    desktopwindows::pump(200, nullptr, nullptr, [] { return false; });

    Win32HotkeyRegistry registry;
    constexpr UINT ControlShift = MOD_CONTROL | MOD_SHIFT;
    const int id = registry.add(
        "held", Win32HotkeyRegistry::combinationFor(0x0007000D, true, false, true, false));
    CHECK(!combinationIsFree(ControlShift, 'J'));
    CHECK(combinationIsFree(ControlAlt, 'K'));

    std::vector<MSG> hotkeys;
    desktop.sendKey(VK_CONTROL, 0);
    desktop.sendKey(VK_SHIFT, 0);
    for (int repeat = 0; repeat < 5; ++repeat)
        desktop.sendKey('J', 0);
    desktopwindows::pump(3000, nullptr, &hotkeys, [&] { return !hotkeys.empty(); });
    CHECK(!hotkeys.empty());
    if (!hotkeys.empty()) {
        CHECK(hotkeys[0].wParam == static_cast<WPARAM>(id));
        CHECK(LOWORD(hotkeys[0].lParam) == ControlShift);
        CHECK(HIWORD(hotkeys[0].lParam) == 'J');
    }
    CHECK(Win32HotkeyRegistry::isKeyDown('J')); // still held

    desktop.sendKey('J', KEYEVENTF_KEYUP);
    desktop.sendKey(VK_SHIFT, KEYEVENTF_KEYUP);
    desktop.sendKey(VK_CONTROL, KEYEVENTF_KEYUP);
    desktopwindows::pump(3000, nullptr, nullptr,
                         [] { return !Win32HotkeyRegistry::isKeyDown('J'); });
    CHECK(!Win32HotkeyRegistry::isKeyDown('J'));

    registry.removeAll();
    CHECK(combinationIsFree(ControlShift, 'J'));
    DestroyWindow(window.frame);
}

void registerPressAndRelease()
{
    User32Bindings user32;
    Win32Desktop desktop(user32);
    const auto window = desktopwindows::createWindow(L"sorvani hotkey check");
    desktopwindows::pump(200, nullptr, nullptr, [] { return false; });

    Win32HotkeyRegistry registry;
    const auto controlAltK = Win32HotkeyRegistry::combinationFor(hidusage::KeyK, true, true);
    CHECK(combinationIsFree(ControlAlt, 'K'));
    const int id = registry.add("first", controlAltK);
    CHECK(!combinationIsFree(ControlAlt, 'K')); // exactly this combination is held
    CHECK(combinationIsFree(MOD_CONTROL, 'K')); // and not a neighbour of it
    CHECK(combinationIsFree(ControlAlt, 'J'));

    std::vector<MSG> hotkeys;
    pressControlAltK(desktop);
    desktopwindows::pump(3000, nullptr, &hotkeys, [&] { return !hotkeys.empty(); });
    desktopwindows::pump(300, nullptr, &hotkeys, [] { return false; }); // the release adds none
    CHECK(hotkeys.size() == 1);
    if (!hotkeys.empty()) {
        CHECK(hotkeys[0].hwnd == nullptr); // a thread message: Qt's dispatcher filter sees it
        CHECK(hotkeys[0].wParam == static_cast<WPARAM>(id));
        CHECK(LOWORD(hotkeys[0].lParam) == ControlAlt);
        CHECK(HIWORD(hotkeys[0].lParam) == 'K');
        CHECK(registry.identifierFor(hotkeys[0].wParam) == std::string("first"));
    }
    CHECK(!registry.identifierFor(id + 1000).has_value());

    // The same identifier twice is refused, and so is the combination under another one.
    bool refused = false;
    try {
        registry.add("first", controlAltK);
    } catch (const Win32HotkeyRefused&) {
        refused = true;
    }
    CHECK(refused);

    registry.remove("first");
    CHECK(combinationIsFree(ControlAlt, 'K'));
    hotkeys.clear();
    pressControlAltK(desktop);
    desktopwindows::pump(500, nullptr, &hotkeys, [] { return false; });
    CHECK(hotkeys.empty());

    // A new identifier after the release registers again.
    const int again = registry.add("second", controlAltK);
    CHECK(registry.identifierFor(again) == std::string("second"));
    registry.removeAll();
    CHECK(combinationIsFree(ControlAlt, 'K'));
    DestroyWindow(window.frame);
}

void refusedWhenAnotherHolderHasIt()
{
    // Another holder of the combination: registered straight with Windows, not through us.
    constexpr int otherId = 0xA000;
    CHECK(RegisterHotKey(nullptr, otherId, ControlAlt, 'K'));

    Win32HotkeyRegistry registry;
    const auto controlAltK = Win32HotkeyRegistry::combinationFor(hidusage::KeyK, true, true);
    bool refused = false;
    try {
        registry.add("mine", controlAltK);
    } catch (const Win32HotkeyRefused&) {
        refused = true;
    }
    CHECK(refused);
    registry.remove("mine");                    // the refused description is accepted
    CHECK(!combinationIsFree(ControlAlt, 'K')); // the other holder keeps it
    UnregisterHotKey(nullptr, otherId);

    // Once free, a later attempt succeeds; removeAll leaves nothing behind.
    registry.add("later", controlAltK);
    registry.add("other key", Win32HotkeyRegistry::combinationFor(0x0007000D, true, true)); // J
    CHECK(!combinationIsFree(ControlAlt, 'J'));
    registry.removeAll();
    CHECK(combinationIsFree(ControlAlt, 'K'));
    CHECK(combinationIsFree(ControlAlt, 'J'));
}

} // namespace

int wmain()
{
    combinationFromHidUsage();
    otherCombinations();
    heldCombinationIsOnePress();
    registerPressAndRelease();
    refusedWhenAnotherHolderHasIt();
    return wincheck::finish();
}
