// vededa-find's standard streams on POSIX systems: bytes as they are.

#include "cli/ConsolePlatform.h"

namespace vededa::platform {

void setUpStandardStreams() {}

} // namespace vededa::platform
