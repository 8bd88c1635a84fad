/*
 * Sets a WinEvent hook for foreground changes and forwards each one to a callback held in a
 * file-level pointer. start fills the pointer before setting the hook, and the destructor or a
 * refused hook releases it.
 */
#include "win32foregroundwatch.h"

#include <windows.h>

namespace sorvani::services {

namespace {

std::function<void()>* g_changed = nullptr;

void CALLBACK foregroundChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG, DWORD,
                                DWORD)
{
    // Only events for a window itself, not for a child object, reach the callback, and only while
    // one is held.
    if (event == EVENT_SYSTEM_FOREGROUND && window && object == OBJID_WINDOW && g_changed)
        (*g_changed)();
}

} // namespace

Win32ForegroundWatch::~Win32ForegroundWatch()
{
    if (!m_hook)
        return;
    UnhookWinEvent(static_cast<HWINEVENTHOOK>(m_hook));
    delete g_changed;
    g_changed = nullptr;
}

bool Win32ForegroundWatch::start(std::function<void()> changed)
{
    if (m_hook || g_changed)
        return false;
    g_changed = new std::function<void()>(std::move(changed));
    // Sorvani's own windows coming forward never change the target, so they need no report.
    m_hook =
        SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                        foregroundChanged, 0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!m_hook) {
        delete g_changed;
        g_changed = nullptr;
        return false;
    }
    return true;
}

} // namespace sorvani::services
