#pragma once

namespace sorvani::host {

// The start-up rectangle of the program's window and how it is scaled for a display. Kept
// free of Qt and Win32 so that the Linux program, the Windows program and the Wine tests
// share one rule.

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Where the hidden window is created, in logical pixels.
inline constexpr WindowRect StartWindowRect{10, 10, 480, 860};

// Each figure multiplied by the scale (1.0 = 96 DPI) and truncated toward zero, so 125 %
// puts the origin at 12, not 13.
WindowRect scaleWindowRect(WindowRect logical, double scale);

// The scale of a display with the given DPI.
double scaleForDpi(unsigned dpi);

} // namespace sorvani::host
