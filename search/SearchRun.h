#pragma once

#include "search/Holding.h"
#include "search/Query.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace vededa {

class ListPieces;
class MatchSink;
class Pacer;
class ResultSink;
class SearchView;
class WordList;

// One pass over the whole list with one query, reported to a screen: clear
// the results and the status, pause briefly so the cleared screen can be
// seen, handle waiting events, hand every match to the sink in list order,
// then write the summary and handle events again. Modes whose status counts
// as it goes (Fill In) instead write the summary as it stands, and handle
// events, after every word of the query's length.
//
// The query is compiled before the run (Query::compile) and fixed for the
// whole pass: an edit made while the pass handles events cannot mix two
// queries' results. The sink's answers and the pacer's event points may stop
// the pass: it then lists nothing more and writes no summary. The query's
// options (blanks, length bounds, letter rules) narrow what is listed; the
// status line counts what was. In an order other than the list's, the
// matches are held and handed on once the pass is over, still before the
// summary.
class SearchRun {
public:
    static constexpr std::chrono::milliseconds kPauseBeforeScan{20};

    SearchRun(const WordList& list, MatchSink& sink, Pacer& pacer) noexcept : list_(list), sink_(sink), pacer_(pacer) {}
    // A view that is both (the window's, a test's recorder).
    SearchRun(const WordList& list, SearchView& view) noexcept;

    // Returns how many strings the pass listed.
    std::size_t run(const Query& query);
    // Whether the last run was stopped before its end.
    bool stopped() const noexcept { return stopped_; }

private:
    const WordList& list_;
    MatchSink& sink_;
    Pacer& pacer_;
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
// nothing comes back (pieces.failure() says why). The matches are held as
// `holding` says: beyond its memory, in a temporary file; when that cannot be
// written, or read back, throws HoldingError.
std::optional<PiecesOutcome> searchPieces(ListPieces& pieces, ResultSink& sink, const Query& query,
                                          const Holding& holding = {});

// The same search, counting only: it holds no match, so any number of them
// takes no memory, and where nothing but the count is wanted of a match (no
// letter rules) the passes that can count without handing matches on do.
std::optional<PiecesOutcome> countPieces(ListPieces& pieces, const Query& query);

} // namespace vededa
