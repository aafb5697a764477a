#pragma once

#include "search/Modes.h"
#include "search/Query.h"
#include "search/SearchOptions.h"

#include <optional>
#include <string>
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

// `argv` as the program was given it, the program's name first.
Parsed parseArguments(const std::vector<std::string>& argv);

// What --help prints: the usage, every mode from the table with its summary,
// the options and the exit status.
std::string helpText();

} // namespace vededa::cli
