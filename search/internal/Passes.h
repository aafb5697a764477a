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

// The entries from index `first` up to `last` through `visit`, as
// WordList::forEachEntryIn visits them; where a window watches, in blocks of
// about kSliceBytes, each block's bytes told to the run's control, and none
// once it has been told to stop. (A block ends at the first entry that
// starts a slice further on, found by halving.)
template <class Visit>
void forEachEntryTelling(const Pass& pass, std::size_t first, std::size_t last, Visit& visit)
{
    const WordList& list = pass.list;
    RunControl& control = pass.control;
    if (!control.watched()) {
        list.forEachEntryIn(first, last, visit);
        return;
    }
    while (first < last && !control.stopped()) {
        const char* const begin = list.at(first).data();
        std::size_t low = first + 1;
        std::size_t high = last;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (static_cast<std::size_t>(list.at(middle).data() - begin) < kSliceBytes)
                low = middle + 1;
            else
                high = middle;
        }
        list.forEachEntryIn(first, low, visit);
        const std::string_view lastVisited = list.at(low - 1);
        control.worked(static_cast<std::size_t>(lastVisited.data() + lastVisited.size() - begin) + 1);
        first = low;
    }
}

} // namespace vededa
