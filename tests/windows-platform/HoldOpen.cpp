// hold_open PATH RELEASE: opens PATH for writing (sharing reading and
// writing, as an editor or a logging program might), says "holding" on
// stdout, and keeps it open until a file RELEASE exists (at most a minute).
// scripts/test-windows.sh runs vededa-find.exe meanwhile.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    std::puts("holding");
    std::fflush(stdout);
    for (int waited = 0; waited < 600 && GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES; ++waited)
        Sleep(100);
    CloseHandle(file);
    return 0;
}
