/*
 * createWindow registers its window class once per process and builds a frame holding an edit
 * control that gets the focus. pump drains the thread's message queue until a time limit or a
 * condition, recording key and hotkey messages as it goes. windowText reads what an edit control
 * holds, and setClipboardText puts text on the clipboard for a check to use.
 */
#pragma once
// Small helpers of the desktop checks under Wine: a window with a text field to type into,
// and a message pump that records the key messages on the way.
#include <windows.h>

#include <string>
#include <vector>

namespace desktopwindows {

// One key message seen by pump: the virtual-key code from wParam, with up true for key-up
// messages.
struct KeyMessage {
    WPARAM virtualKey;
    bool up;
};

struct TestWindow {
    HWND frame = nullptr;
    HWND edit = nullptr;
};

inline TestWindow createWindow(const wchar_t* title)
{
    // The static flag keeps registration to the first call, and later windows reuse the class.
    static bool registered = false;
    if (!registered) {
        WNDCLASSW windowClass{};
        // The frame uses default handling for every message.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"SorvaniDesktopCheck";
        RegisterClassW(&windowClass);
        registered = true;
    }
    TestWindow window;
    window.frame = CreateWindowExW(0, L"SorvaniDesktopCheck", title, WS_OVERLAPPEDWINDOW, 50, 50,
                                   400, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    window.edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 360,
                                  24, window.frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window.frame, SW_SHOW);
    UpdateWindow(window.frame);
    // The frame goes to the foreground and the edit control gets focus, so keyboard input goes to
    // it.
    SetForegroundWindow(window.frame);
    SetFocus(window.edit);
    return window;
}

// Runs the message loop for up to timeoutMs or until done() holds, recording key messages
// and any WM_HOTKEY thread message.
template <typename Done>
void pump(DWORD timeoutMs, std::vector<KeyMessage>* keys, std::vector<MSG>* hotkeys, Done done)
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even if the tick count wraps.
    while (GetTickCount() - start < timeoutMs && !done()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            switch (msg.message) {
            case WM_KEYDOWN:
            case WM_SYSKEYDOWN:
                if (keys)
                    keys->push_back({msg.wParam, false});
                break;
            case WM_KEYUP:
            case WM_SYSKEYUP:
                if (keys)
                    keys->push_back({msg.wParam, true});
                break;
            case WM_HOTKEY:
                if (hotkeys)
                    hotkeys->push_back(msg);
                break;
            }
            // Recorded messages are still translated and dispatched, so the edit control receives
            // its keys and characters.
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

inline std::wstring windowText(HWND window)
{
    // The buffer starts zeroed, and GetWindowTextW cuts longer text to 511 characters plus the
    // terminator.
    wchar_t buffer[512] = {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
}

inline bool setClipboardText(const std::wstring& text)
{
    if (!OpenClipboard(nullptr))
        return false;
    EmptyClipboard();
    // The size includes the terminating null character that CF_UNICODETEXT text needs.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool ok = false;
    if (memory) {
        memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // On success the clipboard owns the memory, so it is freed here only when SetClipboardData
        // fails.
        ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!ok)
            GlobalFree(memory);
    }
    CloseClipboard();
    return ok;
}

} // namespace desktopwindows
