// vededa-find's standard streams on POSIX systems: bytes as they are.

#include "cli/ConsolePlatform.h"

namespace vededa::cli::console {

void setUpStandardStreams() {}

} // namespace vededa::cli::console
