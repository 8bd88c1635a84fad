#pragma once
// Windows reports each change of the foreground window to a WinEvent hook
// (EVENT_SYSTEM_FOREGROUND). Out of context, the system queues the report to the thread that
// set the hook and hands it over while that thread pumps messages, which Qt's event loop
// does: the callback runs on the UI thread between other events. The hook's callback carries
// no pointer of ours, so one watch at a time is served (the process has one).
#include <functional>

namespace sorvani::services {

class Win32ForegroundWatch {
public:
    Win32ForegroundWatch() = default;
    ~Win32ForegroundWatch();
    Win32ForegroundWatch(const Win32ForegroundWatch&) = delete;
    Win32ForegroundWatch& operator=(const Win32ForegroundWatch&) = delete;

    // false when a watch is already set or the system refuses the hook.
    bool start(std::function<void()> changed);

private:
    void* m_hook = nullptr; // HWINEVENTHOOK
};

} // namespace sorvani::services
