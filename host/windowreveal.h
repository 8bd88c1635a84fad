#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QQuickWindow;

namespace sorvani::host {

class PlatformWindow;
class RevealGate;

// Shows the window so that what the user first sees of it is the application's first frame:
// the window is shown only after the application's entry has attached its screen, and the
// platform gets the moment just before the first show and the moment after the first frame.
class WindowReveal final : public QObject {
public:
    WindowReveal(QQuickWindow& window, PlatformWindow& platform);

    // Opens the gate (or, without one, shows the window); call once the entry has returned.
    void reveal(RevealGate* gate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void firstFrameSwapped();

    QPointer<QQuickWindow> m_window;
    PlatformWindow& m_platform;
    bool m_shown = false;
    bool m_framed = false;
};

} // namespace sorvani::host
