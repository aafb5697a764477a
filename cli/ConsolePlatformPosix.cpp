// vededa-find's command line and standard streams on POSIX systems: bytes as
// they are.

#include "cli/ConsolePlatform.h"

namespace vededa::platform {

std::vector<std::string> commandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::filesystem::path pathFromArgument(const std::string& argument)
{
    return std::filesystem::path(argument);
}

void setUpStandardStreams() {}

} // namespace vededa::platform
