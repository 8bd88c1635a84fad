#pragma once

// The title bar follows the Windows app theme (Settings > Personalisation > Colours > app
// mode): dark when the user chose dark apps. Win32 only, without Qt.

#include <windows.h>

#include <optional>

namespace sorvani::host {

// DWM's immersive dark-mode window attribute (a 4-byte BOOL).
inline constexpr DWORD ImmersiveDarkModeAttribute = 20;

// Sets one DWM window attribute; DwmSetWindowAttribute unless a test records the calls.
using WindowAttributeSetter = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// The user's AppsUseLightTheme value; none when it is missing or not a DWORD.
std::optional<DWORD> readAppsUseLightTheme();

// Dark title bar for AppsUseLightTheme 0, light for any other value. When the value cannot be
// read nothing is changed, so the title bar keeps the system's default. Returns whether the
// attribute was set.
bool applyTitleBarTheme(HWND window, WindowAttributeSetter setAttribute = nullptr);

// Whether a top-level window message says that the system's colours may have changed: the
// DWM colourisation changed, or a setting change of the colour set (the app mode switch).
bool isSystemColourChange(UINT message, LPARAM lParam);

// For the top-level window's messages: applies the theme again when the message reports a
// colour change. Returns whether the attribute was set.
bool followTitleBarTheme(HWND window, UINT message, LPARAM lParam,
                         WindowAttributeSetter setAttribute = nullptr);

} // namespace sorvani::host
