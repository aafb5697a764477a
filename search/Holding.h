#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>

namespace vededa {

// How the command line's search (searchPieces) keeps its matches until the
// whole list has been read, so that a list that fails to read part-way lists
// nothing: up to `memoryBytes` of them in memory, and beyond that in a
// temporary file (platform::TemporaryFile) in `folder`, which has no name
// anyone can open and is gone when the program ends, however it ends. A
// search whose matches fit in memory never makes the file.
struct Holding {
    // Enough for every match of Debian's largest English list (6.9 MB) in
    // any order, small enough that a search of any size stays well inside
    // 64 MB.
    static constexpr std::size_t kMemoryBytes = std::size_t{32} << 20;

    std::size_t memoryBytes = kMemoryBytes;
    // Empty: the system's (platform::temporaryFolder()).
    std::filesystem::path folder = {};
};

// The matches could not be kept in the temporary file, or not read back from
// it (a full disk, a folder that takes no file): what() says where and why,
// as "Cannot keep the matches in a temporary file in "FOLDER". REASON."
class HoldingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vededa
