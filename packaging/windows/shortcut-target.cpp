// shortcut-target.exe SHORTCUT.lnk: prints, in UTF-8, the file the shortcut
// opens and the folder it starts it in, one a line. scripts/test-windows.sh
// reads the installer's Start-menu shortcut with it.
//
// The target is the shortcut's item list as the shell turns it into a path,
// the whole name whatever its characters. Wine keeps the path in a
// shortcut's link information only in the ANSI code page, so
// IShellLinkW::GetPath gives '?' for a folder named outside it (and Wine's
// own `start` of such a shortcut finds no file).
#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>

namespace {

bool printUtf8(const wchar_t* text)
{
    char utf8[4 * MAX_PATH];
    if (WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr) == 0) {
        return false;
    }
    return std::printf("%s\n", utf8) >= 0;
}

int readShortcut(const wchar_t* shortcut)
{
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        std::fprintf(stderr, "no shell link object\n");
        return 2;
    }
    IPersistFile* file = nullptr;
    int status = 1;
    wchar_t path[MAX_PATH];
    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        || FAILED(file->Load(shortcut, STGM_READ))) {
        std::fprintf(stderr, "cannot read the shortcut\n");
    } else if (FAILED(link->GetIDList(&items)) || items == nullptr || !SHGetPathFromIDListW(items, path)) {
        std::fprintf(stderr, "the shortcut names no file\n");
    } else if (printUtf8(path) && SUCCEEDED(link->GetWorkingDirectory(path, MAX_PATH)) && printUtf8(path)) {
        status = 0;
    }
    CoTaskMemFree(items);
    if (file != nullptr) {
        file->Release();
    }
    link->Release();
    return status;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: shortcut-target SHORTCUT.lnk\n");
        return 2;
    }
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        return 2;
    }
    const int status = readShortcut(argv[1]);
    CoUninitialize();
    return status;
}
