// Qt creates and runs the top-level window; what the host adds goes through the window handle
// Qt gives (QWindow::winId). The title-bar theme must follow app-mode switches while the
// program runs: Windows tells top-level windows with WM_SETTINGCHANGE ("ImmersiveColorSet")
// and WM_DWMCOLORIZATIONCOLORCHANGED, which a native event filter sees before Qt handles them
// (the filter never swallows them).
#include "winplatformwindow.h"

#include "titlebartheme.h"
#include "windowplacement.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace sorvani::host {

WinPlatformWindow::WinPlatformWindow() = default;

WinPlatformWindow::~WinPlatformWindow()
{
    if (m_window && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void WinPlatformWindow::windowCreated(QQuickWindow& window)
{
    m_window = reinterpret_cast<HWND>(window.winId());
    const QRect logical = window.geometry();
    placeWindow(m_window, WindowRect{logical.x(), logical.y(), logical.width(), logical.height()});
    applyTitleBarTheme(m_window);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

void WinPlatformWindow::beforeFirstShow(QQuickWindow& window)
{
    // A cloaked window is left out of the task bar, and a minimised one draws no frame to
    // end the cloak: started minimised, the window would be out of the user's reach.
    if (window.windowStates() & Qt::WindowMinimized)
        return;
    m_cloaked = setWindowCloaked(reinterpret_cast<HWND>(window.winId()), true);
}

void WinPlatformWindow::afterFirstFrame(QQuickWindow& window)
{
    if (m_cloaked)
        setWindowCloaked(reinterpret_cast<HWND>(window.winId()), false);
    m_cloaked = false;
}

bool WinPlatformWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->hwnd == m_window)
        followTitleBarTheme(m_window, msg->message, msg->lParam);
    return false;
}

} // namespace sorvani::host
