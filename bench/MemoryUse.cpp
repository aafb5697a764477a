/*
 * Asks the operating system for the process's current and peak resident memory in bytes. The
 * preprocessor picks one pair of functions for Windows and another for other systems, and a failed
 * query comes back as 0.
 */
#include "bench/MemoryUse.h"

#ifdef _WIN32
#  define WIN32_LEAN_AND_MEAN
#  ifndef NOMINMAX
#    define NOMINMAX
#  endif
#  include <windows.h>

#  include <psapi.h>
#else
#  include <fstream>
#  include <sys/resource.h>
#  include <unistd.h>
#endif

namespace vededa::bench {

#ifdef _WIN32

std::size_t residentMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.WorkingSetSize;
}

std::size_t peakResidentMemoryBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.PeakWorkingSetSize;
}

#else

std::size_t residentMemoryBytes()
{
    // Second field: resident pages.
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    // statm counts pages, so the page size turns the figure into bytes: 2,500 pages of 4,096 bytes
    // give 10,240,000.
    return residentPages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

std::size_t peakResidentMemoryBytes()
{
    struct rusage usage {};
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024; // reported in KiB
}

#endif

} // namespace vededa::bench
