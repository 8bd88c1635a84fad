#pragma once

namespace sorvani::host {

// Console attachment of the GUI-subsystem program. Windows gives such a program no console,
// so its standard output and error lead nowhere unless the program connects them. Win32 only,
// without Qt, so the Wine tests build it with mingw-w64.

// Started from a console (a command prompt), use that console; otherwise, only while a
// debugger is attached, open a console of our own. Standard streams that were redirected to
// a file or a pipe when the program started keep their target. Returns whether the process
// ends up with a console.
bool startConsole();

// Opens a new console and points standard output and error at it. False (and nothing
// changed) when no console can be allocated, for example because the process has one.
bool attachDebugConsole();

} // namespace sorvani::host
