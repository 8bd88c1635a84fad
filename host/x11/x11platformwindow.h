#pragma once

#include "../platformwindow.h"

namespace sorvani::host {

// The program's window on an X server (Qt's xcb platform).
class X11PlatformWindow final : public PlatformWindow {
public:
    // Puts the hidden window where the scaling rule of windowrect.h says (Qt's own scaling
    // rounds 12.5 up to 13; the rule truncates it to 12).
    void windowCreated(QQuickWindow& window) override;
    // Renders the application's first frame offscreen and makes it the window's background,
    // so the X server shows it the moment the window is mapped.
    void beforeFirstShow(QQuickWindow& window) override;
    // Qt draws the window itself from now on; the background goes back to none, as Qt has it.
    void afterFirstFrame(QQuickWindow& window) override;
};

} // namespace sorvani::host
