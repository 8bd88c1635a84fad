/*
 * Declares the Qt window manager, which wraps one QQuickWindow given at construction and passes
 * each WindowManager request on to it.
 */
#pragma once

#include "../windowmanager.h"

#include <QPointer>
#include <QQuickWindow>

namespace sorvani::services {

// Window management through Qt's own window calls, which work the same on X11 and Windows.
class QtWindowManager final : public WindowManager {
public:
    explicit QtWindowManager(QQuickWindow& window);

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
    // Every public method goes through this accessor; it throws std::runtime_error once the window
    // is gone.
    QQuickWindow& window() const;
    // A guarded pointer that Qt sets to null when the window is destroyed, so the manager can tell
    // when it has outlived its window.
    QPointer<QQuickWindow> m_window;
};

} // namespace sorvani::services
