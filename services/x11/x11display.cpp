#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <stdexcept>

// Xlib's headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include "x11display.h"

namespace sorvani::services {

namespace {

// The trap's state; Xlib calls the handler on the thread that waits for the reply, which for
// our connections is always the UI thread.
Display* g_trapped = nullptr;
int g_firstError = Success;
XErrorHandler g_previous = nullptr;

int trapHandler(Display* display, XErrorEvent* error)
{
    if (display == g_trapped) {
        if (g_firstError == Success)
            g_firstError = error->error_code;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

QByteArray displayName()
{
    if (qGuiApp) {
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            if (Display* qtDisplay = x11->display())
                return QByteArray(DisplayString(qtDisplay));
        }
    }
    return qgetenv("DISPLAY");
}

} // namespace

X11Display::X11Display()
{
    const QByteArray name = displayName();
    m_display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (!m_display)
        throw std::runtime_error("Cannot connect to the X11 display \"" + name.toStdString() +
                                 "\"; global shortcuts and pasting need an X11 session.");
}

X11Display::~X11Display()
{
    XCloseDisplay(m_display);
}

Atom X11Display::atom(const char* name) const
{
    return XInternAtom(m_display, name, False);
}

X11ErrorTrap::X11ErrorTrap(Display* display) : m_display(display)
{
    if (g_trapped)
        throw std::logic_error("X11 error traps do not nest.");
    g_trapped = m_display;
    g_previous = XSetErrorHandler(trapHandler);
    XSync(m_display, False); // errors of earlier requests are not this trap's to report
    g_firstError = Success;
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    XSetErrorHandler(g_previous);
    g_trapped = nullptr;
    g_previous = nullptr;
}

int X11ErrorTrap::sync()
{
    XSync(m_display, False);
    const int error = g_firstError;
    g_firstError = Success;
    return error;
}

} // namespace sorvani::services
