// Where the hidden window starts: the logical rectangle (10, 10, 480 x 860) scaled for the
// DPI of the monitor nearest its origin, truncated, as the window's outer rectangle. Each DPI
// runs in a child process, because Windows (and Wine) fix a process's DPI when it starts.
// Also COM: the UI thread is a single-threaded apartment while the host runs.
#include "host/win/comapartment.h"
#include "host/win/windowplacement.h"
#include "host/windowrect.h"
#include "wincheck.h"

#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

using namespace sorvani::host;

namespace {

constexpr wchar_t ReportVariable[] = L"SORVANI_TEST_WINDOW_REPORT";

// The child's half: places a real hidden window and reports where it ended up.
int placeAndReport(const wchar_t* path)
{
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"SorvaniPlacementTest";
    RegisterClassW(&windowClass);
    HWND window =
        CreateWindowExW(0, L"SorvaniPlacementTest", L"Sorvani", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                        CW_USEDEFAULT, 100, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 3;
    const bool placed = placeWindow(window, StartWindowRect);
    RECT rect{};
    GetWindowRect(window, &rect);
    FILE* file = _wfopen(path, L"w");
    if (!file)
        return 4;
    std::fprintf(file, "%u %d %ld %ld %ld %ld %d %d %d\n", monitorDpiNear(POINT{10, 10}), placed,
                 rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 IsWindowVisible(window) ? 1 : 0, GetSystemMetrics(SM_CXVIRTUALSCREEN),
                 GetSystemMetrics(SM_CYVIRTUALSCREEN));
    std::fclose(file);
    DestroyWindow(window);
    return 0;
}

void setSystemDpi(DWORD dpi)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &dpi,
                    sizeof(dpi));
}

// What the child process saw and did.
struct Placement {
    DWORD exitCode = 1;
    int fields = 0;
    unsigned dpi = 0;
    int placed = 0, visible = 1;
    long x = 0, y = 0, width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
};

Placement placeInChild()
{
    Placement result;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    wchar_t report[MAX_PATH];
    GetTempFileNameW(folder, L"win", 0, report);
    SetEnvironmentVariableW(ReportVariable, report);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
    const bool started = CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(ReportVariable, nullptr);
    if (started) {
        WaitForSingleObject(process.hProcess, 60000);
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (FILE* file = _wfopen(report, L"r")) {
        result.fields =
            std::fscanf(file, "%u %d %ld %ld %ld %ld %d %d %d", &result.dpi, &result.placed,
                        &result.x, &result.y, &result.width, &result.height, &result.visible,
                        &result.screenWidth, &result.screenHeight);
        std::fclose(file);
    }
    DeleteFileW(report);
    return result;
}

void checkPlacementAt(DWORD dpi, WindowRect expected)
{
    setSystemDpi(dpi);
    // Windows keeps a window within the screen, so on a screen smaller than the display asked
    // for (SORVANI_WINE_SCREEN) the window is cut short. A Wine process that starts before
    // Wine's desktop is ready can be given a stand-in 1024x768 screen: until the screen can
    // hold the window, the placement is tried again in a new process, for a bounded time.
    Placement seen;
    for (int attempt = 1;; ++attempt) {
        seen = placeInChild();
        std::printf("at %lu DPI: monitor %u DPI, window %ld,%ld %ldx%ld on a %dx%d screen\n", dpi,
                    seen.dpi, seen.x, seen.y, seen.width, seen.height, seen.screenWidth,
                    seen.screenHeight);
        const bool screenHolds =
            seen.screenWidth >= expected.width && seen.screenHeight >= expected.height;
        if (seen.exitCode != 0 || screenHolds || attempt == 10)
            break;
        Sleep(3000);
    }
    if (seen.exitCode != 0)
        std::printf("at %lu DPI: the placing process exited with %lu\n", dpi, seen.exitCode);
    CHECK(seen.exitCode == 0);
    CHECK(seen.fields == 9);
    CHECK(seen.dpi == dpi);
    CHECK(seen.placed == 1);
    CHECK(seen.x == expected.x && seen.y == expected.y);
    CHECK(seen.width == expected.width && seen.height == expected.height);
    CHECK(seen.visible == 0);
}

void checkApartment()
{
    {
        ComApartment apartment;
        CHECK(apartment.entered());
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        CHECK(SUCCEEDED(CoGetApartmentType(&type, &qualifier)));
        CHECK(type == APTTYPE_MAINSTA || type == APTTYPE_STA);
        // The thread cannot switch to the multi-threaded apartment meanwhile.
        const HRESULT other = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CHECK(other == RPC_E_CHANGED_MODE);
        if (SUCCEEDED(other))
            CoUninitialize();
    }
    // Left again: the thread is free to join another apartment.
    const HRESULT after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    CHECK(after == S_OK);
    if (SUCCEEDED(after))
        CoUninitialize();
}

} // namespace

int wmain()
{
    wchar_t report[MAX_PATH];
    if (GetEnvironmentVariableW(ReportVariable, report, MAX_PATH))
        return placeAndReport(report);

    checkPlacementAt(96, {10, 10, 480, 860});
    checkPlacementAt(120, {12, 12, 600, 1075});
    checkPlacementAt(144, {15, 15, 720, 1290});
    checkApartment();
    return wincheck::finish();
}
