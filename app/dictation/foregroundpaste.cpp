#include "foregroundpaste.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <vector>

namespace sorvani::dictation {

namespace {

// Waits on a precise single-shot timer (QCoro::sleepFor uses a coarse one, which may fire up
// to 5 % early, and the settling time is a minimum). Written here rather than co_await on a
// QTimer: QCoro implements that in its library through a class it does not export, so it
// does not link where QCoro is a set of DLLs (Windows).
class PreciseDelay {
public:
    explicit PreciseDelay(std::chrono::milliseconds delay) : m_delay(delay) {}

    bool await_ready() const noexcept { return m_delay.count() <= 0; }

    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Made here: QCoro's task moves the awaitable before suspending on it.
        m_timer = std::make_unique<QTimer>();
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        // Queued: the coroutine goes on from the event loop, not from inside the timer's own
        // signal, since finishing the coroutine destroys the timer.
        QObject::connect(
            m_timer.get(), &QTimer::timeout, m_timer.get(), [waiting] { waiting.resume(); },
            Qt::QueuedConnection);
        m_timer->start(m_delay);
    }

    void await_resume() const noexcept {}

private:
    std::chrono::milliseconds m_delay;
    std::unique_ptr<QTimer> m_timer;
};

QCoro::Task<> settle()
{
    co_await PreciseDelay(ForegroundPaste::SettleTime);
}

} // namespace

ForegroundPaste::ForegroundPaste(services::DesktopInput& desktop) : m_desktop(desktop) {}

ForegroundPaste::~ForegroundPaste() = default;

void ForegroundPaste::ensureForegroundTracking()
{
    if (m_tracking)
        return;
    m_tracking = true;
    const auto track = [this] {
        try {
            trackForegroundWindow();
        } catch (...) {
            // The window system did not answer this time; the next notice or tick asks again.
        }
    };
    if (m_desktop.watchForeground(track)) {
        track(); // the window in front now, before any change is reported
        return;
    }
    m_trackingTimer = std::make_unique<QTimer>();
    m_trackingTimer->setInterval(TrackingPeriod);
    QObject::connect(m_trackingTimer.get(), &QTimer::timeout, m_trackingTimer.get(), track);
    m_trackingTimer->start();
}

void ForegroundPaste::trackForegroundWindow()
{
    const WindowId front = m_desktop.foregroundWindow();
    if (front != 0 && !isOwnWindow(front))
        m_targetWindow = front;
}

bool ForegroundPaste::isOwnWindow(WindowId window)
{
    return m_desktop.windowProcessId(window) ==
           static_cast<quint32>(QCoreApplication::applicationPid());
}

void ForegroundPaste::sendKey(quint8 virtualKey, quint32 flags)
{
    m_desktop.sendKey(virtualKey, flags);
}

void ForegroundPaste::sendKeys(std::span<const services::virtualkeys::KeyStroke> strokes)
{
    std::vector<quint8> held;
    try {
        for (const services::virtualkeys::KeyStroke& stroke : strokes) {
            sendKey(stroke.virtualKey, stroke.flags);
            if (stroke.flags & services::virtualkeys::KeyUp)
                held.erase(std::remove(held.begin(), held.end(), stroke.virtualKey), held.end());
            else
                held.push_back(stroke.virtualKey);
        }
    } catch (...) {
        for (auto key = held.rbegin(); key != held.rend(); ++key) {
            try {
                sendKey(*key, services::virtualkeys::KeyUp);
            } catch (...) {
                // Nothing more can be done about a key the system will not release.
            }
        }
    }
}

QCoro::Task<> ForegroundPaste::restoreTargetWindow()
{
    if (m_targetWindow == 0)
        co_return;
    const WindowId front = m_desktop.foregroundWindow();
    if (front != 0 && !isOwnWindow(front))
        co_return; // the user is in another program already and keeps it
    sendKeys(services::virtualkeys::AltTap);
    m_desktop.activateWindow(m_targetWindow);
    co_await settle();
}

QCoro::Task<> ForegroundPaste::pasteText(QString text)
{
    const QString withSpace = text + QLatin1Char(' ');
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(withSpace, QClipboard::Clipboard);
    // Setting is synchronous; reading back tells whether the clipboard really took the text.
    if (clipboard->text(QClipboard::Clipboard) != withSpace)
        throw std::runtime_error("The clipboard did not accept the text.");
    co_await settle();
    sendKeys(services::virtualkeys::PasteKeys);
}

} // namespace sorvani::dictation
