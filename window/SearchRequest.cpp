#include "window/SearchRequest.h"

#include "search/Query.h"
#include "search/StatusLine.h"
#include "window/ListText.h"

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

} // namespace

SearchRequest searchRequest(SearchMode mode, const QString& typed, const ListChoice& lists, const MorePanel& more)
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
        // line; the letters are mended in Lacks.
        if (problem->kind == QueryProblem::Kind::HadAndLacked)
            request.problem
                = MorePanel::Problem{QStringLiteral("'%1' is in both Has and Lacks: no word can hold it and lack it.")
                                         .arg(textOf(problem->detail, encoding)),
                                     more.lacks, false};
        else
            request.problem
                = MorePanel::Problem{QStringLiteral("Pattern: ") + textOf(problem->detail, encoding), nullptr, false};
        return request;
    }
    request.compiled.emplace(std::get<Query>(std::move(compiled)));
    return request;
}

} // namespace vededa::window
