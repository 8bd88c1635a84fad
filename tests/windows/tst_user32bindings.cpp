// The paste's user32 functions under Wine: bound by name at first use, the own-process check,
// and the synthetic key sequences with their codes and flags, typed into a real text field.
#include "desktopwindows.h"
#include "services/virtualkeys.h"
#include "services/win/user32bindings.h"
#include "services/win/win32desktop.h"
#include "wincheck.h"

#include <cstring>

using namespace sorvani::services;

namespace {

using desktopwindows::KeyMessage;

// The reference address: the export of that name in the user32 module already loaded in this
// process, which each bound address must equal.
FARPROC user32Address(const char* name)
{
    return GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
}

// A fresh binding holds no address, and each call binds only the function it uses, so after
// getForegroundWindow the keybd_event slot is still empty.
void bindsByNameAtFirstUse()
{
    User32Bindings user32;
    for (int f = 0; f < User32Bindings::FunctionCount; ++f)
        CHECK(user32.boundAddress(User32Bindings::Function(f)) == nullptr);

    user32.getForegroundWindow();
    CHECK(user32.boundAddress(User32Bindings::GetForegroundWindowFunction) ==
          user32Address("GetForegroundWindow"));
    CHECK(user32.boundAddress(User32Bindings::KeybdEventFunction) == nullptr);

    DWORD pid = 0;
    // The null arguments are only there to make the calls bind; their results are not checked.
    user32.getWindowThreadProcessId(nullptr, &pid);
    user32.setForegroundWindow(nullptr);
    CHECK(user32.boundAddress(User32Bindings::GetWindowThreadProcessIdFunction) ==
          user32Address("GetWindowThreadProcessId"));
    CHECK(user32.boundAddress(User32Bindings::SetForegroundWindowFunction) ==
          user32Address("SetForegroundWindow"));
    // keybd_event is never called here, so this only shows that the name it would bind by exists
    // in user32.
    CHECK(user32Address("keybd_event") != nullptr);
}

// A library or name that cannot be bound is reported as a User32Error thrown from the call itself,
// with the library or function name in its message.
void failedBindingIsAnErrorOfTheCall()
{
    User32Bindings missingLibrary(L"sorvani-no-such-library.dll"); // loads nothing yet
    bool thrown = false;
    try {
        missingLibrary.getForegroundWindow();
    } catch (const User32Error& error) {
        thrown = std::strstr(error.what(), "sorvani-no-such-library.dll") != nullptr;
    }
    CHECK(thrown);

    // kernel32.dll loads but has no keybd_event export, so here the message must name the function
    // rather than the library.
    User32Bindings wrongLibrary(L"kernel32.dll");
    thrown = false;
    try {
        wrongLibrary.keybdEvent(0, 0, 0, 0);
    } catch (const User32Error& error) {
        thrown = std::strstr(error.what(), "keybd_event") != nullptr;
    }
    CHECK(thrown);
}

// Another process with a window of its own: this program started again with --other-window.
struct OtherProcess {
    // Holds the child's process and thread handles, which the caller must close; both are empty if
    // the start failed.
    PROCESS_INFORMATION info{};
    // Stays null if the child did not start or its window never appeared.
    HWND window = nullptr;
};

OtherProcess startOtherProcess()
{
    OtherProcess other;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(path) + L"\" --other-window";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &other.info))
        return other;
    // Polls every 20 ms, at most 500 times (about ten seconds), for the child's window by the
    // class and title it creates.
    for (int i = 0; i < 500 && !other.window; ++i) {
        Sleep(20);
        other.window = FindWindowW(L"SorvaniDesktopCheck", L"sorvani other process");
    }
    return other;
}

void ownProcessCheck()
{
    User32Bindings user32;
    Win32Desktop desktop(user32);
    const auto own = desktopwindows::createWindow(L"sorvani own window");
    CHECK(desktop.windowProcessId(reinterpret_cast<std::uintptr_t>(own.frame)) ==
          GetCurrentProcessId());
    // A zero handle and a value that names no window both give process id 0 rather than failing.
    CHECK(desktop.windowProcessId(0) == 0);
    CHECK(desktop.windowProcessId(0x7ffe1234) == 0); // no such window

    OtherProcess other = startOtherProcess();
    CHECK(other.window != nullptr);
    if (other.window) {
        const auto pid = desktop.windowProcessId(reinterpret_cast<std::uintptr_t>(other.window));
        CHECK(pid == other.info.dwProcessId);
        CHECK(pid != GetCurrentProcessId());
    }
    // The child would otherwise pump for a full minute, so it is ended here, waited for up to five
    // seconds, and both handles are closed.
    if (other.info.hProcess) {
        TerminateProcess(other.info.hProcess, 0);
        WaitForSingleObject(other.info.hProcess, 5000);
        CloseHandle(other.info.hProcess);
        CloseHandle(other.info.hThread);
    }
    DestroyWindow(own.frame);
}

// Compares only the virtual key and the up/down direction of each message, in order; any other
// flag is ignored, and a different count fails at once.
template <size_t N>
bool sameKeys(const std::vector<KeyMessage>& keys, const virtualkeys::KeyStroke (&strokes)[N])
{
    if (keys.size() != N)
        return false;
    for (size_t i = 0; i < N; ++i) {
        const bool up = (strokes[i].flags & KEYEVENTF_KEYUP) != 0;
        if (keys[i].virtualKey != strokes[i].virtualKey || keys[i].up != up)
            return false;
    }
    return true;
}

void keySequencesReachTheFocusedField()
{
    // The constants are Windows' own.
    CHECK(virtualkeys::Control == VK_CONTROL);
    CHECK(virtualkeys::Alt == VK_MENU);
    CHECK(virtualkeys::V == 'V');
    CHECK(virtualkeys::KeyDown == 0);
    CHECK(virtualkeys::KeyUp == KEYEVENTF_KEYUP);

    User32Bindings user32;
    Win32Desktop desktop(user32);
    const auto window = desktopwindows::createWindow(L"sorvani paste target");
    // The window must be in the foreground so that the synthetic keys go to its focused edit
    // field.
    desktop.activateWindow(reinterpret_cast<std::uintptr_t>(window.frame));
    CHECK(desktop.foregroundWindow() == reinterpret_cast<std::uintptr_t>(window.frame));
    desktopwindows::pump(200, nullptr, nullptr, [] { return false; });

    std::vector<KeyMessage> keys;
    for (const auto& stroke : virtualkeys::AltTap)
        desktop.sendKey(stroke.virtualKey, stroke.flags);
    // Stops waiting once two key messages have arrived; sameKeys then demands exactly the AltTap
    // strokes.
    desktopwindows::pump(3000, &keys, nullptr, [&] { return keys.size() >= 2; });
    CHECK(sameKeys(keys, virtualkeys::AltTap));

    // ASCII and Bengali code points together, so the paste must carry Unicode intact through the
    // clipboard into the field.
    const std::wstring text = L"Meet me at five. \u0986\u09AE\u09BF ";
    CHECK(desktopwindows::setClipboardText(text));
    keys.clear();
    for (const auto& stroke : virtualkeys::PasteKeys)
        desktop.sendKey(stroke.virtualKey, stroke.flags);
    desktopwindows::pump(3000, &keys, nullptr,
                         [&] { return desktopwindows::windowText(window.edit) == text; });
    // Keeps pumping after the text has arrived so that key messages sent after it, such as the
    // releases, are collected before the comparison.
    desktopwindows::pump(200, &keys, nullptr, [] { return false; });
    CHECK(sameKeys(keys, virtualkeys::PasteKeys));
    CHECK(desktopwindows::windowText(window.edit) == text);
    DestroyWindow(window.frame);
}

} // namespace

int wmain(int argc, wchar_t* argv[])
{
    // As the child of startOtherProcess it only shows the window that is searched for and pumps
    // for up to a minute, until it is terminated.
    if (argc == 2 && std::wstring(argv[1]) == L"--other-window") {
        desktopwindows::createWindow(L"sorvani other process");
        desktopwindows::pump(60000, nullptr, nullptr, [] { return false; });
        return 0;
    }
    bindsByNameAtFirstUse();
    failedBindingIsAnErrorOfTheCall();
    ownProcessCheck();
    keySequencesReachTheFocusedField();
    // Exit code 1 if any check failed.
    return wincheck::finish();
}
