#pragma once
// System-wide shortcuts on X11: passive key grabs on the root window, made on an Xlib
// connection of our own (see x11display.h for why not Qt's).
// - One grab per lock-key variant (Caps Lock, Num Lock, both), so the shortcut works whatever
//   the lock keys are; the presses of all variants count as the one combination.
// - A grab another client already holds fails with BadAccess. Xlib reports errors
//   asynchronously, so the registration waits for the server (XSync inside an error trap)
//   before it answers, and undoes the variants it did get.
// - A held key repeats. Detectable auto-repeat (XKB) makes the server send the repeats as
//   presses alone; where a server lacks it, each repeat comes as a release and a press with
//   the same time stamp, and the release is recognised by peeking at the press behind it. The
//   one press of a hold is reported, and its one true release.
// - Key events of our grabs arrive on our connection only. A QSocketNotifier on its socket
//   wakes the UI thread's event loop; Xlib may already have queued events while we waited for
//   a reply, so every call also schedules a read of the queue.
#include "hotkeyservice.h"

#include <memory>
#include <vector>

class QSocketNotifier;

namespace sorvani::services {

class X11Display;

class X11HotkeyService : public HotkeyService {
public:
    X11HotkeyService();
    ~X11HotkeyService() override;

    void registerHotkey(const HotkeySpec& spec, Handler onKeyDown, Handler onKeyUp = {}) override;
    void unregisterHotkey(const HotkeySpec& spec) override;
    void unregisterAll() override;

private:
    struct Grab {
        HotkeySpec spec;
        Handler onKeyDown;
        Handler onKeyUp;
        unsigned keycode;
        unsigned modifiers;
        unsigned numLockMask;
        bool held = false; // pressed and not yet released: later presses are key repeat
    };

    X11Display& display(); // connects at first use
    unsigned numLockMask();
    void ungrab(const Grab& grab);
    void readEvents();
    void scheduleRead();

    std::unique_ptr<X11Display> m_display;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<Grab> m_grabs;
    bool m_detectableRepeat = false;
};

} // namespace sorvani::services
