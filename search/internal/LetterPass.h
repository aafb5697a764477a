#pragma once

#include "search/Modes.h"

#include <cstddef>
#include <optional>

namespace vededa {

class LetterRules;
struct Pass;

// Lists one mode's matches that also keep the letter rules (has, lacks):
// with no rule, as listMatches does; with rules, by a plain pass that tests
// every entry against the length bounds, the rules and the mode's rule, in
// list order, Fill In writing its status after every entry of the query's
// length; with rules no entry can keep (nullopt: a character both had and
// lacked), the same pass listing nothing.
std::size_t listMatchesKeeping(SearchMode mode, const Pass& pass, const std::optional<LetterRules>& letters);

} // namespace vededa
