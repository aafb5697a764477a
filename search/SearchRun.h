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
class SearchView;
class WordList;

// The status texts of one query: "No match found for: Q" when nothing was
// listed, otherwise "Total match found for: Q = N". Fill In writes the count
// after every word of the query's length, so the text is only rebuilt when the
// count has changed.
class StatusLine {
public:
    explicit StatusLine(std::string_view query) : query_(query) {}

    // Inline while the count stands: Fill In asks after every word of the
    // query's length, and the count mostly has not changed.
    std::string_view text(std::size_t listed)
    {
        if (built_ && listed == builtFor_)
            return text_;
        return rebuild(listed);
    }

private:
    std::string_view rebuild(std::size_t listed);

    std::string_view query_;
    std::string text_;
    bool built_ = false;
    std::size_t builtFor_ = 0;
};

std::string statusMessage(std::string_view query, std::size_t listed);

// One pass over the whole list with one mode's rule, reported through a view:
// clear the results and the status, pause briefly so the cleared view can be
// seen, handle waiting events, list every match in list order, then write the
// summary and handle events again. Modes whose status counts as it goes (Fill
// In) instead write the summary as it stands, and handle events, after every
// word of the query's length.
//
// The query is an argument, fixed for the whole pass: an edit made while the
// pass handles events cannot mix two queries' results. Options (blanks,
// length bounds) narrow what is listed; the status line counts what was.
class SearchRun {
public:
    static constexpr std::chrono::milliseconds kPauseBeforeScan{20};

    SearchRun(const WordList& list, SearchView& view) noexcept : list_(list), view_(view) {}

    // Returns how many strings the pass listed.
    std::size_t run(SearchMode mode, std::string_view query, const SearchOptions& options = {});

private:
    const WordList& list_;
    SearchView& view_;
};

// The same search as SearchRun::run over a list read in pieces (the command
// line's: it looks at each entry once, so it never holds the whole list). The
// view is given the same matches in the same order and the same status, but
// only once the whole list has been read: a list that fails to read part-way
// lists nothing, and nothing comes back (pieces.failure() says why). The view
// is cleared, given the matches and then the status the whole run would leave
// it with (once, in Fill In too), and nothing else: no pause, no events to
// handle. Returns how many strings were listed.
std::optional<std::size_t> searchPieces(ListPieces& pieces, SearchView& view, SearchMode mode, std::string_view query,
                                        const SearchOptions& options = {});

} // namespace vededa
