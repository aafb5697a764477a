#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vededa {

// The files both programs find beside them: the word list's file (its name,
// where the default one lies, and what is said when it is missing or cannot
// be read; the window loads it whole through WordListLoader, the command line
// reads it in pieces through WordListSource) and the level table beside it
// (WordLevels.h), which reports through the same messages and one of its own.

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
// names the path it looked at, and the level table's.
std::string missingFileMessage(const std::filesystem::path& path);

inline constexpr std::string_view kLevelTableFileName = "wordlevels.txt";

// "wordlevels.txt" beside the default word list: in the folder of the running
// executable (in the Debian package, the program's folder under /usr/lib,
// where the list is a link to /etc). Throws as defaultWordListPath does.
std::filesystem::path defaultLevelTablePath();

// 'Cannot read the levels in "PATH". Line LINE: WHAT.', the path in UTF-8: a
// table that breaks the format (LevelTableError), refused whole.
std::string malformedLevelTableMessage(const std::filesystem::path& path, std::size_t line, std::string_view what);

} // namespace vededa
