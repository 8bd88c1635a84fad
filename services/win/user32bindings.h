#pragma once
// The four user32.dll functions of the paste are not imported at link time: the library is
// loaded by its name and each function is looked up at its first use, then kept for the life
// of the process. A missing library or function is an error of the call that needed it.
// Qt-free: the Windows checks compile this with mingw-w64 alone.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace sorvani::services {

class User32Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class User32Bindings {
public:
    enum Function {
        GetForegroundWindowFunction,
        GetWindowThreadProcessIdFunction,
        SetForegroundWindowFunction,
        KeybdEventFunction,
        FunctionCount
    };
    static const char* name(Function function);

    // Loads nothing yet; the library name is there for the checks of a failed binding.
    explicit User32Bindings(std::wstring library = L"user32.dll");

    HWND getForegroundWindow();
    DWORD getWindowThreadProcessId(HWND window, DWORD* processId);
    BOOL setForegroundWindow(HWND window);
    void keybdEvent(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo);

    // The address a function was bound to; null before its first use.
    FARPROC boundAddress(Function function) const { return m_functions[function]; }

private:
    FARPROC bind(Function function);

    std::wstring m_library;
    HMODULE m_module = nullptr; // never freed: the bindings live as long as the process
    FARPROC m_functions[FunctionCount] = {};
};

} // namespace sorvani::services
