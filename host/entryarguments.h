#pragma once

#include <QStringList>

namespace sorvani::host {

// The command-line arguments after the program path, in order, as the application's entry
// receives them. On Windows they come from the process's own UTF-16 command line; elsewhere
// from argv, read as UTF-8. An argument that is not valid text stays in its place as an
// empty string. Must be read before QGuiApplication exists, because Qt takes its own
// options (-platform, -style, ...) out of argv.
QStringList entryArguments(int argc, char* argv[]);

// Whether the arguments ask for the window to start minimised (the start-up entry's
// argument, anywhere among them).
bool startsMinimised(const QStringList& arguments);

// One argv entry as UTF-8; empty when the bytes are not valid UTF-8.
QString argumentFromUtf8(const char* bytes);

} // namespace sorvani::host
