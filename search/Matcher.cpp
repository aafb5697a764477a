#include "search/Matcher.h"

namespace vededa {

Matcher::Matcher(SearchMode mode, std::string_view query, const SearchOptions& options)
    : mode_(mode), listsLowerCased_(modeInfo(mode).listsLowerCased), lowered_(lowerCase(query))
{
    // The blank is recognised as typed, before folding: `--blank A` makes
    // 'A' a blank and leaves 'a' a letter.
    const bool blanks = options.blank && modeInfo(mode).takesBlank;
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (blanks && query[i] == *options.blank)
            ++blanks_;
        else
            ++remaining_[static_cast<unsigned char>(lowered_[i])];
    }
}

} // namespace vededa
