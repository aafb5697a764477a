#pragma once

// vededa-find's own calls to the operating system: its command line and its
// standard streams. One file per system, ConsolePlatformPosix.cpp or
// ConsolePlatformWindows.cpp, which the build picks.

#include <filesystem>
#include <string>
#include <vector>

namespace vededa::platform {

// The command line of vededa-find. On Windows the arguments are taken from
// the system's UTF-16 command line and given as UTF-8 (argv holds them in the
// ANSI code page, which loses every character outside it); elsewhere they are
// argv's bytes as they are.
std::vector<std::string> commandLineArguments(int argc, char** argv);
// A path given on the command line: UTF-8 on Windows, bytes elsewhere.
std::filesystem::path pathFromArgument(const std::string& argument);

// Sets up standard output and error for vededa-find. Elsewhere than Windows
// there is nothing to do. On Windows lines end with CR+LF, whether they go to
// a console, a file or a pipe, as those of the system's own console programs
// do; bytes of list entries are otherwise written exactly as they are (no
// entry holds a CR or LF). And a console shows the output as UTF-8, so that a
// message naming a path outside the ANSI code page shows it as it is; the
// console's code page is set back when the program ends.
void setUpStandardStreams();

} // namespace vededa::platform
