#pragma once

#include <span>
#include <string_view>

namespace vededa {

// Every mode the programs search in: the classic window's modes in the order
// its Find command tests their buttons, then those of the More panel (which
// the command line offers too). Phrases alone matches sets of entries rather
// than one entry at a time (PhraseSearch.h).
enum class SearchMode { Unscramble, BeginsWith, Contains, FillIn, EndsWith, Words, Pattern, Phrases };

// What every front end needs to know about one mode, as plain data. How a
// mode's pass runs lives with the passes (Passes.h); how the window offers
// it, with the window.
struct ModeInfo {
    SearchMode mode;
    // The command line's name for it, and what it finds, for the usage text.
    std::string_view name;
    std::string_view summary;
    // True when the status line is written after every word of the query's
    // length (so its count climbs while the pass runs) rather than once at
    // the end.
    bool statusAfterEachWordOfQueryLength;
    // Matches are listed lower-cased rather than as stored.
    bool listsLowerCased;
    // The query may hold blanks (SearchOptions::blank).
    bool takesBlank;
    // The empty query can match: Begins With and Ends With every entry, Fill
    // In the empty ones. In the other modes it matches nothing (the command
    // line refuses it).
    bool emptyQueryMatches;
};

// Every mode, in the order of SearchMode.
std::span<const ModeInfo> modes() noexcept;
const ModeInfo& modeInfo(SearchMode mode) noexcept;
// The mode with this command-line name, case ignored; nullptr when none.
const ModeInfo* modeNamed(std::string_view name) noexcept;

} // namespace vededa
