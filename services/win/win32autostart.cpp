/*
 * Turns starting with the session on and off through the value named Sorvani under the Run key,
 * using the runkey helpers. The entry counts as enabled only when the first part of its command
 * line names this program's path. Switching off removes the entry only in that case; switching on
 * writes the program path with the start-minimised argument.
 */
#include "win32autostart.h"

#include "win32runkey.h"

#include <stdexcept>

namespace sorvani::services {

namespace {

const std::wstring ValueName = L"Sorvani";

std::wstring widened(const char* ascii)
{
    std::wstring out;
    // Each char is widened one to one, which fits only ASCII text such as the argument constant.
    for (; *ascii; ++ascii)
        out += wchar_t(*ascii);
    return out;
}

} // namespace

Win32Autostart::Win32Autostart(std::wstring program) : m_program(std::move(program)) {}

bool Win32Autostart::startsThisProgram() const
{
    const std::optional<std::wstring> line = runkey::readValue(ValueName);
    if (!line)
        return false;
    const std::vector<std::wstring> parts = runkey::splitCommandLine(*line);
    // A command line that splits into nothing counts as another program's entry.
    return !parts.empty() && runkey::samePath(parts.front(), m_program);
}

bool Win32Autostart::isEnabled() const
{
    return startsThisProgram();
}

void Win32Autostart::setEnabled(bool on)
{
    if (!on) {
        // A value that starts some other program is left in place.
        if (startsThisProgram())
            runkey::removeValue(ValueName);
        return;
    }
    const std::optional<std::wstring> line =
        runkey::commandLine(m_program, {widened(StartMinimisedArgument)});
    // commandLine returns nothing when the path cannot be written as a command line, and that
    // becomes an error here.
    if (!line)
        throw std::runtime_error("The path of Sorvani's program cannot be written into the "
                                 "start-up entry.");
    runkey::writeValue(ValueName, *line);
}

} // namespace sorvani::services
