#pragma once

#include <cstddef>

namespace vededa {

struct Pass;

// Lists every match of one mode's pass through its sink, in list order, and
// returns how many strings it listed: by the mode's shortcut where one applies
// to the query and the list as they stand, otherwise by the plain pass (the
// rule applied to every entry in turn, which every shortcut is checked
// against). The mode is the matcher's.
std::size_t listMatches(const Pass& pass);

// How many strings listMatches would list, where nothing else is wanted of
// them: the sink may not be called at all. A pass that looks at every match
// only to hand it on can count them faster (Contains over whole blocks of the
// text, Begins With and Ends With by their finds alone, the empty query by
// the line breaks).
std::size_t countMatches(const Pass& pass);

} // namespace vededa
