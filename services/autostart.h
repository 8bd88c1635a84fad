#pragma once

namespace sorvani::services {

// The argument that makes the program show its window minimised. The entry that starts the
// program with the computer passes it; the host reads it.
inline constexpr char StartMinimisedArgument[] = "--minimized";

// Without Qt: the Windows checks build the Windows implementation with mingw-w64 alone.

// Whether this program starts with the user's session, minimised. The system's own start-up
// entry is the only record of the choice: another tool (or the user) may remove it at any
// time, so it is read again on every question rather than remembered.
class Autostart {
public:
    virtual ~Autostart() = default;

    // Whether the entry exists and starts this very program.
    virtual bool isEnabled() const = 0;
    // Writes or removes the entry. Turning it off leaves an entry that starts another copy of
    // the program alone. Throws std::runtime_error with a message meant for the user when
    // the entry cannot be written or removed.
    virtual void setEnabled(bool on) = 0;
};

} // namespace sorvani::services
