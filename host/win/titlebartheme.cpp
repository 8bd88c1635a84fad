/*
 * Reads the user's app-mode registry value and sets DWM's immersive dark-mode attribute on a
 * window to match. followTitleBarTheme re-applies it whenever a window message reports a colour
 * change, and the setter can be swapped for tests.
 */
#include "titlebartheme.h"

#include <dwmapi.h>

namespace sorvani::host {

namespace {

constexpr wchar_t PersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

} // namespace

std::optional<DWORD> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, PersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool applyTitleBarTheme(HWND window, WindowAttributeSetter setAttribute)
{
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light)
        return false;
    // Only AppsUseLightTheme 0 means dark apps, so 1 or any other value gives a light title bar.
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    // A null setter falls back to the real DWM call.
    if (!setAttribute)
        setAttribute = &DwmSetWindowAttribute;
    return SUCCEEDED(setAttribute(window, ImmersiveDarkModeAttribute, &dark, sizeof(dark)));
}

bool isSystemColourChange(UINT message, LPARAM lParam)
{
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    // A WM_SETTINGCHANGE whose lParam names no setting is not counted.
    if (message != WM_SETTINGCHANGE || lParam == 0)
        return false;
    return lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0;
}

bool followTitleBarTheme(HWND window, UINT message, LPARAM lParam,
                         WindowAttributeSetter setAttribute)
{
    // The registry is read again only for colour-change messages; all others return false at once.
    return isSystemColourChange(message, lParam) && applyTitleBarTheme(window, setAttribute);
}

} // namespace sorvani::host
