#pragma once

#include "search/Modes.h"
#include "search/Query.h"
#include "search/SearchOptions.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::cli {

// One search, as the command line asks for it.
struct Request {
    SearchOptions options;
    bool countOnly = false;
    const ModeInfo* mode = nullptr;
    // As the search takes it: trimmed of blanks and control characters at
    // its ends, but never of the blank character.
    std::string query;
    // The list's argument as given: a path, or "-"; none for the default list.
    std::optional<std::string> list;
    // All of the above that the search takes, checked and prepared: made
    // once every operand has been read.
    std::optional<Query> compiled;
};

// What the command line asks for: a search, or an answer (help, version, a
// usage error) with its exit status.
struct Parsed {
    std::optional<Request> request;
    std::string answer;
    bool answerIsError = false;
};

// What the command line answers instead of searching (help, the version, a
// usage error); none while the arguments read so far ask for a search.
using Answer = std::optional<Parsed>;

// One option, described once: the parser takes it by this entry, and --help
// describes it from it (a test holds the manual page to the same options).
struct OptionInfo {
    // "-c", or empty when it has no short name.
    std::string_view shortName;
    // "--count".
    std::string_view longName;
    // What the help calls its value ("N"); empty for an option that takes
    // none.
    std::string_view valueName;
    // What the help says it does ("{modes taking a blank}" in it stands for
    // the names of those modes, from the table of modes).
    std::string_view help;
    // Takes the option into the request (its value, or empty for one that
    // takes none), or answers instead of searching.
    Answer (*take)(std::string_view value, Request& request);
};

// Every option, in the order the help lists them.
std::span<const OptionInfo> optionTable() noexcept;

// The option as the help heads its line: "--min N", "-c, --count".
std::string optionHeading(const OptionInfo& option);

// `argv` as the program was given it, the program's name first.
Parsed parseArguments(const std::vector<std::string>& argv);

// What --help prints: the usage, every mode from the table with its summary,
// the options and the exit status.
std::string helpText();

} // namespace vededa::cli
