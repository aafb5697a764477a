#include "window/SearchRequest.h"

#include "search/ListLevels.h"
#include "search/Query.h"
#include "search/StatusLine.h"
#include "window/LevelLoad.h"
#include "window/ListText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <utility>
#include <variant>

namespace vededa::window {

namespace {

// What a search that can list nothing says: the status of one that found
// nothing.
MorePanel::Problem nothingCanMatch(const QString& query)
{
    return {QString::fromUtf8(kNoMatchFor.data(), static_cast<qsizetype>(kNoMatchFor.size())) + query, nullptr, false};
}

// Why one phrase, made of several words, cannot take an option that tests
// one word, and the control it is mended in.
MorePanel::Problem notForPhrases(QueryProblem::Option option, const MorePanel& more)
{
    switch (option) {
    case QueryProblem::Option::Blank:
        return {QStringLiteral("Blank cannot apply to phrases: a phrase has no blank tiles."), more.blank, false};
    case QueryProblem::Option::Has:
        return {QStringLiteral("Has cannot apply to phrases: it tests one word, and a phrase is several."), more.has,
                false};
    case QueryProblem::Option::Lacks:
        return {QStringLiteral("Lacks cannot apply to phrases: it tests one word, and a phrase is several."),
                more.lacks, false};
    case QueryProblem::Option::LongestFirst:
    case QueryProblem::Option::None: break;
    }
    return {QStringLiteral("Longest first cannot apply to phrases: they use the same letters, so they are all as "
                           "long. They come commonest first, or A to Z."),
            more.order, false};
}

// What the status line says of a query that cannot be searched.
MorePanel::Problem said(const QueryProblem& problem, ListEncoding encoding, const MorePanel& more)
{
    const QString detail = textOf(problem.detail, encoding);
    switch (problem.kind) {
    case QueryProblem::Kind::HadAndLacked:
        // The letters are mended in Lacks.
        return {QStringLiteral("'%1' is in both Has and Lacks: no word can hold it and lack it.").arg(detail),
                more.lacks, false};
    case QueryProblem::Kind::PatternUnreadable: return {QStringLiteral("Pattern: ") + detail, nullptr, false};
    case QueryProblem::Kind::PhraseUnreadable:
    case QueryProblem::Kind::PhraseLimits: return {QStringLiteral("Phrases: ") + detail, nullptr, false};
    case QueryProblem::Kind::OptionDoesNotApply: break;
    }
    return notForPhrases(problem.option, more);
}

} // namespace

SearchRequest searchRequest(SearchMode mode, const QString& typed, const ListChoice& lists, const MorePanel& more,
                            std::shared_ptr<const LevelIndex> levels, std::shared_ptr<const ListLevels> listLevels)
{
    SearchRequest request;
    request.mode = mode;
    request.list = lists.inUse(more.isOpen());
    const ListEncoding encoding = request.list.encoding;
    std::optional<std::string> query = queryOf(typed, encoding);
    if (!query) {
        // A character the list's encoding cannot hold is in no entry.
        request.text = trimmedLikeFind(typed);
        request.problem = nothingCanMatch(request.text);
        return request;
    }
    request.query = std::move(*query);
    request.text = textOf(request.query, encoding);
    request.problem = more.problem(mode);
    if (request.problem)
        return request;
    std::optional<SearchOptions> options = more.options(mode, encoding);
    if (!options) {
        // Has holds a character the list's encoding cannot hold.
        request.problem = nothingCanMatch(request.text);
        return request;
    }
    request.options = std::move(*options);
    auto compiled = Query::compile(mode, request.query, request.options);
    if (const auto* problem = std::get_if<QueryProblem>(&compiled)) {
        // Like a search that found nothing, these are said in the status
        // line.
        request.problem = said(*problem, encoding, more);
        return request;
    }
    request.compiled.emplace(std::get<Query>(std::move(compiled)));
    if (!levels) {
        // The panel greys the level options out without a table; nothing
        // else sets them.
        if (request.options.needsLevels()) {
            request.compiled.reset();
            request.problem = MorePanel::Problem{
                QStringLiteral("No levels to be had: How common and Commonest first cannot apply."), more.common,
                false};
        }
        return request;
    }
    // A list of the user's own may hold no word of the table: every entry
    // would then fail How common, and Commonest first would keep the list's
    // order, so the user is told instead.
    if (request.options.needsLevels() && !anyEntryHasALevel(*request.list.list, *levels)) {
        request.compiled.reset();
        request.problem = MorePanel::Problem{
            QStringLiteral("No word of this list has a level: How common and Commonest first cannot apply to it."),
            more.common, false};
        return request;
    }
    if (listLevels && !listLevels->isFor(*request.list.list))
        listLevels.reset(); // another list's, begun before the list in use changed
    request.compiled->useLevels(LevelSource{std::move(levels), nullptr, std::move(listLevels)});
    return request;
}

} // namespace vededa::window
