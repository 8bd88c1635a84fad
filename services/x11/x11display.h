#pragma once
// Each X11 service keeps an Xlib connection of its own instead of borrowing Qt's:
// - Qt's xcb connection swallows X errors into its own log, so a refused grab (BadAccess)
//   could not be told apart from success; on our connection an error trap sees it.
// - The key events of a passive grab go to the connection that made it; on our own
//   connection they never reach Qt's input handling, and we read them from its socket.
// - Closing the connection releases every grab it holds, so nothing outlives the service,
//   not even after a crash.
// Xlib's error handler is process-wide: the trap installs its own only while it lives and
// hands errors of other connections (Qt's GLX use of Xlib) to the handler it replaced.
#include <X11/Xlib.h>

namespace sorvani::services {

class X11Display {
public:
    // Opens the display Qt runs on (or $DISPLAY); throws std::runtime_error when there is none.
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* get() const { return m_display; }
    Window root() const { return DefaultRootWindow(m_display); }
    Atom atom(const char* name) const;

private:
    Display* m_display = nullptr;
};

// Collects the errors of the requests made on one connection while it lives. Traps do not nest.
class X11ErrorTrap {
public:
    explicit X11ErrorTrap(Display* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the server has handled every request so far; returns the first error's code
    // (Success when there was none) and starts collecting afresh.
    int sync();

private:
    Display* m_display;
};

} // namespace sorvani::services
