#pragma once

// What the command-line suites share: the program under test, and a list
// written afresh for each test.

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vededa::testing_support {

inline const std::filesystem::path kFind = VEDEDA_FIND_PATH;

class FindCli : public testing::Test {
protected:
    TempDir dir;
    std::filesystem::path list
        = dir.write("list.txt", "act\r\nCat\r\n\r\ncats\r\ntac\r\ncoat\r\nCOT\r\n\xC3\x89t\xC3\xA9\r\n");
};

} // namespace vededa::testing_support
