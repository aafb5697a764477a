#pragma once

#include "search/Platform.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vededa {

// The word list opened to be read a piece at a time (see ListPieces): what
// vededa-find searches, as loadWordListIfPresent gives the window its list.
struct SourceResult {
    enum class Status { Opened, Missing, Unreadable };
    Status status = Status::Opened;
    // Set when Opened. A read that fails later says why through its error().
    std::optional<platform::ByteSource> source;
    // What messages call the list: its path, or "-" for standard input.
    std::filesystem::path shownPath;
    bool standardInput = false;
    // For Missing, missingFileMessage's 'File "PATH" does not exist.'; for
    // Unreadable, what failureMessage says; empty when Opened.
    std::string message;

    // 'Cannot open file "PATH". REASON.', or for standard input 'Cannot read
    // standard input. REASON.'
    std::string failureMessage(std::string_view reason) const;
};

// Opens the list named on the command line: the file at `path`, standard
// input when `path` is "-", and without a path the default list beside the
// program (defaultWordListPath(), which throws std::runtime_error with a
// message for the user where the program's folder cannot be found), looked
// for as openWordListSourceIfPresent does. A file named by the user is opened
// without looking first: when it is not there, the system's reason says so.
SourceResult openWordListSource(const std::optional<std::filesystem::path>& path);

// Opens `path` when a file is there. A missing file (or a folder, or a
// dangling link) is reported as Missing without touching it.
SourceResult openWordListSourceIfPresent(const std::filesystem::path& path);

} // namespace vededa
