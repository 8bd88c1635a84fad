// The start-with-Windows entry under Wine: arguments quoted so that Windows splits them back
// exactly, the Run value written with the program's path in quotes and the minimised start,
// recognised as this program's whatever the case of the path, left alone when it starts
// another copy, and removed again.
#include "services/win/win32autostart.h"
#include "services/win/win32runkey.h"
#include "wincheck.h"

#include <windows.h>

#include <string>
#include <vector>

using namespace sorvani::services;

namespace {

const std::wstring Program = L"C:\\Program Files\\Sorvani Voice\\sorvani.exe";

// The Run value exactly as stored, without the expansion the reader does.
std::optional<std::wstring> rawValue()
{
    wchar_t text[1024] = {};
    DWORD bytes = sizeof(text);
    DWORD type = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, runkey::KeyPath, L"Sorvani", RRF_RT_ANY | RRF_NOEXPAND,
                     &type, text, &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ)
        return L"<not a string>";
    return std::wstring(text);
}

void argumentsComeBackAsGiven()
{
    const std::vector<std::wstring> cases = {
        L"--minimized",
        L"",
        L"two words",
        L"tab\there",
        L"C:\\folder with space\\",
        L"quote\"inside",
        L"back\\\\\"slashes",
        L"ends with backslash\\",
        L"\\\\server\\share",
        L"\x09AC\x09BE\x0982\x09B2\x09BE and English",
    };
    for (const std::wstring& argument : cases) {
        const auto line = runkey::commandLine(Program, {argument, L"last"});
        CHECK(line.has_value());
        if (!line)
            continue;
        const std::vector<std::wstring> parts = runkey::splitCommandLine(*line);
        const bool exact =
            parts.size() == 3 && parts[0] == Program && parts[1] == argument && parts[2] == L"last";
        if (!exact)
            std::printf("  line: %ls\n", line->c_str());
        CHECK(exact);
    }
    CHECK(!runkey::commandLine(L"C:\\bad\"name.exe", {}).has_value());
    CHECK(runkey::splitCommandLine(L"  ").empty());
}

void pathsCompareAsWindowsDoes()
{
    CHECK(runkey::samePath(Program, L"c:\\program files\\SORVANI VOICE\\Sorvani.EXE"));
    CHECK(runkey::samePath(Program,
                           L"C:\\Program Files\\Sorvani Voice\\..\\Sorvani Voice\\sorvani.exe"));
    CHECK(!runkey::samePath(Program, L"C:\\Program Files\\Sorvani Voice\\sorvani2.exe"));
    CHECK(!runkey::samePath(Program, L""));
}

void entryWrittenRecognisedAndRemoved()
{
    runkey::removeValue(L"Sorvani");
    Win32Autostart autostart(Program);
    CHECK(!autostart.isEnabled());
    // Turning off what is not there is not a failure.
    autostart.setEnabled(false);
    CHECK(!rawValue().has_value());

    autostart.setEnabled(true);
    const auto written = rawValue();
    CHECK(written == std::optional<std::wstring>(
                         L"\"C:\\Program Files\\Sorvani Voice\\sorvani.exe\" --minimized"));
    CHECK(autostart.isEnabled());
    // The same program under another spelling of its path.
    CHECK(Win32Autostart(L"c:\\PROGRAM FILES\\sorvani voice\\SORVANI.exe").isEnabled());

    // Another copy of the program neither counts the entry as its own nor removes it.
    Win32Autostart other(L"D:\\Portable\\sorvani.exe");
    CHECK(!other.isEnabled());
    other.setEnabled(false);
    CHECK(rawValue() == written);

    autostart.setEnabled(false);
    CHECK(!rawValue().has_value());
    CHECK(!autostart.isEnabled());
}

void entryOfAnotherToolIsRead()
{
    // Written by hand or by an installer: unquoted short form and an environment reference.
    HKEY key = nullptr;
    CHECK(RegCreateKeyExW(HKEY_CURRENT_USER, runkey::KeyPath, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                          &key, nullptr) == ERROR_SUCCESS);
    const std::wstring expandable = L"\"%SORVANI_TEST_DIR%\\sorvani.exe\" --minimized";
    CHECK(RegSetValueExW(key, L"Sorvani", 0, REG_EXPAND_SZ,
                         reinterpret_cast<const BYTE*>(expandable.c_str()),
                         DWORD((expandable.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS);
    RegCloseKey(key);
    SetEnvironmentVariableW(L"SORVANI_TEST_DIR", L"C:\\Tools");
    CHECK(Win32Autostart(L"C:\\Tools\\sorvani.exe").isEnabled());
    CHECK(!Win32Autostart(Program).isEnabled());
    runkey::removeValue(L"Sorvani");
    CHECK(!rawValue().has_value());
}

} // namespace

int wmain()
{
    argumentsComeBackAsGiven();
    pathsCompareAsWindowsDoes();
    entryWrittenRecognisedAndRemoved();
    entryOfAnotherToolIsRead();
    return wincheck::finish();
}
