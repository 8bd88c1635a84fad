#pragma once
// HotkeyService on Windows: RegisterHotKey through the Qt-free Win32HotkeyRegistry, and the
// presses as WM_HOTKEY thread messages, which Qt's event dispatcher offers to native event
// filters as "windows_dispatcher_MSG" on the UI thread. Thread messages never reach a window
// procedure, so each press is seen once.
// Windows reports no release of a hotkey. Where one is wanted (hold to talk), the key's state
// is polled (GetAsyncKeyState) from the press until it is up, rather than watched through a
// low-level keyboard hook: a hook sees every key the user types in every program, and Windows
// silently removes it when the UI thread is slow to answer (loading a page, a long paste),
// after which no release would come at all. Polling costs nothing while no key is held, and
// MOD_NOREPEAT keeps the held key's repeats from reaching us as new presses.
#include "hotkeyservice.h"
#include "win32hotkeyregistry.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QTimer>

namespace sorvani::services {

class Win32HotkeyService : public HotkeyService, public QAbstractNativeEventFilter {
public:
    Win32HotkeyService();
    ~Win32HotkeyService() override;

    void registerHotkey(const HotkeySpec& spec, Handler onKeyDown, Handler onKeyUp = {}) override;
    void unregisterHotkey(const HotkeySpec& spec) override;
    void unregisterAll() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Registration {
        HotkeySpec spec;
        Handler onKeyDown;
        Handler onKeyUp;
        UINT virtualKey;
    };
    void pollHeldKey();

    Win32HotkeyRegistry m_registry;
    QHash<QString, Registration> m_registrations;
    QTimer m_releasePoll;
    QString m_held; // the identifier whose key is down, while its release is awaited
};

} // namespace sorvani::services
