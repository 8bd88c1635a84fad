#include "x11hotkeyservice.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <string>
#include <utility>

// Xlib's headers define macros (Bool, Status) that Qt's headers refuse to follow.
#include "x11display.h"
#include "x11keys.h"

#include <X11/XKBlib.h>

namespace sorvani::services {

X11HotkeyService::X11HotkeyService() = default;

// The notifier goes before the connection whose socket it watches; closing the connection
// releases whatever grabs are left.
X11HotkeyService::~X11HotkeyService()
{
    m_notifier.reset();
}

X11Display& X11HotkeyService::display()
{
    if (!m_display) {
        m_display = std::make_unique<X11Display>();
        // A held key then repeats as presses alone, without a release between them, so a
        // press that comes while the key is down is known to be a repeat.
        Bool supported = False;
        XkbSetDetectableAutoRepeat(m_display->get(), True, &supported);
        m_detectableRepeat = supported == True;
        m_notifier = std::make_unique<QSocketNotifier>(ConnectionNumber(m_display->get()),
                                                       QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                         [this] { readEvents(); });
    }
    return *m_display;
}

unsigned X11HotkeyService::numLockMask()
{
    Display* x = display().get();
    const KeyCode numLock = XKeysymToKeycode(x, XK_Num_Lock);
    if (numLock == 0)
        return 0;
    unsigned mask = 0;
    XModifierKeymap* map = XGetModifierMapping(x);
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int i = 0; i < map->max_keypermod; ++i) {
            if (map->modifiermap[modifier * map->max_keypermod + i] == numLock)
                mask |= 1u << modifier;
        }
    }
    XFreeModifiermap(map);
    return mask;
}

void X11HotkeyService::registerHotkey(const HotkeySpec& spec, Handler onKeyDown, Handler onKeyUp)
{
    const auto keysym = x11keys::keysymForHidUsage(spec.hidUsage);
    if (!keysym)
        throw HotkeyError("The key with HID usage " + std::to_string(spec.hidUsage) +
                          " cannot be used for a shortcut.");
    Display* x = display().get();
    const KeyCode keycode = XKeysymToKeycode(x, *keysym);
    if (keycode == 0)
        throw HotkeyError("The keyboard map has no key for the shortcut.");
    const unsigned modifiers =
        x11keys::modifierMask(spec.control, spec.alt, spec.shift, spec.super);
    for (const Grab& grab : m_grabs) {
        if (grab.spec.identifier == spec.identifier ||
            (grab.keycode == keycode && grab.modifiers == modifiers))
            throw HotkeyError("This shortcut is already registered by this program.");
    }

    Grab grab{spec, std::move(onKeyDown), std::move(onKeyUp), keycode, modifiers, numLockMask()};
    int error = Success;
    {
        X11ErrorTrap trap(x);
        for (const unsigned variant : x11keys::grabVariants(modifiers, grab.numLockMask))
            XGrabKey(x, keycode, variant, display().root(), False, GrabModeAsync, GrabModeAsync);
        error = trap.sync();
    }
    if (error != Success) {
        ungrab(grab); // the variants that did succeed
        throw HotkeyError(error == BadAccess ? "Another program holds this shortcut."
                                             : "The X server refused the shortcut (error " +
                                                   std::to_string(error) + ").");
    }
    m_grabs.push_back(std::move(grab));
    scheduleRead();
}

void X11HotkeyService::ungrab(const Grab& grab)
{
    Display* x = display().get();
    X11ErrorTrap trap(x);
    // Ungrabbing a variant this connection does not hold changes nothing on the server.
    for (const unsigned variant : x11keys::grabVariants(grab.modifiers, grab.numLockMask))
        XUngrabKey(x, grab.keycode, variant, display().root());
    trap.sync();
}

void X11HotkeyService::unregisterHotkey(const HotkeySpec& spec)
{
    const auto found = std::find_if(m_grabs.begin(), m_grabs.end(), [&](const Grab& grab) {
        return grab.spec.identifier == spec.identifier;
    });
    if (found == m_grabs.end())
        return; // never registered, or its registration failed
    ungrab(*found);
    m_grabs.erase(found);
    scheduleRead();
}

void X11HotkeyService::unregisterAll()
{
    // Without a connection this service has made no grab yet.
    if (!m_display)
        return;
    Display* x = m_display->get();
    X11ErrorTrap trap(x);
    XUngrabKey(x, AnyKey, AnyModifier, m_display->root());
    trap.sync();
    m_grabs.clear();
    scheduleRead();
}

void X11HotkeyService::scheduleRead()
{
    QTimer::singleShot(0, m_notifier.get(), [this] { readEvents(); });
}

namespace {

using Calls = std::vector<std::pair<HotkeySpec, HotkeyService::Handler>>;

void callAll(const Calls& calls)
{
    for (const auto& [spec, handler] : calls) {
        try {
            handler(spec);
        } catch (...) {
            // A throwing handler must not take the event loop down with it; the dictation
            // reports its own failures in its status line.
        }
    }
}

// Without detectable auto-repeat: whether a release is a repeat's. The repeat's press is sent
// together with its release, so it is already on its way.
bool isAutoRepeat(Display* x, const XEvent& release)
{
    if (XEventsQueued(x, QueuedAfterReading) == 0)
        return false;
    XEvent next;
    XPeekEvent(x, &next);
    return next.type == KeyPress && next.xkey.keycode == release.xkey.keycode &&
           next.xkey.time == release.xkey.time;
}

} // namespace

void X11HotkeyService::readEvents()
{
    Display* x = m_display->get();
    while (XPending(x) > 0) {
        XEvent event;
        XNextEvent(x, &event);
        // A handler may register or unregister; call copies, not the table's entries.
        Calls calls;
        if (event.type == KeyRelease) {
            // The grab sends the key's release to us too. The release of a repeat leaves the
            // hold on, so the press behind it counts as a repeat too.
            if (!m_detectableRepeat && isAutoRepeat(x, event))
                continue;
            for (Grab& grab : m_grabs) {
                if (grab.keycode == event.xkey.keycode && std::exchange(grab.held, false) &&
                    grab.onKeyUp)
                    calls.emplace_back(grab.spec, grab.onKeyUp);
            }
        } else if (event.type == KeyPress) {
            for (Grab& grab : m_grabs) {
                if (grab.keycode == event.xkey.keycode &&
                    x11keys::matchesModifiers(event.xkey.state, grab.modifiers, grab.numLockMask) &&
                    !std::exchange(grab.held, true))
                    calls.emplace_back(grab.spec, grab.onKeyDown);
            }
        }
        callAll(calls);
    }
}

} // namespace sorvani::services
