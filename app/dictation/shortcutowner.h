#pragma once

namespace sorvani::dictation {

// Holds the global shortcut while the home screen is in use. The dictation controller is the
// one owner; routing talks to it through this, which keeps routing testable on its own.
class ShortcutOwner {
public:
    virtual ~ShortcutOwner() = default;
    // Registers the chosen shortcut once; a refused one is reported in the status line, not
    // thrown. Does nothing while a shortcut is held.
    virtual void registerShortcut() = 0;
    // Unregisters the held shortcut, if any. A service error propagates.
    virtual void releaseShortcut() = 0;
};

} // namespace sorvani::dictation
