#pragma once
// Hand-written stand-ins for the platform around the dictation controller: the paste into
// the target window, the window manager and the global-hotkey service. Each records what it
// was asked and can be told to fail.

#include "common/nullwindowmanager.h"
#include "hotkeyservice.h"
#include "pastetarget.h"

#include <QCoroTimer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>

using namespace sorvani::dictation;
using namespace sorvani::services;

class FakePaste final : public PasteTarget {
public:
    int trackingCalls = 0;
    QString trackingError;  // thrown by ensureForegroundTracking when set
    QStringList calls;      // "restore", "paste:TEXT" in order
    QString restoreError;   // thrown by restoreTargetWindow when set
    int restoreDelayMs = 0; // the window switch takes this long
    std::function<void()> onRestore;

    void ensureForegroundTracking() override
    {
        ++trackingCalls;
        if (!trackingError.isEmpty())
            throw std::runtime_error(trackingError.toStdString());
    }
    QCoro::Task<> restoreTargetWindow() override
    {
        calls << QStringLiteral("restore");
        if (onRestore)
            onRestore();
        if (restoreDelayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(restoreDelayMs);
            co_await timer;
        }
        if (!restoreError.isEmpty())
            throw std::runtime_error(restoreError.toStdString());
    }
    QCoro::Task<> pasteText(QString text) override
    {
        calls << QStringLiteral("paste:") + text;
        co_return;
    }
};

class FakeWindows final : public NullWindowManager {
public:
    QStringList calls;
    QString failOn; // the call that throws

    void setSize(QSize size) override
    {
        record(QStringLiteral("size %1x%2").arg(size.width()).arg(size.height()));
    }
    void setMinimumSize(QSize size) override
    {
        record(QStringLiteral("minimum %1x%2").arg(size.width()).arg(size.height()));
    }
    void setAlwaysOnTop(bool on) override { record(on ? "on top" : "not on top"); }

private:
    void record(const QString& call)
    {
        if (call == failOn)
            throw std::runtime_error("the window is gone");
        calls << call;
    }
};

class FakeHotkeys final : public HotkeyService {
public:
    bool refuse = false;
    std::optional<quint32> refuseKey; // refuse only combinations with this key
    bool failUnregister = false;
    QList<HotkeySpec> attempts;
    QList<HotkeySpec> unregistered;
    // The handlers of the registration made last, while it stays registered.
    QString registered;
    Handler handler;
    Handler releaseHandler;

    void registerHotkey(const HotkeySpec& spec, Handler onKeyDown, Handler onKeyUp) override
    {
        attempts << spec;
        if (refuse || refuseKey == spec.hidUsage)
            throw HotkeyError("BadAccess: another client holds the grab");
        registered = spec.identifier;
        handler = std::move(onKeyDown);
        releaseHandler = std::move(onKeyUp);
    }
    void unregisterHotkey(const HotkeySpec& spec) override
    {
        if (failUnregister)
            throw std::runtime_error("the display is gone");
        unregistered << spec;
        if (spec.identifier == registered) {
            registered.clear();
            handler = nullptr;
            releaseHandler = nullptr;
        }
    }
    void unregisterAll() override {}
};
