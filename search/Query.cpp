#include "search/Query.h"

namespace vededa {

std::variant<Query, QueryProblem> Query::compile(SearchMode mode, std::string_view text, const SearchOptions& options)
{
    // Letters no entry can keep are said first, whatever the pattern: no
    // pattern can mend them.
    Query query(mode, text, options);
    auto letters = LetterRules::make(options.has, options.lacks);
    if (auto* both = std::get_if<LetterRules::HadAndLacked>(&letters))
        return QueryProblem{QueryProblem::Kind::HadAndLacked, std::move(both->character)};
    query.letters_ = std::get<LetterRules>(std::move(letters));
    if (mode == SearchMode::Pattern) {
        std::string error;
        query.pattern_ = Pattern::parse(text, error);
        if (!query.pattern_)
            return QueryProblem{QueryProblem::Kind::PatternUnreadable, std::move(error)};
    }
    return query;
}

} // namespace vededa
