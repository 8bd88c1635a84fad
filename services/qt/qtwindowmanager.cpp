/*
 * Carries out window requests on one QQuickWindow through Qt's own calls. Every method reaches the
 * window through window(), which throws once the window has been destroyed, so a late call raises
 * an error instead of acting. initialise and waitUntilReadyToShow make only that check.
 */
#include "qtwindowmanager.h"

#include <stdexcept>

namespace sorvani::services {

QtWindowManager::QtWindowManager(QQuickWindow& window) : m_window(&window) {}

QQuickWindow& QtWindowManager::window() const
{
    // QPointer becomes null when the window is deleted, and this check relies on that.
    if (!m_window)
        throw std::runtime_error("The window is gone.");
    return *m_window;
}

void QtWindowManager::initialise()
{
    window();
}

void QtWindowManager::waitUntilReadyToShow()
{
    window();
}

void QtWindowManager::hideSystemTitleBar()
{
    // Frameless keeps the window in the task bar and lets the window manager still
    // minimise, maximise and move it on our behalf.
    window().setFlag(Qt::FramelessWindowHint, true);
}

bool QtWindowManager::isFullScreen() const
{
    return window().windowStates() & Qt::WindowFullScreen;
}

void QtWindowManager::leaveFullScreen()
{
    // Clears only the full-screen bit, so a window that was also maximised stays maximised.
    window().setWindowStates(window().windowStates() & ~Qt::WindowFullScreen);
}

bool QtWindowManager::isMaximized() const
{
    return window().windowStates() & Qt::WindowMaximized;
}

void QtWindowManager::maximize()
{
    // Replaces every state at once: a minimised or full-screen window ends up only maximised.
    window().setWindowStates(Qt::WindowMaximized);
}

void QtWindowManager::unmaximize()
{
    window().setWindowStates(window().windowStates() & ~Qt::WindowMaximized);
}

bool QtWindowManager::isMinimized() const
{
    return window().windowStates() & Qt::WindowMinimized;
}

void QtWindowManager::restore()
{
    // Clears only the minimised bit; for example, a window that is both minimised and maximised
    // comes back maximised.
    window().setWindowStates(window().windowStates() & ~Qt::WindowMinimized);
}

void QtWindowManager::minimize()
{
    window().showMinimized();
}

QSize QtWindowManager::size() const
{
    return window().size();
}

QPoint QtWindowManager::position() const
{
    return window().position();
}

void QtWindowManager::setSize(QSize size)
{
    window().resize(size);
}

void QtWindowManager::setPosition(QPoint topLeft)
{
    window().setPosition(topLeft);
}

void QtWindowManager::setMinimumSize(QSize size)
{
    window().setMinimumSize(size);
}

void QtWindowManager::setTitle(const QString& title)
{
    window().setTitle(title);
}

void QtWindowManager::show()
{
    // Raising and asking for activation after show brings a window that sits behind others to the
    // front with keyboard focus, as far as the window manager allows.
    window().show();
    window().raise();
    window().requestActivate();
}

void QtWindowManager::focus()
{
    window().requestActivate();
}

void QtWindowManager::setAlwaysOnTop(bool on)
{
    auto& w = window();
    const bool visible = w.isVisible();
    // On is a hint to the window manager, which applies it when the flags change.
    w.setFlag(Qt::WindowStaysOnTopHint, on);
    // Changing window flags unmaps the window on some platforms; bring it back as it was.
    if (visible && !w.isVisible())
        w.show();
}

void QtWindowManager::startDragging()
{
    // Hands the move to the window manager, which needs a mouse button held down on the window for
    // the move to begin.
    window().startSystemMove();
}

void QtWindowManager::destroy()
{
    window().close();
}

} // namespace sorvani::services
