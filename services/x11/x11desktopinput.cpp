/*
 * Works the desktop through one X connection opened on first use: the foreground window and its
 * process come from EWMH properties, activation goes through the window manager where it supports
 * _NET_ACTIVE_WINDOW, and keys are faked with XTest. Foreground changes arrive as PropertyNotify
 * events on the root, read when a Qt socket notifier sees the connection's socket readable. A
 * request can pull such events into Xlib's queue, where the socket no longer signals them, so each
 * call that talks to the server afterwards schedules a drain of that queue.
 */
#include <QSocketNotifier>
#include <QTimer>

// Xlib's headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include "x11desktopinput.h"

#include "x11display.h"
#include "x11keys.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace sorvani::services {

namespace {

// One 32-bit item of a window's property; nothing when the property is absent or of
// another type (also when the window no longer exists).
std::optional<unsigned long> readCardinal(Display* display, Window window, Atom property, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, property, 0, 1, False, type, &actualType,
                                          &format, &count, &remaining, &data);
    std::optional<unsigned long> value;
    if (status == Success && actualType == type && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long*>(data); // Xlib hands 32-bit items as longs
    if (data)
        XFree(data);
    return value;
}

bool windowManagerSupports(Display* display, Window root, Atom supported, Atom feature)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM,
                                          &actualType, &format, &count, &remaining, &data);
    bool found = false;
    if (status == Success && actualType == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<unsigned long*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == feature;
    }
    if (data)
        XFree(data);
    return found;
}

} // namespace

X11DesktopInput::X11DesktopInput() = default;

X11DesktopInput::~X11DesktopInput()
{
    m_notifier.reset(); // before the connection whose socket it watches closes
}

X11Display& X11DesktopInput::display()
{
    // XTest is probed once, when the connection opens, and remembered for sendKey.
    if (!m_display) {
        auto display = std::make_unique<X11Display>();
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        m_hasXTest = XTestQueryExtension(display->get(), &eventBase, &errorBase, &major, &minor);
        m_display = std::move(display);
    }
    return *m_display;
}

DesktopInput::WindowId X11DesktopInput::foregroundWindow()
{
    X11Display& x = display();
    X11ErrorTrap trap(x.get());
    // The window manager's active-window property is preferred; without it the input focus is
    // used.
    if (const auto active =
            readCardinal(x.get(), x.root(), x.atom("_NET_ACTIVE_WINDOW"), XA_WINDOW)) {
        deliverQueuedNoticesLater();
        return *active;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(x.get(), &focus, &revertTo);
    deliverQueuedNoticesLater();
    // None, PointerRoot and the root itself mean no application window has the focus, reported as
    // 0.
    if (focus == None || focus == PointerRoot || focus == x.root())
        return 0;
    return focus;
}

quint32 X11DesktopInput::windowProcessId(WindowId window)
{
    X11Display& x = display();
    X11ErrorTrap trap(x.get());
    const Atom pidAtom = x.atom("_NET_WM_PID");
    // Top-levels sit a few levels below the root at most; the bound guards against a loop.
    Window current = window;
    // From a focused subwindow the walk climbs parent by parent until a window carries
    // _NET_WM_PID; reaching None, the root or 16 levels gives 0.
    for (int depth = 0; depth < 16 && current != None && current != x.root(); ++depth) {
        if (const auto pid = readCardinal(x.get(), current, pidAtom, XA_CARDINAL))
            return static_cast<quint32>(*pid);
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(x.get(), current, &root, &parent, &children, &count))
            return 0; // the window is gone
        if (children)
            XFree(children);
        current = parent;
    }
    return 0;
}

void X11DesktopInput::activateWindow(WindowId window)
{
    if (window == 0)
        return;
    X11Display& x = display();
    X11ErrorTrap trap(x.get());
    const Atom activeWindow = x.atom("_NET_ACTIVE_WINDOW");
    // An EWMH window manager is asked by a client message on the root; without one the window is
    // raised and focused directly.
    if (windowManagerSupports(x.get(), x.root(), x.atom("_NET_SUPPORTED"), activeWindow)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = activeWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // source indication: a pager acting for the user
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = None;
        XSendEvent(x.get(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else {
        XRaiseWindow(x.get(), window);
        XSetInputFocus(x.get(), window, RevertToParent, CurrentTime);
    }
    // Like SetForegroundWindow's result, a refusal (the window closed meanwhile) is ignored.
    trap.sync();
    deliverQueuedNoticesLater();
}

void X11DesktopInput::sendKey(quint8 virtualKey, quint32 flags)
{
    // The virtual-key code is mapped to a keysym, then to a keycode of the current keyboard map;
    // each step that fails throws its own message.
    const auto keysym = x11keys::keysymForVirtualKey(virtualKey);
    if (!keysym)
        throw std::invalid_argument("No X11 key for virtual-key code " +
                                    std::to_string(virtualKey));
    X11Display& x = display();
    // Read only after display(), which sets it.
    if (!m_hasXTest)
        throw std::runtime_error("The X server lacks the XTest extension; keys cannot be sent.");
    const KeyCode keycode = XKeysymToKeycode(x.get(), *keysym);
    if (keycode == 0)
        throw std::runtime_error("The keyboard map has no key for virtual-key code " +
                                 std::to_string(virtualKey));
    X11ErrorTrap trap(x.get());
    // A press unless KeyUp is set; other flag bits are ignored.
    const bool press = (flags & virtualkeys::KeyUp) == 0;
    XTestFakeKeyEvent(x.get(), keycode, press ? True : False, CurrentTime);
    // Syncing waits for the server's answer, so a refused event throws here rather than surfacing
    // in a later request.
    const int error = trap.sync();
    deliverQueuedNoticesLater();
    if (error != Success)
        throw std::runtime_error("The X server refused a synthetic key event.");
}

bool X11DesktopInput::watchForeground(std::function<void()> changed)
{
    X11Display& x = display();
    const Atom activeWindow = x.atom("_NET_ACTIVE_WINDOW");
    // A second watch is refused, as is a window manager without _NET_ACTIVE_WINDOW, whose changes
    // could not be seen.
    if (m_notifier ||
        !windowManagerSupports(x.get(), x.root(), x.atom("_NET_SUPPORTED"), activeWindow))
        return false;
    m_activeWindow = activeWindow;
    m_foregroundChanged = std::move(changed);
    // Every root property change is then reported; deliverNotices keeps only those of the active
    // window.
    XSelectInput(x.get(), x.root(), PropertyChangeMask);
    XFlush(x.get());
    m_notifier =
        std::make_unique<QSocketNotifier>(ConnectionNumber(x.get()), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { deliverNotices(); });
    return true;
}

void X11DesktopInput::deliverNotices()
{
    // m_delivering stops re-entry if the callback's own work leads back here.
    if (!m_notifier || m_delivering)
        return;
    Display* x = m_display->get();
    m_delivering = true;
    // The callback's own requests may read further notices into the queue: go on until the
    // queue stays empty.
    for (;;) {
        bool changed = false;
        while (XPending(x) > 0) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == PropertyNotify && event.xproperty.atom == m_activeWindow)
                changed = true;
        }
        if (!changed)
            break;
        // Example: three active-window notices in one batch give one call; if the callback's
        // requests queue one more, the loop calls again, and a pass with none ends it.
        m_foregroundChanged();
    }
    m_delivering = false;
}

void X11DesktopInput::deliverQueuedNoticesLater()
{
    // The zero-delay timer runs delivery from the event loop, never inside the call that queued
    // the notices; QueuedAlready counts only events already read, without asking the server.
    if (m_notifier && !m_delivering && XEventsQueued(m_display->get(), QueuedAlready) > 0)
        QTimer::singleShot(0, m_notifier.get(), [this] { deliverNotices(); });
}

} // namespace sorvani::services
