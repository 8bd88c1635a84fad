#pragma once

#include "windowmanager.h"

using namespace sorvani::services;

// A window that accepts every operation and does nothing. Test fakes derive from it and
// override only the calls they record or answer.
class NullWindowManager : public WindowManager {
public:
    void initialise() override {}
    void waitUntilReadyToShow() override {}
    void hideSystemTitleBar() override {}
    bool isFullScreen() const override { return false; }
    void leaveFullScreen() override {}
    bool isMaximized() const override { return false; }
    void maximize() override {}
    void unmaximize() override {}
    bool isMinimized() const override { return false; }
    void restore() override {}
    void minimize() override {}
    QSize size() const override { return {}; }
    QPoint position() const override { return {}; }
    void setSize(QSize) override {}
    void setPosition(QPoint) override {}
    void setMinimumSize(QSize) override {}
    void setTitle(const QString&) override {}
    void show() override {}
    void focus() override {}
    void setAlwaysOnTop(bool) override {}
    void startDragging() override {}
    void destroy() override {}
};
