// Qt Quick draws a window only once the window system reports it exposed, which on X11 and
// Windows means after it has been shown: a frame cannot simply be drawn into the hidden window
// first. So the first show is caught at the last moment before the window system sees it
// (QWindow sends the show event before it asks the platform to map the window), and the
// platform covers the gap between the map and Qt's first frame: on X11 by giving the window
// a background of the application's first frame rendered offscreen, on Windows by cloaking
// the window until Qt's first frame is presented.
#include "windowreveal.h"

#include "platformwindow.h"
#include "revealgate.h"

#include <QEvent>
#include <QQuickWindow>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sorvani::host {

WindowReveal::WindowReveal(QQuickWindow& window, PlatformWindow& platform)
    : m_window(&window), m_platform(platform)
{
    window.installEventFilter(this);
}

void WindowReveal::reveal(RevealGate* gate)
{
    if (!m_window)
        return;
    QQuickWindow& window = *m_window;
    if (gate)
        gate->open([&window] { window.show(); });
    else if (!window.isVisible())
        window.show();
    // A frame is surely pending, even if the scene had nothing new to draw.
    window.update();
}

bool WindowReveal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == m_window && !m_shown) {
        m_shown = true;
        connect(m_window.data(), &QQuickWindow::frameSwapped, this,
                &WindowReveal::firstFrameSwapped, Qt::QueuedConnection);
        m_platform.beforeFirstShow(*m_window);
    }
    return QObject::eventFilter(watched, event);
}

void WindowReveal::firstFrameSwapped()
{
    if (m_framed || !m_window)
        return;
    m_framed = true;
    disconnect(m_window.data(), &QQuickWindow::frameSwapped, this,
               &WindowReveal::firstFrameSwapped);
    m_platform.afterFirstFrame(*m_window);
    // Start-up alone needed the offscreen first frame, the QML compiler's working memory and
    // the like. Qt Quick drops what it caches only for the scene (it rebuilds on demand);
    // glibc keeps freed memory in its heaps unless asked to give it back.
    m_window->releaseResources();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace sorvani::host
