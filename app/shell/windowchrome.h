#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class WindowManager;

// The window-manager operations that the title bar and the compact view press. A failing
// service call (or a missing service) becomes a JavaScript error in the calling handler, so
// the remaining steps of that press do not run, as with any unguarded service call.
class WindowChrome : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // windows may be null when the program handed over no window manager; every call then
    // fails as a failing service call would.
    explicit WindowChrome(WindowManager* windows, QObject* parent = nullptr);

    static WindowChrome* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void maximize();
    Q_INVOKABLE void unmaximize();
    Q_INVOKABLE bool isMaximized();
    Q_INVOKABLE bool isFullScreen();
    Q_INVOKABLE void startDragging();

private:
    template <typename Call> auto guarded(Call call);

    WindowManager* m_windows;
};
