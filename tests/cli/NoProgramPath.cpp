// Linked into a copy of vededa-find with --wrap=readlink: the system cannot
// tell the program's path (see ProgramFolderTest.cpp).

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
