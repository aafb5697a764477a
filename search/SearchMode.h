#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace vededa {

// Listed in the order the Find command tests the mode buttons.
enum class SearchMode { Unscramble, BeginsWith, Contains, FillIn, EndsWith };

inline constexpr std::array<SearchMode, 5> kAllSearchModes
    = {SearchMode::Unscramble, SearchMode::BeginsWith, SearchMode::Contains, SearchMode::FillIn, SearchMode::EndsWith};

// Lower-case command-line names: "unscramble", "beginswith", "contains",
// "fillin", "endswith".
std::string_view searchModeName(SearchMode mode) noexcept;
std::optional<SearchMode> searchModeFromName(std::string_view name) noexcept;

} // namespace vededa
