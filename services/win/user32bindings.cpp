/*
 * Binds user32 functions lazily. Each wrapper asks bind() for its address; bind() loads the
 * library on the first call of any function, looks each name up once and caches the address for
 * that function. Later calls reuse the cache. A failed load or lookup throws User32Error and
 * caches nothing, so the next call tries again.
 */
#include "user32bindings.h"

#include <utility>

namespace sorvani::services {

namespace {

// FARPROC is a generic function pointer; going through void (*)() keeps the cast honest
// about changing the function type.
template <typename Signature> Signature as(FARPROC address)
{
    return reinterpret_cast<Signature>(reinterpret_cast<void (*)()>(address));
}

std::string narrow(const std::wstring& text)
{
    // Characters outside ASCII become '?'; for example, L"usér32.dll" gives "us?r32.dll", which is
    // enough for an error message.
    std::string result;
    for (const wchar_t c : text)
        result += c < 128 ? static_cast<char>(c) : '?';
    return result;
}

} // namespace

const char* User32Bindings::name(Function function)
{
    switch (function) {
    case GetForegroundWindowFunction:
        return "GetForegroundWindow";
    case GetWindowThreadProcessIdFunction:
        return "GetWindowThreadProcessId";
    case SetForegroundWindowFunction:
        return "SetForegroundWindow";
    case KeybdEventFunction:
        return "keybd_event";
    case FunctionCount:
        break;
    }
    return "";
}

User32Bindings::User32Bindings(std::wstring library) : m_library(std::move(library)) {}

FARPROC User32Bindings::bind(Function function)
{
    // A cache hit skips both loading and lookup.
    if (m_functions[function])
        return m_functions[function];
    if (!m_module) {
        // One module handle serves all four functions; it is kept after the first successful load.
        m_module = LoadLibraryW(m_library.c_str());
        if (!m_module)
            throw User32Error("Cannot load " + narrow(m_library) + " (error " +
                              std::to_string(GetLastError()) + ").");
    }
    // GetProcAddress takes the narrow export name, so keybd_event is looked up under its lowercase
    // name.
    FARPROC address = GetProcAddress(m_module, name(function));
    if (!address)
        throw User32Error(std::string("Cannot find ") + name(function) + " in " +
                          narrow(m_library) + ".");
    // The address is stored only after the lookup succeeds, which lets boundAddress show which
    // functions have been bound.
    m_functions[function] = address;
    return address;
}

HWND User32Bindings::getForegroundWindow()
{
    // The cached address is cast to the exact WINAPI signature before the call, because the
    // arguments and the return value depend on that type.
    return as<HWND(WINAPI*)()>(bind(GetForegroundWindowFunction))();
}

DWORD User32Bindings::getWindowThreadProcessId(HWND window, DWORD* processId)
{
    return as<DWORD(WINAPI*)(HWND, DWORD*)>(bind(GetWindowThreadProcessIdFunction))(window,
                                                                                    processId);
}

BOOL User32Bindings::setForegroundWindow(HWND window)
{
    return as<BOOL(WINAPI*)(HWND)>(bind(SetForegroundWindowFunction))(window);
}

void User32Bindings::keybdEvent(BYTE virtualKey, BYTE scanCode, DWORD flags, ULONG_PTR extraInfo)
{
    as<void(WINAPI*)(BYTE, BYTE, DWORD, ULONG_PTR)>(bind(KeybdEventFunction))(virtualKey, scanCode,
                                                                              flags, extraInfo);
}

} // namespace sorvani::services
