/*
 * Builds, splits and compares the command lines kept in the per-user Run key, and reads, writes
 * and removes its values under HKEY_CURRENT_USER. Arguments are quoted by the rules
 * CommandLineToArgvW splits by. Writing and removing throw std::runtime_error carrying the Windows
 * status; reading gives none on any failure.
 */
#include "win32runkey.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shellapi.h>

#include <stdexcept>
#include <string>

namespace sorvani::services::runkey {

namespace {

[[noreturn]] void fail(const char* what, LSTATUS status)
{
    throw std::runtime_error(std::string(what) + " (Windows error " +
                             std::to_string(static_cast<long>(status)) + ").");
}

std::wstring fullPath(const std::wstring& path)
{
    // Asked with no buffer, the call returns the length needed including the terminator; zero
    // means the path cannot be resolved, so the input is kept.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return path;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    // On success the length returned excludes the terminator and so is below size; anything else
    // falls back to the input as given.
    if (written == 0 || written >= size)
        return path;
    full.resize(written);
    return full;
}

} // namespace

std::wstring quoteArgument(const std::wstring& argument)
{
    // The empty argument is still quoted, as a pair of quotes, so it is not lost on splitting.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    // Backslashes are literal unless they come before a quote; there they are doubled, and
    // so are the ones before the closing quote.
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // Example: for a, two backslashes, a quote and b, the two are held back and at the
            // quote five (2*2+1) are written, so splitting yields two backslashes and a literal
            // quote; trailing ones are doubled below so the closing quote is not read as escaped.
            out.append(backslashes * 2 + 1, L'\\');
            out += L'"';
        } else {
            out.append(backslashes, L'\\');
            out += c;
        }
        backslashes = 0;
    }
    out.append(backslashes * 2, L'\\');
    out += L'"';
    return out;
}

std::optional<std::wstring> commandLine(const std::wstring& program,
                                        const std::vector<std::wstring>& arguments)
{
    // The program is quoted without escapes, so one holding a quote cannot be written; an empty
    // one is refused too.
    if (program.empty() || program.find(L'"') != std::wstring::npos)
        return std::nullopt;
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments)
        line += L" " + quoteArgument(argument);
    return line;
}

std::vector<std::wstring> splitCommandLine(const std::wstring& line)
{
    std::vector<std::wstring> parts;
    // CommandLineToArgvW answers an empty line with this program's own path.
    if (line.find_first_not_of(L" \t") == std::wstring::npos)
        return parts;
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(line.c_str(), &count);
    if (!argv)
        return parts;
    for (int i = 0; i < count; ++i)
        parts.emplace_back(argv[i]);
    // Freed with LocalFree only after its strings are copied into parts.
    LocalFree(argv);
    return parts;
}

bool samePath(const std::wstring& a, const std::wstring& b)
{
    if (a.empty() || b.empty())
        return false;
    const std::wstring fullA = fullPath(a);
    const std::wstring fullB = fullPath(b);
    return CompareStringOrdinal(fullA.c_str(), int(fullA.size()), fullB.c_str(), int(fullB.size()),
                                TRUE) == CSTR_EQUAL;
}

std::optional<std::wstring> readValue(const std::wstring& name)
{
    DWORD bytes = 0;
    // Without RRF_NOEXPAND, REG_SZ also admits REG_EXPAND_SZ values, expanded; naming
    // RRF_RT_REG_EXPAND_SZ as well is refused as an invalid parameter.
    const DWORD flags = RRF_RT_REG_SZ;
    LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, KeyPath, name.c_str(), flags, nullptr, nullptr, &bytes);
    // The value may grow between the two calls; a few tries cover that.
    for (int attempt = 0; attempt < 4 && status == ERROR_SUCCESS; ++attempt) {
        // One extra character leaves room for a terminator even if the stored string lacks one;
        // bytes then gives the call the buffer's full size.
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = DWORD(text.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, KeyPath, name.c_str(), flags, nullptr, text.data(),
                              &bytes);
        if (status == ERROR_SUCCESS) {
            text.resize(wcsnlen(text.c_str(), text.size()));
            return text;
        }
        // On ERROR_MORE_DATA bytes already holds the new size, so the next try uses it; four such
        // tries, or any other failure, give none.
        if (status == ERROR_MORE_DATA)
            status = ERROR_SUCCESS;
    }
    return std::nullopt;
}

void writeValue(const std::wstring& name, const std::wstring& text)
{
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, KeyPath, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        fail("The start-up entry could not be written", status);
    status =
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    // Closed before the status check so that fail's throw does not leak the key.
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        fail("The start-up entry could not be written", status);
}

void removeValue(const std::wstring& name)
{
    const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, KeyPath, name.c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        fail("The start-up entry could not be removed", status);
}

} // namespace sorvani::services::runkey
