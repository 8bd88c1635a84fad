#pragma once

#include <memory>

class QQuickWindow;

namespace sorvani::host {

// What the program does to its top-level window that Qt does not do for it, for the window
// system it runs on. The base does nothing, which is right for platforms without such needs
// (offscreen, for example).
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    // The native window exists and is hidden; the application has not started yet.
    virtual void windowCreated(QQuickWindow& window);
    // The window is about to be shown for the first time; the application's first screen is
    // attached. Whatever the user first sees of the window must be that screen's first frame.
    virtual void beforeFirstShow(QQuickWindow& window);
    // The first frame has been drawn on screen.
    virtual void afterFirstFrame(QQuickWindow& window);
};

// The implementation for the window system Qt is running on.
std::unique_ptr<PlatformWindow> createPlatformWindow();

} // namespace sorvani::host
