#include "windowchrome.h"

#include "appservices.h"
#include "nativeservices.h"

#include <QJSEngine>
#include <stdexcept>
#include <utility>

WindowChrome::WindowChrome(WindowManager* windows, QObject* parent)
    : QObject(parent), m_windows(windows)
{
}

WindowChrome* WindowChrome::create(QQmlEngine*, QJSEngine*)
{
    WindowManager* windows = nullptr;
    try {
        windows = appServices().windows.get();
    } catch (const std::logic_error&) {
        // A QML scene without the program (a screen test) has no services; the calls then
        // fail one by one instead of the whole scene failing to load.
    }
    return new WindowChrome(windows);
}

// An exception must not unwind through the QML engine; it is handed to the calling
// JavaScript as an error instead, which ends the handler at this call.
template <typename Call> auto WindowChrome::guarded(Call call)
{
    using Result = decltype(call(std::declval<WindowManager&>()));
    try {
        if (!m_windows)
            throw std::runtime_error("No window manager is available.");
        return call(*m_windows);
    } catch (const std::exception& error) {
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QString::fromUtf8(error.what()));
        return Result();
    }
}

void WindowChrome::minimize()
{
    guarded([](WindowManager& w) { w.minimize(); });
}

void WindowChrome::maximize()
{
    guarded([](WindowManager& w) { w.maximize(); });
}

void WindowChrome::unmaximize()
{
    guarded([](WindowManager& w) { w.unmaximize(); });
}

bool WindowChrome::isMaximized()
{
    return guarded([](WindowManager& w) { return w.isMaximized(); });
}

bool WindowChrome::isFullScreen()
{
    return guarded([](WindowManager& w) { return w.isFullScreen(); });
}

void WindowChrome::startDragging()
{
    guarded([](WindowManager& w) { w.startDragging(); });
}
