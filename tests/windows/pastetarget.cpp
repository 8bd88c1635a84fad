// win-paste-target.exe OUT: a Windows program with one text field, for pasting into under Wine.
// The field has the keyboard focus whenever the window is active, and every change of its
// text is written to the file OUT as UTF-8 (replaced whole, so a reader never sees half of
// it). The window is titled "Paste target" so that tests find it among the X11 windows.
#include <windows.h>

#include <string>

namespace {

HWND g_edit = nullptr;
std::wstring g_out;

std::string utf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

void writeText()
{
    std::wstring text(std::size_t(GetWindowTextLengthW(g_edit)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(g_edit, text.data(), int(text.size()))));
    const std::string bytes = utf8(text);
    const std::wstring part = g_out + L".part";
    HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    if (ok)
        MoveFileExW(part.c_str(), g_out.c_str(), MOVEFILE_REPLACE_EXISTING);
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        g_edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                 WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, 0, 0, 0, 0,
                                 window, nullptr, GetModuleHandleW(nullptr), nullptr);
        return g_edit ? 0 : -1;
    case WM_SIZE:
        MoveWindow(g_edit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            SetFocus(g_edit);
        return 0;
    case WM_COMMAND:
        if (HWND(lParam) == g_edit && HIWORD(wParam) == EN_CHANGE)
            writeText();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fputws(L"usage: win-paste-target.exe OUT\n", stderr);
        return 2;
    }
    g_out = argv[1];
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"SorvaniPasteTarget";
    if (!RegisterClassW(&windowClass))
        return 1;
    HWND window =
        CreateWindowExW(0, windowClass.lpszClassName, L"Paste target", WS_OVERLAPPEDWINDOW, 40, 40,
                        520, 220, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 1;
    writeText(); // an empty file: the window is up
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
