/*
 * Supplies do-nothing window hooks and picks the implementation from the platform Qt actually
 * started with, not only from what was built in.
 */
#include "platformwindow.h"

#include <QGuiApplication>

#ifdef Q_OS_WIN
#include "win/winplatformwindow.h"
#elif defined(SORVANI_HOST_X11)
#include "x11/x11platformwindow.h"
#endif

namespace sorvani::host {

void PlatformWindow::windowCreated(QQuickWindow&) {}
void PlatformWindow::beforeFirstShow(QQuickWindow&) {}
void PlatformWindow::afterFirstFrame(QQuickWindow&) {}

std::unique_ptr<PlatformWindow> createPlatformWindow()
{
#ifdef Q_OS_WIN
    // A Windows build running on another Qt platform, such as offscreen, still gets the do-nothing
    // base.
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        return std::make_unique<WinPlatformWindow>();
#elif defined(SORVANI_HOST_X11)
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return std::make_unique<X11PlatformWindow>();
#endif
    return std::make_unique<PlatformWindow>();
}

} // namespace sorvani::host
