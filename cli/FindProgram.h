#pragma once

#include "cli/Arguments.h"
#include "cli/OutputStream.h"

#include <string>
#include <vector>

namespace vededa::cli {

constexpr int kExitListed = 0;
constexpr int kExitNothingListed = 1;
constexpr int kExitFailure = 2;

// Runs `request`; returns its exit status. Matches go to `out`, the summary
// and messages to `err`.
int search(const Request& request, OutputStream& out, OutputStream& err);

// vededa-find from its arguments (the program's name first) to its exit
// status: the search, or the answer (help, version, a usage error); then both
// streams closed, output that did not arrive turning any outcome into a
// failure.
int runFind(const std::vector<std::string>& arguments, OutputStream& out, OutputStream& err);

// The whole program on the process's own command line and standard streams:
// what main() does.
int findMain(int argc, char** argv);

} // namespace vededa::cli
