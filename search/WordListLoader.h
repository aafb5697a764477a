#pragma once

#include "search/WordList.h"
#include "search/WordListFile.h"

#include <filesystem>
#include <string>

namespace vededa {

struct LoadResult {
    enum class Status { Loaded, Missing, Unreadable };
    Status status = Status::Loaded;
    WordList list;
    // For Missing, kMissingWordListMessage; for Unreadable,
    // cannotOpenMessage's 'Cannot open file "PATH". REASON.'
    std::string message;
};

// Loads `path` when a file is there. A missing file (or a folder, or a dangling
// link) is reported as Missing without touching it.
LoadResult loadWordListIfPresent(const std::filesystem::path& path);

// Reads `path` whatever is there; failures, a missing file included, come back
// as Unreadable with the system's reason.
LoadResult loadWordList(const std::filesystem::path& path);

} // namespace vededa
