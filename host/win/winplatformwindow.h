#pragma once

#include "../platformwindow.h"

#include <QAbstractNativeEventFilter>

#include <windows.h>

namespace sorvani::host {

// The program's window on Windows: start rectangle, title-bar theme, and cloaking until the
// first frame, over the Win32 helpers of this folder.
class WinPlatformWindow final : public PlatformWindow, private QAbstractNativeEventFilter {
public:
    WinPlatformWindow();
    ~WinPlatformWindow() override;

    // Outer rectangle scaled for the monitor's DPI, and the title bar themed; the theme
    // follows later colour changes too.
    void windowCreated(QQuickWindow& window) override;
    // Cloaked: shown and painted as usual, but not displayed until the first frame exists.
    void beforeFirstShow(QQuickWindow& window) override;
    void afterFirstFrame(QQuickWindow& window) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    HWND m_window = nullptr;
    bool m_cloaked = false;
};

} // namespace sorvani::host
