#pragma once

#include "search/Query.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace vededa::testing_support {

// The query a test means to run; one that cannot be compiled is a fault in
// the test, thrown so that it fails there.
inline Query compiled(SearchMode mode, std::string_view text, const SearchOptions& options = {})
{
    auto query = Query::compile(mode, text, options);
    if (const auto* problem = std::get_if<QueryProblem>(&query))
        throw std::invalid_argument("the test's query cannot be compiled: " + problem->detail);
    return std::get<Query>(std::move(query));
}

// The query, or none when it cannot be compiled (a pattern that cannot be
// read, a character both had and lacked): what a front end refuses to search,
// so that nothing matches it.
inline std::optional<Query> compiledIfValid(SearchMode mode, std::string_view text, const SearchOptions& options = {})
{
    auto query = Query::compile(mode, text, options);
    if (std::holds_alternative<QueryProblem>(query))
        return std::nullopt;
    return std::get<Query>(std::move(query));
}

} // namespace vededa::testing_support
