#pragma once

// A hostile thing put where a word list should be, and the outcome it must
// give: shared by the cases every system has (HostileListTest.cpp) and those
// of POSIX systems (HostileListPosixTest.cpp).

#include "search/WordListLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vededa {

struct HostileCase {
    const char* name;
    std::function<void(const std::filesystem::path& file)> make; // puts the hostile thing at `file`
    LoadResult::Status status;
    std::vector<std::string> entries = {}; // when Loaded
    std::string reason = {}; // when Unreadable: the system's reason
};

inline void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// Loaded the way the program loads its list at start-up.
class HostileListLoad : public testing::TestWithParam<HostileCase> {};

// The real vededa-find with the hostile thing as its default list.
class HostileListFind : public testing::TestWithParam<HostileCase> {};

} // namespace vededa
