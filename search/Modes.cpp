#include "search/Modes.h"

#include "search/TextOps.h"

#include <array>
#include <string>

namespace vededa {

namespace {

using enum SearchMode;

constexpr std::array kModes = {
    ModeInfo{Unscramble, "unscramble", "entries made of exactly the query's letters, in any order (listed lower-cased)",
             false, true, true, false},
    ModeInfo{BeginsWith, "beginswith", "entries that begin with the query", false, false, false, true},
    ModeInfo{Contains, "contains", "entries that contain the query", false, false, false, false},
    ModeInfo{FillIn, "fillin", "entries of the query's length; '*' stands for any one character", true, false, false,
             true},
    ModeInfo{EndsWith, "endswith", "entries that end with the query", false, false, false, true},
    ModeInfo{Words, "words", "entries made of some of the query's letters, each used at most once (listed lower-cased)",
             false, true, true, false},
    ModeInfo{Pattern, "pattern",
             "entries the pattern matches whole: ? . or _ one character, * any run, [abc] [a-f] one of a set, "
             "[!abc] one not in it, @ a vowel, # a consonant, \\ makes the next character plain",
             false, false, false, true},
    ModeInfo{Phrases, "phrases",
             "sets of words that together use exactly the query's letters (listed lower-cased, commonest first);"
             " an enumeration at its end, such as (5,4), asks for words of those lengths",
             false, true, false, false},
};

} // namespace

std::span<const ModeInfo> modes() noexcept
{
    return kModes;
}

const ModeInfo& modeInfo(SearchMode mode) noexcept
{
    for (const ModeInfo& info : kModes) {
        if (info.mode == mode)
            return info;
    }
    return kModes.front(); // unreachable: every mode has its entry
}

const ModeInfo* modeNamed(std::string_view name) noexcept
{
    // Only the argument is lowered, so a name in the table must be lower-case to be found.
    const std::string lowered = lowerCase(name);
    for (const ModeInfo& info : kModes) {
        if (info.name == lowered)
            return &info;
    }
    return nullptr;
}

} // namespace vededa
