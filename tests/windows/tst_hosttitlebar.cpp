// The title bar follows AppsUseLightTheme in the user's registry: dark for 0, light for any
// other value, untouched when the value is missing or of the wrong type; and again when a
// colour change reaches a real window. Wine's DWM does not draw title bars, so the calls to
// the attribute setter are recorded (and passed on to the real one).
#include "host/win/titlebartheme.h"
#include "wincheck.h"

#include <dwmapi.h>
#include <windows.h>

#include <cstdio>
#include <vector>

using namespace sorvani::host;

namespace {

struct Call {
    HWND window;
    DWORD attribute;
    BOOL value;
    DWORD size;
};
std::vector<Call> calls;

HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID data, DWORD size)
{
    calls.push_back(
        {window, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(data) : -1, size});
    DwmSetWindowAttribute(window, attribute, data, size);
    return S_OK;
}

constexpr wchar_t Key[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setDword(DWORD value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"AppsUseLightTheme", REG_DWORD, &value, sizeof(value));
}

void setString(const wchar_t* value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, Key, L"AppsUseLightTheme", REG_SZ, value,
                    static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t)));
}

void removeValue()
{
    RegDeleteKeyValueW(HKEY_CURRENT_USER, Key, L"AppsUseLightTheme");
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    followTitleBarTheme(window, message, lParam, &recordAttribute);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SorvaniThemeTest";
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"SorvaniThemeTest", L"Sorvani", WS_OVERLAPPEDWINDOW, 10, 10, 480,
                           860, nullptr, nullptr, windowClass.hInstance, nullptr);
}

bool oneCall(HWND window, BOOL dark)
{
    return calls.size() == 1 && calls[0].window == window &&
           calls[0].attribute == ImmersiveDarkModeAttribute && calls[0].value == dark &&
           calls[0].size == 4;
}

void checkValues(HWND window)
{
    struct Case {
        const char* name;
        void (*set)();
        bool applied;
        BOOL dark;
    };
    const Case cases[] = {
        {"dark apps (0)", [] { setDword(0); }, true, TRUE},
        {"light apps (1)", [] { setDword(1); }, true, FALSE},
        {"any other value (2)", [] { setDword(2); }, true, FALSE},
        {"value missing", [] { removeValue(); }, false, FALSE},
        {"wrong type (string \"0\")", [] { setString(L"0"); }, false, FALSE},
    };
    for (const Case& c : cases) {
        c.set();
        calls.clear();
        const bool applied = applyTitleBarTheme(window, &recordAttribute);
        const bool ok =
            applied == c.applied && (c.applied ? oneCall(window, c.dark) : calls.empty());
        if (!ok)
            std::printf("case %s: applied %d, %zu calls\n", c.name, applied, calls.size());
        CHECK(ok);
    }
    removeValue();
    CHECK(!readAppsUseLightTheme());
    setDword(0);
    CHECK(readAppsUseLightTheme() == DWORD{0});
}

void checkColourChangeMessages()
{
    static const wchar_t colourSet[] = L"ImmersiveColorSet";
    static const wchar_t locale[] = L"intl";
    CHECK(isSystemColourChange(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    CHECK(isSystemColourChange(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(colourSet)));
    CHECK(!isSystemColourChange(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(locale)));
    CHECK(!isSystemColourChange(WM_SETTINGCHANGE, 0));
    CHECK(!isSystemColourChange(WM_SIZE, reinterpret_cast<LPARAM>(colourSet)));
}

// A running window follows a switch of the app mode without being created again.
void checkRunningWindowFollows(HWND window)
{
    static const wchar_t colourSet[] = L"ImmersiveColorSet";
    setDword(1);
    calls.clear();
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(colourSet));
    CHECK(oneCall(window, FALSE));

    setDword(0);
    calls.clear();
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK(oneCall(window, TRUE));

    calls.clear();
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    CHECK(calls.empty());

    removeValue();
    calls.clear();
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    CHECK(calls.empty());
}

} // namespace

int wmain()
{
    HWND window = createWindow();
    CHECK(window != nullptr);
    if (!window)
        return wincheck::finish();
    checkValues(window);
    checkColourChangeMessages();
    checkRunningWindowFollows(window);

    // The program calls the real setter; under Wine it must at least not bring the process down.
    setDword(0);
    applyTitleBarTheme(window);
    DestroyWindow(window);
    return wincheck::finish();
}
