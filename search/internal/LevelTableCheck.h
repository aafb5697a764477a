#pragma once

// The level table's format, checked (WordLevels.h has the rules): what
// LevelTable::parse keeps of a table, or the first line that breaks a rule.

#include "search/WordLevels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vededa {

struct LevelTableCheck {
    // Where each level's words begin (the line after its level line), in
    // the table's order: rising levels.
    struct Section {
        std::uint32_t start;
        WordLevel level;
    };
    std::vector<Section> sections;
    std::size_t words = 0;
    std::optional<LevelTableError> error; // set when the table breaks a rule
};

// Every line of `text` (at most LevelTable::kMaxBytes), the parts after the
// first level line on threads of their own. Throws std::bad_alloc when memory
// runs out.
LevelTableCheck checkLevelTable(std::string_view text);

} // namespace vededa
