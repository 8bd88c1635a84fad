#pragma once
// Pasting into the window the user was typing in, through the platform's DesktopInput.
// - Clicking Sorvani's mic button brings Sorvani to the front, so the target is remembered
//   beforehand: the last foreground window of another process is kept. The window system's
//   own notice of a new foreground window drives this (nothing runs while the user does not
//   switch windows); where it gives none, a 300 ms timer asks instead. Either is set up once
//   and lasts until the process ends; only a notice or a tick writes the target.
// - Window systems apply a focus change and a clipboard change some time after the call
//   returns, and the target must have the focus and see the new clipboard before Ctrl+V
//   arrives: fixed 250 ms waits separate the window switch, the clipboard update and the keys.
//   The waits are asynchronous; the timer and the rest of the UI go on meanwhile.
// - On X11 the clipboard is a selection this process owns and serves when the target pastes,
//   so the text is only available while the process lives; this object lives as long.
// - A synthetic key that fails must not stop the dictation nor leave a key held down: the
//   keys already pressed are released and the text stays on the clipboard.
#include "desktopinput.h"
#include "pastetarget.h"
#include "virtualkeys.h"

#include <QString>
#include <chrono>
#include <memory>
#include <span>

class QTimer;

namespace sorvani::dictation {

class ForegroundPaste : public PasteTarget {
public:
    using WindowId = services::DesktopInput::WindowId;
    static constexpr std::chrono::milliseconds TrackingPeriod{300};
    static constexpr std::chrono::milliseconds SettleTime{250};

    explicit ForegroundPaste(services::DesktopInput& desktop);
    ~ForegroundPaste() override;

    void ensureForegroundTracking() override;
    QCoro::Task<> restoreTargetWindow() override;
    QCoro::Task<> pasteText(QString text) override;

    // The last foreground window of another process; 0 until one was seen.
    WindowId targetWindow() const { return m_targetWindow; }
    bool isTracking() const { return m_tracking; }
    bool isOwnWindow(WindowId window);
    void sendKey(quint8 virtualKey, quint32 flags);
    // One tick of the tracking timer, or one notice of a new foreground window.
    void trackForegroundWindow();

private:
    void sendKeys(std::span<const services::virtualkeys::KeyStroke> strokes);

    services::DesktopInput& m_desktop;
    WindowId m_targetWindow = 0;
    bool m_tracking = false;
    std::unique_ptr<QTimer> m_trackingTimer;
};

} // namespace sorvani::dictation
