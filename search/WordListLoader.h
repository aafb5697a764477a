#pragma once

#include "search/WordList.h"

#include <filesystem>
#include <string>

namespace vededa {

inline constexpr std::string_view kWordListFileName = "wordlist.txt";
inline constexpr std::string_view kMissingWordListMessage = "File wordlist.txt does not exist. Exiting.";

// "wordlist.txt" in the folder of the running executable; the working
// directory plays no part. Where the system cannot tell that folder, throws
// std::runtime_error with a message for the user (see
// platform::executableDirectory): the program says so and ends.
std::filesystem::path defaultWordListPath();

struct LoadResult {
    enum class Status { Loaded, Missing, Unreadable };
    Status status = Status::Loaded;
    WordList list;
    // For Missing, kMissingWordListMessage; for Unreadable,
    // 'Cannot open file "PATH". REASON.'
    std::string message;
};

// Loads `path` when a file is there. A missing file (or a folder, or a dangling
// link) is reported as Missing without touching it.
LoadResult loadWordListIfPresent(const std::filesystem::path& path);

// Reads `path` whatever is there; failures, a missing file included, come back
// as Unreadable with the system's reason.
LoadResult loadWordList(const std::filesystem::path& path);

// 'Cannot open file "PATH". REASON.', the path in UTF-8. Every load reports
// running out of memory (the list is larger than the memory the process may
// take) this way too, "Out of memory" the reason.
std::string cannotOpenMessage(const std::filesystem::path& path, std::string_view reason);

} // namespace vededa
