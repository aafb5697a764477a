#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace vededa {

class Matcher;
struct LengthBounds;
class SearchView;
class StatusLine;
class WordList;

// The window's five, in the order the Find command tests the mode buttons,
// then the modes only the command line offers.
enum class SearchMode { Unscramble, BeginsWith, Contains, FillIn, EndsWith, Words };

// The radio button that picks a mode in the window, as plain data: the core
// knows no widgets. Positions and sizes are client pixels. A mode with an
// empty objectName has no button: the window does not offer it.
struct WindowButton {
    std::string_view objectName;
    std::string_view caption;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What one pass works with: the list, the mode's rule with its query, the
// lengths an entry must have to be listed, where the matches go, and the
// status texts for that query. Every way of listing (plain or fast) applies
// the length bounds itself.
struct Pass {
    const WordList& list;
    const Matcher& matcher;
    const LengthBounds& lengths;
    SearchView& view;
    StatusLine& status;
};

// Lists every match of a pass through its view, in list order, and returns how
// many strings it listed.
using ListMatches = std::size_t (*)(const Pass& pass);
// The same by a shortcut; nothing when the shortcut does not apply to the query
// (the plain way then runs instead).
using ListMatchesFast = std::optional<std::size_t> (*)(const Pass& pass);

// Everything the program knows about one mode. Adding a mode is one entry in
// the table (Modes.cpp) plus its rule in Matcher.
struct ModeInfo {
    SearchMode mode;
    // The command line's name for it, and what it finds, for the usage text.
    std::string_view name;
    std::string_view summary;
    WindowButton button;
    // The plain pass: the rule applied to every entry in turn. This is the
    // definition; `fast`, where there is one, is checked against it.
    ListMatches plain;
    ListMatchesFast fast;
    // True when the status line is written after every word of the query's
    // length (so its count climbs while the pass runs) rather than once at
    // the end.
    bool statusAfterEachWordOfQueryLength;
    // Matches are listed lower-cased rather than as stored.
    bool listsLowerCased;
    // The query may hold blanks (SearchOptions::blank).
    bool takesBlank;
};

// Every mode: the window's five in the order the Find command tests their
// buttons, then the command line's own.
std::span<const ModeInfo> modes() noexcept;
const ModeInfo& modeInfo(SearchMode mode) noexcept;
// The mode with this command-line name, case ignored; nullptr when none.
const ModeInfo* modeNamed(std::string_view name) noexcept;

} // namespace vededa
