#pragma once

#include "search/LetterRules.h"
#include "search/Modes.h"
#include "search/Pattern.h"
#include "search/SearchOptions.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vededa {

// Why what the user asked for cannot be searched: a pattern that cannot be
// read (`detail` says what and where: "'[' at 3 is never closed"), or a
// character both had and lacked (`detail` is that character), which no entry
// can keep. Each front end says it in its own words.
struct QueryProblem {
    enum class Kind { PatternUnreadable, HadAndLacked };
    Kind kind;
    std::string detail;
};

// One search as the user asked for it, checked and prepared once: its mode,
// its text as the front end trimmed it, its options, and what those are read
// into (the pattern, the letter rules). Every problem a search can have is
// found by compile, so a run never meets one; the run and its passes all
// take this one value.
class Query {
public:
    static std::variant<Query, QueryProblem> compile(SearchMode mode, std::string_view text,
                                                     const SearchOptions& options = {});

    SearchMode mode() const noexcept { return mode_; }
    const ModeInfo& info() const noexcept { return modeInfo(mode_); }
    const std::string& text() const noexcept { return text_; }
    const SearchOptions& options() const noexcept { return options_; }
    const LengthBounds& lengths() const noexcept { return options_.lengths; }
    ListOrder order() const noexcept { return options_.order; }
    // The Pattern mode's pattern; null in the other modes.
    const Pattern* pattern() const noexcept { return pattern_ ? &*pattern_ : nullptr; }
    const LetterRules& letters() const noexcept { return letters_; }

private:
    Query(SearchMode mode, std::string_view text, const SearchOptions& options)
        : mode_(mode), text_(text), options_(options)
    {
    }

    SearchMode mode_;
    std::string text_;
    SearchOptions options_;
    std::optional<Pattern> pattern_;
    LetterRules letters_;
};

} // namespace vededa
