#pragma once

#include <cstddef>

namespace vededa {

class LetterRules;
struct LevelFilter;
struct Pass;

// Lists one mode's matches that also keep the letter rules (has, lacks), in
// list order: with no rule, as listMatches does; with rules, the mode's
// matches as listMatches finds them, each then tested against the rules.
// Fill In, which writes its status after every entry of the query's length,
// tests every entry in turn against the length bounds, its rule and the
// letters instead. A level filter, when given, is one more test of the
// entry, after the letters.
std::size_t listMatchesKeeping(const Pass& pass, const LetterRules& letters, const LevelFilter* levels = nullptr);

} // namespace vededa
