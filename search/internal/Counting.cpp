// How many matches a pass would list, where nothing else is wanted of them
// (Passes.h): apart from the passes themselves, so that what counting adds
// changes nothing in where their loops are placed.

#include "search/Matcher.h"
#include "search/Modes.h"
#include "search/SearchOptions.h"
#include "search/WordList.h"
#include "search/internal/FillInPass.h"
#include "search/internal/FragmentScan.h"
#include "search/internal/Pass.h"
#include "search/internal/Passes.h"

#include <optional>
#include <string_view>

namespace vededa {

std::size_t countMatches(const Pass& pass)
{
    const Matcher& matcher = pass.matcher;
    const SearchMode mode = matcher.mode();
    const std::string_view lowered = matcher.loweredQuery();
    const bool fragment
        = mode == SearchMode::BeginsWith || mode == SearchMode::Contains || mode == SearchMode::EndsWith;
    if (fragment && pass.lengths.admitsAll()) {
        const FragmentScan scan(pass.list.text(), pass.lengths);
        // The empty query matches every entry or none (Contains).
        if (lowered.empty())
            return pass.list.empty() || !modeInfo(mode).emptyQueryMatches ? 0 : scan.countEntries();
        if (FragmentScan::applies(lowered)) {
            return mode == SearchMode::BeginsWith ? scan.countBeginningWith(lowered)
                : mode == SearchMode::Contains    ? scan.countContaining(lowered)
                                                  : scan.countEndingWith(lowered);
        }
    }
    if (mode == SearchMode::FillIn) {
        if (const std::optional<std::size_t> counted = countFillingInUnwatched(pass))
            return *counted;
    }
    return listMatches(pass);
}

} // namespace vededa
