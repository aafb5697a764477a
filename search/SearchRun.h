#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vededa {

class ListPieces;
class ResultSink;
class SearchView;
class WordList;

// One pass over the whole list with one mode's rule, reported through a view:
// clear the results and the status, pause briefly so the cleared view can be
// seen, handle waiting events, list every match in list order, then write the
// summary and handle events again. Modes whose status counts as it goes (Fill
// In) instead write the summary as it stands, and handle events, after every
// word of the query's length.
//
// The query is an argument, fixed for the whole pass: an edit made while the
// pass handles events cannot mix two queries' results. The view's event
// points may stop the pass (SearchView::processEvents): it then lists nothing
// more and writes no summary. Options (blanks,
// length bounds) narrow what is listed; the status line counts what was. In
// an order other than the list's (SearchOptions::order), the matches are held
// and given to the view once the pass is over, still before the summary.
class SearchRun {
public:
    static constexpr std::chrono::milliseconds kPauseBeforeScan{20};

    SearchRun(const WordList& list, SearchView& view) noexcept : list_(list), view_(view) {}

    // Returns how many strings the pass listed.
    std::size_t run(SearchMode mode, std::string_view query, const SearchOptions& options = {});
    // Whether the view stopped the last run before its end.
    bool stopped() const noexcept { return stopped_; }

private:
    const WordList& list_;
    SearchView& view_;
    bool stopped_ = false;
};

// What a search over a list read in pieces ends with: how many strings it
// listed, and the summary the command line prints ("No match found for: Q"
// or "Total match found for: Q = N", in every mode: the window's Fill In,
// which writes its status only after a word of the query's length, would
// leave none where the list holds no such word).
struct PiecesOutcome {
    std::size_t listed = 0;
    std::string summary;
};

// The same search as SearchRun::run over a list read in pieces (the command
// line's: it looks at each entry once, so it never holds the whole list). The
// sink is given the same matches in the same order, but only once the whole
// list has been read: a list that fails to read part-way lists nothing, and
// nothing comes back (pieces.failure() says why).
std::optional<PiecesOutcome> searchPieces(ListPieces& pieces, ResultSink& sink, SearchMode mode, std::string_view query,
                                          const SearchOptions& options = {});

// The same search, counting only: it holds no match, so any number of them
// takes no memory.
std::optional<PiecesOutcome> countPieces(ListPieces& pieces, SearchMode mode, std::string_view query,
                                         const SearchOptions& options = {});

} // namespace vededa
