// A copy of vededa-find linked with --wrap=readlink: the system cannot tell
// the program's path (see ProgramFolderTest.cpp).

#include "cli/FindProgram.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

extern "C" ssize_t __real_readlink(const char* path, char* buffer, size_t size);

extern "C" ssize_t __wrap_readlink(const char* path, char* buffer, size_t size)
{
    if (std::strcmp(path, "/proc/self/exe") == 0) {
        errno = EACCES;
        return -1;
    }
    return __real_readlink(path, buffer, size);
}

int main(int argc, char** argv)
{
    return vededa::cli::findMain(argc, argv);
}
