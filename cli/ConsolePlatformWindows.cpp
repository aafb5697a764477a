// vededa-find's command line and standard streams on Windows: arguments from
// the UTF-16 command line, lines ending with CR+LF, a console showing UTF-8.

#include "cli/ConsolePlatform.h"

#include "search/PlatformWindowsText.h"

#include <cstdio>
#include <cstdlib>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#  define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace vededa::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

std::filesystem::path pathFromArgument(const std::string& argument)
{
    return std::filesystem::path(fromUtf8(argument));
}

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

} // namespace vededa::platform
