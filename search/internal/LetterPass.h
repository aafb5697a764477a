#pragma once

#include "search/Modes.h"

#include <cstddef>
#include <optional>

namespace vededa {

class LetterRules;
struct Pass;

// Lists one mode's matches that also keep the letter rules (has, lacks), in
// list order: with no rule, as listMatches does; with rules, the mode's
// matches as listMatches finds them, each then tested against the rules;
// with rules no entry can keep (nullopt: a character both had and lacked),
// nothing. Fill In, which writes its status after every entry of the query's
// length, tests every entry in turn against the length bounds, its rule and
// the letters instead, and with rules no entry keeps still writes its status.
std::size_t listMatchesKeeping(SearchMode mode, const Pass& pass, const std::optional<LetterRules>& letters);

} // namespace vededa
