/*
 * Converts a UTF-16 command line into UTF-8 arguments using Windows' own splitting rules, with no
 * Qt dependency.
 */
#include "arguments.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

namespace sorvani::host {

namespace {

// The longest command line Windows hands to a process, in UTF-16 units.
constexpr int MaxUnits = 32767;

int boundedLength(const wchar_t* text)
{
    int length = 0;
    // Stops at the terminator or at MaxUnits, so longer text is cut there rather than read
    // further.
    while (length < MaxUnits && text[length] != L'\0')
        ++length;
    return length;
}

} // namespace

std::string ToUtf8(const wchar_t* text)
{
    if (!text)
        return {};
    const int units = boundedLength(text);
    if (units == 0)
        return {};
    // The first call, with no buffer, only asks for the byte count; WC_ERR_INVALID_CHARS makes an
    // unpaired surrogate fail here and gives an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string utf8(static_cast<size_t>(size), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, units, utf8.data(),
                                            size, nullptr, nullptr);
    // An explicit unit count means the output holds no terminating null; a written count that
    // differs from the first is treated as failure.
    if (written != size)
        return {};
    return utf8;
}

std::vector<std::string> splitArguments(const wchar_t* commandLine)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (!argv)
        return arguments;
    // Index 0, the program path, is skipped; LocalFree releases the single block
    // CommandLineToArgvW allocates.
    for (int i = 1; i < count; ++i)
        arguments.push_back(ToUtf8(argv[i]));
    LocalFree(argv);
    return arguments;
}

std::vector<std::string> collectArguments()
{
    return splitArguments(GetCommandLineW());
}

} // namespace sorvani::host
