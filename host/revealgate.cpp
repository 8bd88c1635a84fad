/*
 * Wraps the real window manager, holding back show and focus requests until open() and forwarding
 * every other call unchanged to the wrapped one.
 */
#include "revealgate.h"

namespace sorvani::host {

RevealGate::RevealGate(std::unique_ptr<services::WindowManager> inner) : m_inner(std::move(inner))
{
}

void RevealGate::open(const std::function<void()>& showWindow)
{
    // A second open does nothing, so kept requests are replayed at most once.
    if (m_open)
        return;
    m_open = true;
    // Start-minimised overrides both kept requests: the window is minimised and neither show,
    // focus nor showWindow runs.
    if (m_startMinimised) {
        m_inner->minimize();
        m_showKept = m_focusKept = false;
        return;
    }
    // A kept show goes through the inner manager; otherwise the caller's showWindow shows it, so
    // the window appears either way.
    if (m_showKept)
        m_inner->show();
    else
        showWindow();
    // Focus is given after the show, whichever was asked for first; both flags are then cleared.
    if (m_focusKept)
        m_inner->focus();
    m_showKept = m_focusKept = false;
}

void RevealGate::show()
{
    // Before open only a flag is set, so repeated requests collapse into one.
    if (m_open)
        m_inner->show();
    else
        m_showKept = true;
}

void RevealGate::focus()
{
    if (m_open)
        m_inner->focus();
    else
        m_focusKept = true;
}

void RevealGate::initialise()
{
    m_inner->initialise();
}
void RevealGate::waitUntilReadyToShow()
{
    m_inner->waitUntilReadyToShow();
}
void RevealGate::hideSystemTitleBar()
{
    m_inner->hideSystemTitleBar();
}
bool RevealGate::isFullScreen() const
{
    return m_inner->isFullScreen();
}
void RevealGate::leaveFullScreen()
{
    m_inner->leaveFullScreen();
}
bool RevealGate::isMaximized() const
{
    return m_inner->isMaximized();
}
void RevealGate::maximize()
{
    m_inner->maximize();
}
void RevealGate::unmaximize()
{
    m_inner->unmaximize();
}
bool RevealGate::isMinimized() const
{
    return m_inner->isMinimized();
}
void RevealGate::restore()
{
    m_inner->restore();
}
void RevealGate::minimize()
{
    m_inner->minimize();
}
QSize RevealGate::size() const
{
    return m_inner->size();
}
QPoint RevealGate::position() const
{
    return m_inner->position();
}
void RevealGate::setSize(QSize size)
{
    m_inner->setSize(size);
}
void RevealGate::setPosition(QPoint topLeft)
{
    m_inner->setPosition(topLeft);
}
void RevealGate::setMinimumSize(QSize size)
{
    m_inner->setMinimumSize(size);
}
void RevealGate::setTitle(const QString& title)
{
    m_inner->setTitle(title);
}
void RevealGate::setAlwaysOnTop(bool on)
{
    m_inner->setAlwaysOnTop(on);
}
void RevealGate::startDragging()
{
    m_inner->startDragging();
}
void RevealGate::destroy()
{
    m_inner->destroy();
}

} // namespace sorvani::host
