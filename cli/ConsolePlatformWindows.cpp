// vededa-find's standard streams on Windows: lines ending with CR+LF, a
// console showing UTF-8.

#include "cli/ConsolePlatform.h"

#include <cstdio>
#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace vededa::cli::console {

namespace {
UINT consoleCodePageAtStart = 0;
void restoreConsoleCodePage()
{
    SetConsoleOutputCP(consoleCodePageAtStart);
}
} // namespace

void setUpStandardStreams()
{
    // Text mode, which the C runtime starts in: it writes each LF as CR+LF.
    _setmode(_fileno(stdout), _O_TEXT);
    _setmode(_fileno(stderr), _O_TEXT);
    const UINT codePage = GetConsoleOutputCP();
    if (codePage != 0 && codePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
        consoleCodePageAtStart = codePage;
        std::atexit(restoreConsoleCodePage);
    }
}

} // namespace vededa::cli::console
