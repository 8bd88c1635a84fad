// The console helpers of the GUI-subsystem program, each run in a child process started the
// way a user or a shell starts the program: with no console anywhere, from a console (as from
// a command prompt), and from a console with its output redirected to a file. Nothing may
// crash, the starter's console is used, and a redirected stream keeps its target.
#include "host/win/console.h"
#include "wincheck.h"

#include <windows.h>

#include <cstdio>
#include <string>

using namespace sorvani::host;

namespace {

constexpr wchar_t ModeVariable[] = L"SORVANI_TEST_CONSOLE_MODE";
constexpr DWORD DetachedCode = 10;
constexpr DWORD AttachedCode = 11;

DWORD runPrompt();

// The child's half. Exit code 0: it ran to the end; the output goes wherever it goes.
int runChild(const std::wstring& mode)
{
    if (mode == L"start") {
        const bool console = startConsole();
        std::printf("stdout after startConsole\n");
        std::fprintf(stderr, "stderr after startConsole\n");
        std::fflush(nullptr);
        return console ? AttachedCode : DetachedCode;
    }
    if (mode == L"debug") {
        const bool console = attachDebugConsole();
        std::printf("stdout after attachDebugConsole (console %d)\n", console);
        std::fprintf(stderr, "stderr after attachDebugConsole\n");
        std::fflush(nullptr);
        // A second allocation fails while the first console is there.
        return !console || !attachDebugConsole() ? 0 : 5;
    }
    if (mode == L"prompt")
        return static_cast<int>(runPrompt());
    return 6;
}

struct ChildResult {
    bool started = false;
    DWORD code = 99;
};

// Output null: the child starts without standard handles, as a GUI-subsystem program does.
ChildResult startChild(const wchar_t* mode, DWORD flags, HANDLE output)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    SetEnvironmentVariableW(ModeVariable, mode);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    startup.hStdInput = nullptr;
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    PROCESS_INFORMATION process{};
    ChildResult result;
    result.started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, output != nullptr,
                                    flags, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(ModeVariable, nullptr);
    if (!result.started)
        return result;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &result.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return result;
}

std::string readFile(const wchar_t* path)
{
    std::string text;
    FILE* file = _wfopen(path, L"rb");
    if (!file)
        return text;
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        text.append(buffer, read);
    std::fclose(file);
    return text;
}

// No console anywhere and no debugger: none is made, and writing does not fail.
void checkWithoutConsole()
{
    const ChildResult start = startChild(L"start", DETACHED_PROCESS, nullptr);
    CHECK(start.started);
    CHECK(start.code == DetachedCode);
    const ChildResult debug = startChild(L"debug", DETACHED_PROCESS, nullptr);
    CHECK(debug.started);
    CHECK(debug.code == 0);
}

// Stands in for a command prompt: a process with a console of its own that starts the
// program. Returns a bit for each thing that went wrong.
enum PromptFailure : DWORD {
    NoConsole = 1,
    NotAttached = 2,
    RedirectedNotAttached = 4,
    RedirectedStdoutLost = 8,
    RedirectedStderrLost = 16,
};

DWORD runPrompt()
{
    // Wine gives a program started without a terminal a console that cannot be used.
    FreeConsole();
    if (!AllocConsole())
        return NoConsole;
    DWORD failures = 0;
    if (startChild(L"start", DETACHED_PROCESS, nullptr).code != AttachedCode)
        failures |= NotAttached;

    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    wchar_t path[MAX_PATH];
    GetTempFileNameW(folder, L"con", 0, path);
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (startChild(L"start", DETACHED_PROCESS, file).code != AttachedCode)
        failures |= RedirectedNotAttached;
    CloseHandle(file);
    const std::string text = readFile(path);
    if (text.find("stdout after startConsole") == std::string::npos)
        failures |= RedirectedStdoutLost;
    if (text.find("stderr after startConsole") == std::string::npos)
        failures |= RedirectedStderrLost;
    DeleteFileW(path);
    return failures;
}

// Started from a console: the program attaches to it, and output that was redirected keeps
// its target. (Whether unredirected output then shows on the console cannot be seen here:
// Wine's C runtime refuses to reopen a stream that started without a descriptor, which
// Microsoft's does.)
void checkFromConsole()
{
    const ChildResult prompt = startChild(L"prompt", 0, nullptr);
    CHECK(prompt.started);
    CHECK(prompt.code != 99);
    CHECK(!(prompt.code & NoConsole));
    CHECK(!(prompt.code & NotAttached));
    CHECK(!(prompt.code & RedirectedNotAttached));
    CHECK(!(prompt.code & RedirectedStdoutLost));
    CHECK(!(prompt.code & RedirectedStderrLost));
}

} // namespace

int wmain()
{
    wchar_t mode[16];
    if (GetEnvironmentVariableW(ModeVariable, mode, 16))
        return runChild(mode);

    checkWithoutConsole();
    checkFromConsole();
    return wincheck::finish();
}
