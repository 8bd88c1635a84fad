#pragma once

#include "windowmanager.h"

#include <functional>
#include <memory>

namespace sorvani::host {

// The window-manager service as the application sees it while the program starts. The
// application's start-up asks to show and focus the window before its first screen exists;
// the gate keeps those two requests until the program opens it, once the application's
// entry has returned, and passes everything else straight on.
class RevealGate final : public services::WindowManager {
public:
    explicit RevealGate(std::unique_ptr<services::WindowManager> inner);

    // Carries out the kept requests, in the order they came, and lets later ones through.
    // showWindow shows the window when the application did not ask to.
    void open(const std::function<void()>& showWindow);
    // The program was started to wait in the background (with the session, say): opening
    // then shows the window minimised and lets the kept focus go, whatever the application
    // asked for. Call before open().
    void setStartMinimised(bool minimised) { m_startMinimised = minimised; }
    bool isOpen() const { return m_open; }

    void initialise() override;
    void waitUntilReadyToShow() override;
    void hideSystemTitleBar() override;
    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    void maximize() override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    void minimize() override;
    QSize size() const override;
    QPoint position() const override;
    void setSize(QSize size) override;
    void setPosition(QPoint topLeft) override;
    void setMinimumSize(QSize size) override;
    void setTitle(const QString& title) override;
    void show() override;
    void focus() override;
    void setAlwaysOnTop(bool on) override;
    void startDragging() override;
    void destroy() override;

private:
    std::unique_ptr<services::WindowManager> m_inner;
    bool m_open = false;
    bool m_showKept = false;
    bool m_focusKept = false;
    bool m_startMinimised = false;
};

} // namespace sorvani::host
