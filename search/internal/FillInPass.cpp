#include "search/internal/FillInPass.h"

#include "search/Matcher.h"
#include "search/SearchOptions.h"
#include "search/WordList.h"
#include "search/internal/FillInScan.h"
#include "search/internal/Pass.h"

#include <string_view>

namespace vededa {

namespace {

// Each entry found has the query's characters, so the bounds are one test.
template <class Take>
std::optional<std::size_t> forEachFillingIn(const Pass& pass, Take&& take)
{
    const Matcher& matcher = pass.matcher;
    if (pass.control.watched() || !FillInScan::applies(matcher.loweredQuery()))
        return std::nullopt;
    const std::size_t characters = matcher.queryCharacters();
    if (!pass.lengths.admits(characters))
        return 0;
    std::size_t found = 0;
    bool goOn = true;
    FillInScan(pass.list.text(), matcher.loweredQuery()).forEachCandidate([&](std::string_view entry) {
        if (goOn && matcher.matchesIn<SearchMode::FillIn>(entry)) {
            ++found;
            goOn = take(entry, characters);
        }
    });
    return found;
}

} // namespace

std::optional<std::size_t> listFillingInUnwatched(const Pass& pass)
{
    return forEachFillingIn(pass, [&pass](std::string_view entry, std::size_t characters) {
        return pass.sink.matched(Match::of(entry, characters));
    });
}

std::optional<std::size_t> countFillingInUnwatched(const Pass& pass)
{
    return forEachFillingIn(pass, [](std::string_view, std::size_t) { return true; });
}

} // namespace vededa
