#include "search/Query.h"

namespace vededa {

namespace {

QueryProblem doesNotApply(QueryProblem::Option option)
{
    return QueryProblem{QueryProblem::Kind::OptionDoesNotApply, {}, option};
}

} // namespace

std::variant<Query, QueryProblem> Query::compile(SearchMode mode, std::string_view text, const SearchOptions& options)
{
    // Letters no entry can keep are said first, whatever the pattern: no
    // pattern can mend them.
    Query query(mode, text, options);
    if (mode == SearchMode::Phrases)
        return compilePhrases(std::move(query));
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

std::variant<Query, QueryProblem> Query::compilePhrases(Query query)
{
    // The options that test one entry, or its place, say nothing of a set
    // of them: refused rather than ignored, so that no one reads them as
    // applied.
    const SearchOptions& options = query.options_;
    if (options.blank)
        return doesNotApply(QueryProblem::Option::Blank);
    if (!options.has.empty())
        return doesNotApply(QueryProblem::Option::Has);
    if (!options.lacks.empty())
        return doesNotApply(QueryProblem::Option::Lacks);
    if (options.order == ListOrder::LongestFirst)
        return doesNotApply(QueryProblem::Option::LongestFirst);
    PhraseQueryReading reading = readPhraseQuery(query.text_);
    if (!reading.query)
        return QueryProblem{QueryProblem::Kind::PhraseUnreadable, std::move(reading.error)};
    PhraseLimits& limits = query.phraseLimits_;
    limits.words = options.words;
    limits.lengths = options.lengths;
    limits.with = options.with;
    limits.level = options.level;
    // Commonest first is the phrase search's own order, with or without the
    // option.
    limits.order = options.order == ListOrder::AToZ ? PhraseOrder::AToZ : PhraseOrder::Commonest;
    std::string problem = phraseLimitsProblem(*reading.query, limits);
    if (!problem.empty())
        return QueryProblem{QueryProblem::Kind::PhraseLimits, std::move(problem)};
    query.phrase_ = std::move(reading.query);
    return query;
}

} // namespace vededa
