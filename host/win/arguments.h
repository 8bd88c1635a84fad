#pragma once

// The command line as the application receives it: every argument after the program path,
// as UTF-8. Win32 only, without Qt, so the Wine tests build it with mingw-w64.

#include <string>
#include <vector>

namespace sorvani::host {

// The UTF-16 text as UTF-8. Null gives an empty string. At most the first 32,767 UTF-16 units
// are converted (the longest command line Windows passes). Text that is not valid UTF-16, an
// unpaired surrogate above all, gives an empty string rather than a guess.
std::string ToUtf8(const wchar_t* text);

// The arguments of the given command line after the program path, split the way Windows
// splits every program's command line (CommandLineToArgvW). An argument that cannot be
// converted stays in its place as an empty string. A line that cannot be split gives none.
std::vector<std::string> splitArguments(const wchar_t* commandLine);

// splitArguments of this process's own command line.
std::vector<std::string> collectArguments();

} // namespace sorvani::host
