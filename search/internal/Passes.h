#pragma once

#include "search/Modes.h"

#include <cstddef>

namespace vededa {

class Matcher;
struct LengthBounds;
class SearchView;
class StatusLine;
class WordList;

// What one pass works with: the list, the mode's rule with its query, the
// lengths an entry must have to be listed, where the matches go, and the
// status texts for that query. Every way of listing (plain or fast) applies
// the length bounds itself.
struct Pass {
    const WordList& list;
    const Matcher& matcher;
    const LengthBounds& lengths;
    SearchView& view;
    StatusLine& status;
};

// Lists every match of one mode's pass through its view, in list order, and
// returns how many strings it listed: by the mode's shortcut where one applies
// to the query and the list as they stand, otherwise by the plain pass.
// `mode` must be the matcher's mode.
std::size_t listMatches(SearchMode mode, const Pass& pass);

// The plain pass alone: the rule applied to every entry in turn. This is the
// definition; every shortcut is checked against it.
std::size_t listMatchesPlainly(SearchMode mode, const Pass& pass);

} // namespace vededa
