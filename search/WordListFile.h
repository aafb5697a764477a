#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vededa {

// The word list's file as both programs meet it: its name, where the default
// one lies, and what is said when it is missing or cannot be read. The window
// loads it whole (WordListLoader), the command line reads it in pieces
// (WordListSource); both report through these.

inline constexpr std::string_view kWordListFileName = "wordlist.txt";
// The window's message when the default list is missing: it then ends.
inline constexpr std::string_view kMissingWordListMessage = "File wordlist.txt does not exist. Exiting.";

// "wordlist.txt" in the folder of the running executable; the working
// directory plays no part. Where the system cannot tell that folder, throws
// std::runtime_error with a message for the user (see
// platform::executableDirectory): the program says so and ends.
std::filesystem::path defaultWordListPath();

// 'Cannot open file "PATH". REASON.', the path in UTF-8. Every load reports
// running out of memory (the list is larger than the memory the process may
// take) this way too, "Out of memory" the reason.
std::string cannotOpenMessage(const std::filesystem::path& path, std::string_view reason);

// 'Cannot read standard input. REASON.'
std::string cannotReadStandardInputMessage(std::string_view reason);

// 'Cannot keep the matches in a temporary file in "FOLDER". REASON.': the
// command line's search, which keeps its matches until the list has been
// read, could not write them to (or read them back from) its temporary file.
std::string cannotHoldMatchesMessage(const std::filesystem::path& folder, std::string_view reason);

// 'File "PATH" does not exist.', the path in UTF-8: the command line's, which
// names the path it looked at.
std::string missingFileMessage(const std::filesystem::path& path);

} // namespace vededa
