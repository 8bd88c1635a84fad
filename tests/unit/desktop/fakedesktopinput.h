#pragma once
// A scripted desktop: which window is in front and who owns each window are set by the test;
// every key and activation is recorded with the time it came and the clipboard text then.
#include "desktopinput.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <stdexcept>

using namespace sorvani::services;

class FakeDesktopInput : public DesktopInput {
public:
    struct Call {
        QString what; // "key" or "activate"
        quint64 value = 0;
        quint32 flags = 0;
        qint64 atMs = 0;
        QString clipboard;
    };

    WindowId front = 0;
    QHash<WindowId, quint32> owners;   // windows not listed have no known owner (0)
    int failingKeyCall = -1;           // the index among sendKey calls that throws
    int foregroundFailures = 0;        // how many foregroundWindow calls throw first
    bool givesNotices = false;         // whether watchForeground is honoured
    std::function<void()> noticeFront; // set by watchForeground: call after changing front
    QList<Call> calls;
    QElapsedTimer clock;

    FakeDesktopInput() { clock.start(); }

    WindowId foregroundWindow() override
    {
        if (foregroundFailures > 0) {
            --foregroundFailures;
            throw std::runtime_error("no answer from the window system");
        }
        return front;
    }
    quint32 windowProcessId(WindowId window) override { return owners.value(window, 0); }
    void activateWindow(WindowId window) override { record("activate", window, 0); }
    bool watchForeground(std::function<void()> changed) override
    {
        if (givesNotices)
            noticeFront = std::move(changed);
        return givesNotices;
    }
    void sendKey(quint8 virtualKey, quint32 flags) override
    {
        if (m_keyCalls++ == failingKeyCall)
            throw std::runtime_error("the key was refused");
        record("key", virtualKey, flags);
    }

    QList<Call> keys() const
    {
        QList<Call> result;
        for (const Call& call : calls) {
            if (call.what == QLatin1String("key"))
                result.append(call);
        }
        return result;
    }

private:
    void record(const char* what, quint64 value, quint32 flags)
    {
        calls.append({QString::fromLatin1(what), value, flags, clock.elapsed(),
                      QGuiApplication::clipboard()->text()});
    }
    int m_keyCalls = 0;
};
