// sorvani.exe's resources, compiled from host/win/sorvani.rc with windres and read back
// through the same Win32 calls Explorer and the loader use: the version block (language
// 0x0409, code page 1252) and its strings, icon group 101 with seven 32-bit sizes, and the
// manifest, which Windows must be able to turn into an activation context.
#include "wincheck.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

namespace {

// Derives the probe's path from this program's own path, so the probe must sit in the same folder
// as the test.
std::wstring probePath()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the folder becomes
    // empty and the bare file name is returned.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"host_resources_probe.exe";
}

// Reads the version block from the file path, as Explorer does, rather than from a loaded module.
void checkVersionBlock(const std::wstring& file)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    CHECK(size > 0);
    if (size == 0)
        return;
    std::vector<BYTE> block(size);
    CHECK(GetFileVersionInfoW(file.c_str(), 0, size, block.data()));

    WORD* translation = nullptr;
    UINT length = 0;
    CHECK(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                         reinterpret_cast<void**>(&translation), &length));
    // The translation entry is two WORDs, language then code page, so at least 4 bytes must come
    // back.
    CHECK(length >= 4 && translation && translation[0] == 0x0409 && translation[1] == 1252);

    struct Expected {
        const wchar_t* name;
        const wchar_t* value;
    };
    const Expected strings[] = {
        {L"CompanyName", L"Velmora"},          {L"FileDescription", L"Sorvani"},
        {L"InternalName", L"Sorvani"},         {L"ProductName", L"Sorvani"},
        {L"OriginalFilename", L"sorvani.exe"}, {L"FileVersion", L"1.0.2+3"},
        {L"ProductVersion", L"1.0.2+3"},
    };
    for (const Expected& expected : strings) {
        // 040904e4 is the language 0409 followed by the code page in hex: 1252 is 0x04E4.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + expected.name;
        wchar_t* value = nullptr;
        UINT units = 0;
        const bool found =
            VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &units);
        const bool same = found && value && std::wcscmp(value, expected.value) == 0;
        if (!same)
            std::printf("version string %ls: %ls\n", expected.name,
                        found && value ? value : L"(none)");
        CHECK(same);
    }

    VS_FIXEDFILEINFO* fixed = nullptr;
    CHECK(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    CHECK(fixed && fixed->dwSignature == 0xFEEF04BD);
    // The packed version for 1.0.2+3: MS holds major 1 and minor 0 (0x0001, 0x0000), and LS holds
    // 2 and 3 (0x0002, 0x0003).
    CHECK(fixed && fixed->dwFileVersionMS == 0x00010000 && fixed->dwFileVersionLS == 0x00020003);
    CHECK(fixed && fixed->dwFileType == VFT_APP);
}

#pragma pack(push, 2)
// The on-disk icon group entry, 14 bytes; packing to 2 keeps the DWORD at offset 8 and the id at
// offset 12, where natural alignment would move them.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
// The 6-byte header of an icon group resource; the entries follow it directly, with type 1 meaning
// icons.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

BOOL CALLBACK firstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR found)
{
    *reinterpret_cast<LPWSTR*>(found) = name;
    // Returning FALSE stops the enumeration after the first name, so only the first group found is
    // kept.
    return FALSE;
}

void checkIcons(HMODULE module)
{
    // Explorer shows the first icon group: it must be 101.
    LPWSTR first = nullptr;
    // The enumeration's own return value is ignored, because stopping early makes it report
    // failure.
    EnumResourceNamesW(module, RT_GROUP_ICON, firstName, reinterpret_cast<LONG_PTR>(&first));
    CHECK(first == MAKEINTRESOURCEW(101));

    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    CHECK(group != nullptr);
    if (!group)
        return;
    const auto* header =
        static_cast<const GroupIconHeader*>(LockResource(LoadResource(module, group)));
    CHECK(header && header->type == 1 && header->count == 7);
    if (!header)
        return;
    // The entries start right after the 6-byte header, which is why the structs are packed.
    const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
    std::set<int> sizes;
    for (WORD i = 0; i < header->count; ++i) {
        const GroupIconEntry& entry = entries[i];
        // A width or height byte of 0 stands for 256, since 256 does not fit in a byte.
        const int width = entry.width ? entry.width : 256;
        const int height = entry.height ? entry.height : 256;
        CHECK(width == height);
        CHECK(entry.bitCount == 32);
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        CHECK(image && SizeofResource(module, image) == entry.bytes);
        sizes.insert(width);
    }
    CHECK((sizes == std::set<int>{16, 24, 32, 48, 64, 128, 256}));

    // Each size loads as an icon of exactly that size.
    for (int size : sizes) {
        // LoadImageW picks the entry nearest the requested size, so a missing size would show up
        // as a bitmap of another width.
        HICON icon = static_cast<HICON>(
            LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0));
        CHECK(icon != nullptr);
        if (!icon)
            continue;
        ICONINFO info{};
        BITMAP bitmap{};
        CHECK(GetIconInfo(icon, &info));
        // GetIconInfo hands back new colour and mask bitmaps, which the caller must delete
        // afterwards.
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        if (bitmap.bmWidth != size)
            std::printf("icon of %d px loads as %ld px\n", size, bitmap.bmWidth);
        CHECK(bitmap.bmWidth == size && bitmap.bmHeight == size);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

void checkManifest(HMODULE module, const std::wstring& file)
{
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST);
    CHECK(resource != nullptr);
    if (!resource)
        return;
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    // The manifest resource is not null-terminated, so its length comes from SizeofResource.
    const std::string manifest(data, SizeofResource(module, resource));
    const char* expected[] = {
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>",
        ">PerMonitorV2</dpiAwareness>",
        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",
    };
    for (const char* text : expected) {
        if (manifest.find(text) == std::string::npos)
            std::printf("manifest lacks %s\n", text);
        CHECK(manifest.find(text) != std::string::npos);
    }

    // The loader accepts it: an activation context is made from the resource.
    ACTCTXW context{};
    context.cbSize = sizeof(context);
    // With this flag, the loader reads the manifest from resource 1 of lpSource instead of from a
    // manifest file.
    context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    context.lpSource = file.c_str();
    context.lpResourceName = MAKEINTRESOURCEW(1);
    // CreateActCtxW signals failure with INVALID_HANDLE_VALUE, not with null.
    HANDLE handle = CreateActCtxW(&context);
    CHECK(handle != INVALID_HANDLE_VALUE);
    if (handle != INVALID_HANDLE_VALUE)
        ReleaseActCtx(handle);
}

} // namespace

int wmain()
{
    const std::wstring file = probePath();
    checkVersionBlock(file);
    // Mapped only as data and image resources, so the probe's resources can be read without
    // running or resolving any of its code.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    CHECK(module != nullptr);
    if (module) {
        checkIcons(module);
        checkManifest(module, file);
        FreeLibrary(module);
    }
    return wincheck::finish();
}
