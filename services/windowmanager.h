#pragma once

#include <QPoint>
#include <QSize>

namespace sorvani::services {

// The application changes its top-level window only through this service. Sizes and
// positions are logical pixels; Qt converts them for the display's device-pixel ratio,
// so no ratio travels with the calls. Window-system calls are immediate in Qt, so the
// operations are plain calls; a failure throws and ends the caller's chain.
class WindowManager {
public:
    virtual ~WindowManager() = default;

    virtual void initialise() = 0;
    // Completes when the window may be shown; the application prepares it before.
    virtual void waitUntilReadyToShow() = 0;
    // Our own title bar replaces the system caption.
    virtual void hideSystemTitleBar() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    virtual void restore() = 0;
    virtual void minimize() = 0;

    virtual QSize size() const = 0;
    virtual QPoint position() const = 0;
    virtual void setSize(QSize size) = 0;
    virtual void setPosition(QPoint topLeft) = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual void setTitle(const QString& title) = 0;

    virtual void show() = 0; // visible and active
    virtual void focus() = 0;
    virtual void setAlwaysOnTop(bool on) = 0;
    virtual void startDragging() = 0;
    virtual void destroy() = 0; // closes the window; the program then ends
};

} // namespace sorvani::services
