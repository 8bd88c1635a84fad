#include "windowchrome.h"

#include <QJSEngine>
#include <stdexcept>
#include <utility>

namespace sorvani::shell {

WindowChrome::WindowChrome(services::WindowManager* windows, QObject* parent)
    : QObject(parent), m_windows(windows)
{
}

// An exception must not unwind through the QML engine; it is handed to the calling
// JavaScript as an error instead, which ends the handler at this call.
template <typename Call> auto WindowChrome::guarded(Call call)
{
    using Result = decltype(call(std::declval<services::WindowManager&>()));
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
    guarded([](services::WindowManager& w) { w.minimize(); });
}

void WindowChrome::maximize()
{
    guarded([](services::WindowManager& w) { w.maximize(); });
}

void WindowChrome::unmaximize()
{
    guarded([](services::WindowManager& w) { w.unmaximize(); });
}

bool WindowChrome::isMaximized()
{
    return guarded([](services::WindowManager& w) { return w.isMaximized(); });
}

bool WindowChrome::isFullScreen()
{
    return guarded([](services::WindowManager& w) { return w.isFullScreen(); });
}

void WindowChrome::startDragging()
{
    guarded([](services::WindowManager& w) { w.startDragging(); });
}

} // namespace sorvani::shell
