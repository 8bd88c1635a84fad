/*
 * Turns a logical start rectangle into physical pixels with the effective DPI of the monitor
 * nearest its origin, moves the window there, and switches DWM cloaking.
 */
#include "windowplacement.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

namespace sorvani::host {

UINT monitorDpiNear(POINT point)
{
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    // An unknown monitor, a failed query or a zero DPI all give 96, a scale of 1.0.
    if (!monitor || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) || dpiX == 0)
        return 96;
    return dpiX;
}

WindowRect placementForMonitor(WindowRect logical)
{
    const UINT dpi = monitorDpiNear(POINT{logical.x, logical.y});
    // Example: at 144 DPI the scale is 1.5, so {10, 10, 480, 860} becomes {15, 15, 720, 1290}.
    return scaleWindowRect(logical, scaleForDpi(dpi));
}

bool placeWindow(HWND window, WindowRect logical)
{
    const WindowRect rect = placementForMonitor(logical);
    return SetWindowPos(window, nullptr, rect.x, rect.y, rect.width, rect.height,
                        SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

bool setWindowCloaked(HWND window, bool cloaked)
{
    const BOOL value = cloaked ? TRUE : FALSE;
    return SUCCEEDED(DwmSetWindowAttribute(window, DWMWA_CLOAK, &value, sizeof(value)));
}

} // namespace sorvani::host
