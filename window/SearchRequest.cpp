#include "window/SearchRequest.h"

#include "search/Pattern.h"
#include "search/StatusLine.h"
#include "window/ListText.h"

#include <utility>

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
    if (mode == SearchMode::Pattern) {
        std::string unreadable;
        if (!Pattern::parse(request.query, unreadable)) {
            request.problem
                = MorePanel::Problem{QStringLiteral("Pattern: ") + textOf(unreadable, encoding), nullptr, false};
            return request;
        }
    }
    std::optional<SearchOptions> options = more.options(mode, encoding);
    if (!options) {
        // Has holds a character the list's encoding cannot hold.
        request.problem = nothingCanMatch(request.text);
        return request;
    }
    request.options = std::move(*options);
    return request;
}

} // namespace vededa::window
