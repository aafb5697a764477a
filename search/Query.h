#pragma once

#include "search/LetterRules.h"
#include "search/Modes.h"
#include "search/Pattern.h"
#include "search/PhraseQuery.h"
#include "search/PhraseSearch.h"
#include "search/SearchOptions.h"
#include "search/WordLevels.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vededa {

// Why what the user asked for cannot be searched: a pattern that cannot be
// read (`detail` says what and where: "'[' at 3 is never closed"), a
// character both had and lacked (`detail` is that character), which no entry
// can keep, a phrase query or its limits that cannot be searched for
// (`detail` says why: "the enumeration (2,2) adds up to 4 letters, not 3"),
// or an option the mode cannot apply (`option` says which). Each front end
// says it in its own words.
struct QueryProblem {
    enum class Kind { PatternUnreadable, HadAndLacked, PhraseUnreadable, PhraseLimits, OptionDoesNotApply };
    // The options a phrase, made of several entries, has no meaning for: a
    // blank, the letter rules (which test one entry), longest first.
    enum class Option { None, Blank, Has, Lacks, LongestFirst };
    Kind kind;
    std::string detail;
    Option option = Option::None;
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
    // The order the run holds the matches to put them in. Phrases come from
    // their search already in theirs (phraseLimits().order), so the run
    // hands them on as found.
    ListOrder order() const noexcept { return mode_ == SearchMode::Phrases ? ListOrder::AsListed : options_.order; }
    // The Pattern mode's pattern; null in the other modes.
    const Pattern* pattern() const noexcept { return pattern_ ? &*pattern_ : nullptr; }
    const LetterRules& letters() const noexcept { return letters_; }
    // The Phrases mode's query read, and the limits its options make (the
    // word count, each word's length, the `with` word, the order); null and
    // the defaults in the other modes.
    const PhraseQuery* phrase() const noexcept { return phrase_ ? &*phrase_ : nullptr; }
    const PhraseLimits& phraseLimits() const noexcept { return phraseLimits_; }

    // Where the levels the options ask for are looked up. The front end
    // finds the table (and refuses a search that needs it and has none);
    // without one, no entry has a level.
    const LevelSource& levels() const noexcept { return levels_; }
    void useLevels(LevelSource levels) { levels_ = std::move(levels); }

private:
    // The Phrases mode's part of compile.
    static std::variant<Query, QueryProblem> compilePhrases(Query query);

    Query(SearchMode mode, std::string_view text, const SearchOptions& options)
        : mode_(mode), text_(text), options_(options)
    {
    }

    SearchMode mode_;
    std::string text_;
    SearchOptions options_;
    std::optional<Pattern> pattern_;
    LetterRules letters_;
    std::optional<PhraseQuery> phrase_;
    PhraseLimits phraseLimits_;
    LevelSource levels_;
};

} // namespace vededa
