#pragma once

#include "search/SearchMode.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

class SearchView;
class WordList;

// "No match found for: Q" when nothing was listed, otherwise
// "Total match found for: Q = N".
std::string statusMessage(std::string_view query, std::size_t listed);

// One pass over the whole list with one mode's rule, reported through a view:
// clear the results and the status, pause briefly so the cleared view can be
// seen, handle waiting events, list every match in list order, then write the
// summary and handle events again. Fill In instead writes the summary (as it
// stands) and handles events after every word of the query's length, so its
// count visibly climbs.
//
// The query is read from the view once, at the start, and used for the whole
// pass, so an edit made while the pass runs cannot mix two queries' results.
class SearchRun {
public:
    static constexpr std::chrono::milliseconds kPauseBeforeScan{20};

    SearchRun(const WordList& list, SearchView& view) noexcept : list_(list), view_(view) {}

    // Returns how many strings the pass listed.
    std::size_t run(SearchMode mode);

    std::size_t unscramblew() { return run(SearchMode::Unscramble); }
    std::size_t beginsw() { return run(SearchMode::BeginsWith); }
    std::size_t containsw() { return run(SearchMode::Contains); }
    std::size_t fillinw() { return run(SearchMode::FillIn); }
    std::size_t endsw() { return run(SearchMode::EndsWith); }

private:
    const WordList& list_;
    SearchView& view_;
};

} // namespace vededa
