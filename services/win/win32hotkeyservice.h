#pragma once
// HotkeyService on Windows: RegisterHotKey through the Qt-free Win32HotkeyRegistry, and the
// presses as WM_HOTKEY thread messages, which Qt's event dispatcher offers to native event
// filters as "windows_dispatcher_MSG" on the UI thread. Thread messages never reach a window
// procedure, so each press is seen once.
#include "hotkeyservice.h"
#include "win32hotkeyregistry.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

namespace sorvani::services {

class Win32HotkeyService : public HotkeyService, public QAbstractNativeEventFilter {
public:
    Win32HotkeyService();
    ~Win32HotkeyService() override;

    void registerHotkey(const HotkeySpec& spec, Handler onKeyDown) override;
    void unregisterHotkey(const HotkeySpec& spec) override;
    void unregisterAll() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Registration {
        HotkeySpec spec;
        Handler onKeyDown;
    };
    Win32HotkeyRegistry m_registry;
    QHash<QString, Registration> m_registrations;
};

} // namespace sorvani::services
