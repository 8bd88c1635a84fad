// win-exit-report.exe REPORT PROGRAM [ARGUMENTS...]: runs PROGRAM with its arguments and the
// same standard streams, environment and folder, writes the exit code Windows recorded for it
// to the file REPORT, and exits with that code.
// Why: once a Windows process has exited, Wine gives its Unix side one second to go and then
// kills it with SIGKILL. On a loaded machine a program's clean exit can take longer than that,
// and the wine command then ends with -9 although the program returned 0. A test reads the
// code Windows saw from the report instead.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// One argument as the C runtime on the other side splits the command line again.
std::wstring quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    for (auto it = argument.begin();; ++it) {
        size_t backslashes = 0;
        for (; it != argument.end() && *it == L'\\'; ++it)
            ++backslashes;
        if (it == argument.end()) {
            out.append(backslashes * 2, L'\\');
            break;
        }
        if (*it == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        out.push_back(*it);
    }
    out.push_back(L'"');
    return out;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fputs("usage: win-exit-report.exe REPORT PROGRAM [ARGUMENTS...]\n", stderr);
        return 125;
    }
    std::wstring commandLine = quoted(argv[2]);
    for (int i = 3; i < argc; ++i)
        commandLine += L" " + quoted(argv[i]);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[2], commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "win-exit-report.exe: cannot start %ls (error %lu)\n", argv[2],
                     GetLastError());
        return 126;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);

    FILE* report = _wfopen(argv[1], L"w");
    if (!report || std::fprintf(report, "%lu\n", code) < 0 || std::fclose(report) != 0) {
        std::fprintf(stderr, "win-exit-report.exe: cannot write %ls\n", argv[1]);
        return 125;
    }
    return int(code);
}
