#pragma once

#include "search/WordList.h"
#include "search/internal/Pass.h"

#include <cstddef>

namespace vededa {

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

// Where a window watches, a pass goes over the list in slices of about this
// many bytes (whole entries: a slice ends at the first LF past them) and
// tells the run's control of each slice's work between two, so that it
// reaches an event point after each however few entries match. A slice
// takes a fraction of a millisecond; per slice, the scans make their few
// tables again, which is lost in the slice's work.
constexpr std::size_t kSliceBytes = std::size_t{1} << 18;

// Where a block that starts at entry `first` ends: at the first entry
// starting a slice further on, else at `last` (found by halving).
std::size_t blockEnd(const WordList& list, std::size_t first, std::size_t last);
// Tells the run's control of the work of the entries from `first` up to
// `last`; answers whether to go on.
bool toldBlock(const Pass& pass, std::size_t first, std::size_t last);

// The entries from index `first` up to `last` through `visit`, as
// WordList::forEachEntryIn visits them; where a window watches, in blocks of
// about kSliceBytes, each block's bytes told to the run's control, and none
// once it has been told to stop. One loop for both, so that the entries'
// loop is placed once.
template <class Visit>
void forEachEntryTelling(const Pass& pass, std::size_t first, std::size_t last, Visit& visit)
{
    const bool watched = pass.control.watched();
    while (first < last) {
        const std::size_t end = watched ? blockEnd(pass.list, first, last) : last;
        pass.list.forEachEntryIn(first, end, visit);
        if (watched && !toldBlock(pass, first, end))
            return;
        first = end;
    }
}

} // namespace vededa
