#include "search/Query.h"

namespace vededa {

std::variant<Query, QueryProblem> Query::compile(SearchMode mode, std::string_view text, const SearchOptions& options)
{
    Query query(mode, text, options);
    if (mode == SearchMode::Pattern) {
        std::string error;
        query.pattern_ = Pattern::parse(text, error);
        if (!query.pattern_)
            return QueryProblem{QueryProblem::Kind::PatternUnreadable, std::move(error)};
    }
    auto letters = LetterRules::make(options.has, options.lacks);
    if (auto* both = std::get_if<LetterRules::HadAndLacked>(&letters))
        return QueryProblem{QueryProblem::Kind::HadAndLacked, std::move(both->character)};
    query.letters_ = std::get<LetterRules>(std::move(letters));
    return query;
}

} // namespace vededa
