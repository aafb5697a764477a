#pragma once

// vededa-find's own call to the operating system: setting up its standard
// streams (its command line is read as the window's is, search/Platform.h).
// One file per system, ConsolePlatformPosix.cpp or ConsolePlatformWindows.cpp,
// which the build picks.

namespace vededa::cli::console {

// Sets up standard output and error for vededa-find. Elsewhere than Windows
// there is nothing to do. On Windows lines end with CR+LF, whether they go to
// a console, a file or a pipe, as those of the system's own console programs
// do; bytes of list entries are otherwise written exactly as they are (no
// entry holds a CR or LF). And a console shows the output as UTF-8, so that a
// message naming a path outside the ANSI code page shows it as it is; the
// console's code page is set back when the program ends.
void setUpStandardStreams();

} // namespace vededa::cli::console
