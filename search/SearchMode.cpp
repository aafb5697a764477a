/*
 * Maps each search mode to its name and back; the reverse lookup compares with the forward
 * switch's results, so matching is exact, case included.
 */
#include "search/SearchMode.h"

namespace vededa {

std::string_view searchModeName(SearchMode mode) noexcept
{
    switch (mode) {
    case SearchMode::Unscramble: return "unscramble";
    case SearchMode::BeginsWith: return "beginswith";
    case SearchMode::Contains: return "contains";
    case SearchMode::FillIn: return "fillin";
    case SearchMode::EndsWith: return "endswith";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::optional<SearchMode> searchModeFromName(std::string_view name) noexcept
{
    for (SearchMode mode : kAllSearchModes) {
        if (searchModeName(mode) == name)
            return mode;
    }
    return std::nullopt;
}

} // namespace vededa
