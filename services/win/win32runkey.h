#pragma once
// The per-user Run key (HKCU\Software\Microsoft\Windows\CurrentVersion\Run): Windows runs
// the command line of each value there when the user logs in. Qt-free: the Windows checks
// compile this with mingw-w64 alone.
#include <optional>
#include <string>
#include <vector>

namespace sorvani::services::runkey {

// The key's path under HKEY_CURRENT_USER.
inline constexpr wchar_t KeyPath[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// One argument after the program, quoted so that CommandLineToArgvW gives it back exactly.
std::wstring quoteArgument(const std::wstring& argument);

// The command line that runs program with the arguments. The program is always quoted, as
// Windows splits it by other rules than the arguments (no escapes at all). Returns none for
// a program path that cannot be quoted (one holding a '"', which no Windows path does).
std::optional<std::wstring> commandLine(const std::wstring& program,
                                        const std::vector<std::wstring>& arguments);

// The program and arguments of a command line as Windows splits it; empty for a blank one.
std::vector<std::wstring> splitCommandLine(const std::wstring& line);

// Whether two paths name the same file as Windows compares names: absolute forms compared
// without regard to case.
bool samePath(const std::wstring& a, const std::wstring& b);

// The value's text (environment references expanded), or none when there is no such value.
std::optional<std::wstring> readValue(const std::wstring& name);
// Writes the value as a string. Throws std::runtime_error with a message for the user.
void writeValue(const std::wstring& name, const std::wstring& text);
// Removes the value; one already gone is fine. Throws std::runtime_error as writeValue.
void removeValue(const std::wstring& name);

} // namespace sorvani::services::runkey
