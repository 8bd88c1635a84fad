#pragma once

// Where the hidden top-level window starts, and keeping it out of sight until its first
// frame is drawn. Win32 only, without Qt.

#include "../windowrect.h"

#include <windows.h>

namespace sorvani::host {

// The effective DPI of the monitor nearest the point (96 = 100 %; 96 when unknown).
UINT monitorDpiNear(POINT point);

// The window's outer rectangle for the logical rectangle, scaled for the monitor nearest
// the rectangle's origin (the logical origin taken as screen coordinates).
WindowRect placementForMonitor(WindowRect logical);

// Moves and sizes the window to placementForMonitor without activating it or changing its
// z-order. Returns whether Windows accepted the move.
bool placeWindow(HWND window, WindowRect logical);

// A cloaked window is shown, laid out and painted as usual, but the desktop compositor does
// not display it. Returns whether the compositor accepted the change.
bool setWindowCloaked(HWND window, bool cloaked);

} // namespace sorvani::host
