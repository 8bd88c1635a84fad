// The command-line arguments as the application receives them: split by Windows' own
// splitter, converted to UTF-8, the program path left out, an unconvertible argument kept
// as an empty string. The last check starts this program again with a made-up command line
// and reads back what that process collected from its own command line.
#include "host/win/arguments.h"
#include "wincheck.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace sorvani::host;

namespace {

using Strings = std::vector<std::string>;

constexpr wchar_t ReportVariable[] = L"SORVANI_TEST_ARGUMENTS_REPORT";

// "বাংলা" and "আমার নাম" in UTF-16 and UTF-8.
constexpr wchar_t BanglaWide[] = L"\x09AC\x09BE\x0982\x09B2\x09BE";
const std::string BanglaUtf8 = "\xE0\xA6\xAC\xE0\xA6\xBE\xE0\xA6\x82\xE0\xA6\xB2\xE0\xA6\xBE";
constexpr wchar_t MyNameWide[] = L"\x0986\x09AE\x09BE\x09B0 \x09A8\x09BE\x09AE";
const std::string MyNameUtf8 = "\xE0\xA6\x86\xE0\xA6\xAE\xE0\xA6\xBE\xE0\xA6\xB0 "
                               "\xE0\xA6\xA8\xE0\xA6\xBE\xE0\xA6\xAE";

void checkToUtf8()
{
    CHECK(ToUtf8(nullptr).empty());
    CHECK(ToUtf8(L"").empty());
    CHECK(ToUtf8(L"hello") == "hello");
    CHECK(ToUtf8(BanglaWide) == BanglaUtf8);
    CHECK(ToUtf8(L"Sorvani \x09AC\x09BE\x0982\x09B2\x09BE!") == "Sorvani " + BanglaUtf8 + "!");
    // A surrogate pair is one character (U+1F3A4, the microphone emoji).
    CHECK(ToUtf8(L"\xD83C\xDFA4") == "\xF0\x9F\x8E\xA4");
    // Unpaired surrogates are not text: the whole argument becomes empty.
    CHECK(ToUtf8(L"a\xD800z").empty());
    CHECK(ToUtf8(L"\xDC00").empty());
    CHECK(ToUtf8(L"\x09AC\xD83C").empty());

    // Only the first 32,767 units count.
    const std::wstring longText(40000, L'a');
    CHECK(ToUtf8(longText.c_str()) == std::string(32767, 'a'));
    const std::wstring exact(32767, L'b');
    CHECK(ToUtf8(exact.c_str()) == std::string(32767, 'b'));
    // A cut through a surrogate pair leaves an unpaired surrogate, hence nothing.
    std::wstring cutPair(32766, L'c');
    cutPair += L"\xD83C\xDFA4";
    CHECK(ToUtf8(cutPair.c_str()).empty());
}

void checkSplitting()
{
    struct Case {
        const char* name;
        const wchar_t* commandLine;
        Strings expected;
    };
    const Case cases[] = {
        {"no arguments", L"C:\\Sorvani\\sorvani.exe", {}},
        {"quoted program path", L"\"C:\\Program Files\\Sorvani\\sorvani.exe\" one", {"one"}},
        {"english words in order", L"sorvani.exe alpha beta gamma", {"alpha", "beta", "gamma"}},
        {"quotes group and vanish", L"sorvani.exe \"two words\" x\"y z\"", {"two words", "xy z"}},
        {"escaped quote", L"sorvani.exe \"say \\\"hi\\\"\"", {"say \"hi\""}},
        {"backslashes before a quote", L"sorvani.exe \"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        {"empty quoted argument", L"sorvani.exe \"\" last", {"", "last"}},
        {"bangla", L"sorvani.exe \x09AC\x09BE\x0982\x09B2\x09BE", {BanglaUtf8}},
        {"mixed",
         L"sorvani.exe \"\x0986\x09AE\x09BE\x09B0 \x09A8\x09BE\x09AE\" Sorvani",
         {MyNameUtf8, "Sorvani"}},
        {"unpaired surrogate keeps its place",
         L"sorvani.exe first \xD800 third",
         {"first", "", "third"}},
    };
    for (const Case& c : cases) {
        const Strings got = splitArguments(c.commandLine);
        if (got != c.expected)
            std::printf("case \"%s\": %zu arguments\n", c.name, got.size());
        CHECK(got == c.expected);
    }
}

// The child's half: writes each collected argument on its own line, length first.
int reportOwnArguments(const wchar_t* path)
{
    FILE* file = _wfopen(path, L"wb");
    if (!file)
        return 3;
    for (const std::string& argument : collectArguments())
        std::fprintf(file, "%zu:%s\n", argument.size(), argument.c_str());
    std::fclose(file);
    return 0;
}

Strings readReport(const wchar_t* path)
{
    Strings arguments;
    FILE* file = _wfopen(path, L"rb");
    if (!file)
        return arguments;
    size_t size = 0;
    while (std::fscanf(file, "%zu:", &size) == 1) {
        std::string argument(size, '\0');
        if (size && std::fread(argument.data(), 1, size, file) != size)
            break;
        std::fgetc(file);
        arguments.push_back(argument);
    }
    std::fclose(file);
    return arguments;
}

void checkOwnCommandLine()
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    wchar_t report[MAX_PATH];
    GetTempFileNameW(folder, L"arg", 0, report);
    SetEnvironmentVariableW(ReportVariable, report);

    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" plain \"two words\" ";
    commandLine += BanglaWide;
    commandLine += L" \xD800 \"\" \"\x0986\x09AE\x09BE\x09B0 \x09A8\x09BE\x09AE\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    CHECK(started);
    SetEnvironmentVariableW(ReportVariable, nullptr);
    if (!started)
        return;
    CHECK(WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CHECK(code == 0);

    const Strings expected{"plain", "two words", BanglaUtf8, "", "", MyNameUtf8};
    const Strings got = readReport(report);
    if (got != expected)
        std::printf("own command line gave %zu arguments\n", got.size());
    CHECK(got == expected);
    DeleteFileW(report);
}

} // namespace

int wmain()
{
    wchar_t report[MAX_PATH];
    if (GetEnvironmentVariableW(ReportVariable, report, MAX_PATH))
        return reportOwnArguments(report);

    checkToUtf8();
    checkSplitting();
    checkOwnCommandLine();
    return wincheck::finish();
}
