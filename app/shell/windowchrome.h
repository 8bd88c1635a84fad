#pragma once

#include "windowmanager.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace sorvani::shell {

// The window-manager operations that the title bar and the compact view press. A failing
// service call (or a missing service) becomes a JavaScript error in the calling handler, so
// the remaining steps of that press do not run, as with any unguarded service call.
class WindowChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Start-up creates the window operations.")

public:
    // windows may be null when the program handed over no window manager; every call then
    // fails as a failing service call would.
    explicit WindowChrome(services::WindowManager* windows, QObject* parent = nullptr);

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void maximize();
    Q_INVOKABLE void unmaximize();
    Q_INVOKABLE bool isMaximized();
    Q_INVOKABLE bool isFullScreen();
    Q_INVOKABLE void startDragging();

private:
    template <typename Call> auto guarded(Call call);

    services::WindowManager* m_windows;
};

} // namespace sorvani::shell
