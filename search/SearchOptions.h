#pragma once

#include "search/TextOps.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vededa {

// Inclusive bounds on an entry's length in characters (see TextOps.h). The
// default admits every length. Bounds that cross (min above max) admit none.
struct LengthBounds {
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;

    bool admitsAll() const noexcept { return min == 0 && max == SIZE_MAX; }
    bool admits(std::size_t length) const noexcept { return length >= min && length <= max; }
    // Whether the entry's characters are within the bounds; an entry has no
    // more characters than bytes.
    bool admitsEntry(std::string_view entry) const noexcept
    {
        return admitsAll() || (entry.size() >= min && admits(characterCount(entry)));
    }

    bool operator==(const LengthBounds&) const = default;
};

// The order matches are listed in. Entries that tie keep the list's order.
enum class ListOrder {
    AsListed,
    // By length in characters, longest first.
    LongestFirst,
    // By the listed form's bytes, the letters A-Z folded to lower case.
    AToZ,
    // By the stored entry's level (WordLevels.h), commonest first; entries
    // without a level after the rarest level.
    Commonest,
};

// What a search may be asked beyond its mode and query. The defaults change
// nothing: every mode then follows exactly its plain rule.
struct SearchOptions {
    // In the modes that take blanks (ModeInfo::takesBlank), each occurrence
    // of this byte in the query, as typed, stands for any one character of
    // the entry. Without it the byte is ordinary.
    std::optional<char> blank;
    // Only entries whose length is within these bounds are listed.
    LengthBounds lengths;
    ListOrder order = ListOrder::AsListed;
    // Letter rules (LetterRules): every character of `has` at least as often
    // as given there, none of `lacks`; empty, no rule.
    std::string has;
    std::string lacks;
    // Phrases: at most this many words in a phrase (PhraseLimits::words:
    // three when not given), and only the phrases holding the word `with`
    // (as typed, A-Z folded; empty, any). The length bounds then bound each
    // word. The other modes take neither.
    std::optional<std::size_t> words;
    std::string with;
    // Levels (WordLevels.h), looked up by the stored entry, in every mode:
    // only entries of at most this level (an entry without one never
    // passes; in Phrases, only words of at most it), and each listed line
    // followed by a tab and its level ("-" for none; a phrase's words'
    // levels, separated by commas).
    std::optional<std::uint8_t> level;
    bool showLevel = false;

    // Whether the search needs the level table.
    bool needsLevels() const noexcept { return level || showLevel || order == ListOrder::Commonest; }

    bool operator==(const SearchOptions&) const = default;
};

} // namespace vededa
