#pragma once

// A small level table of a test's own, for a list's entries: each entry the
// table can hold given a level (or none) from its bytes, so that entries
// alike but for case ("Cat", "cat") tend to differ; the table's text, and the
// same levels as a plain map for the references to look up.

#include "search/ListLevels.h"
#include "search/WordLevels.h"
#include "search/WordList.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vededa::testing_support {

struct LevelFixture {
    std::string text;
    std::map<std::string, int> levels;

    // Both ways the programs look levels up: the window's index, and the
    // command line's table alone.
    LevelSource index() const { return LevelSource{std::make_shared<const LevelIndex>(table()), nullptr}; }
    // The window's index with the levels of `list` made from it, as the
    // window has them once they are ready.
    LevelSource withListLevels(const WordList& list) const
    {
        LevelSource source = index();
        source.listLevels = std::make_shared<const ListLevels>(list, *source.index);
        return source;
    }
    LevelSource tableOnly() const { return LevelSource{nullptr, std::make_shared<const PendingLevelTable>(table())}; }
    LevelTable table() const { return std::get<LevelTable>(LevelTable::fromText(text)); }
};

// Whether the table's format lets `entry` be a word: not empty, no byte below
// 0x20, not beginning with '[' or '#'.
inline bool canBeTableWord(std::string_view entry)
{
    if (entry.empty() || entry[0] == '[' || entry[0] == '#')
        return false;
    for (const char c : entry) {
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

// `seed` varies which level each entry gets; about one entry in eleven has
// none.
inline LevelFixture levelFixture(const std::vector<std::string>& entries, std::size_t seed = 0)
{
    LevelFixture fixture;
    std::map<int, std::vector<std::string>> byLevel;
    for (const std::string& entry : entries) {
        if (!canBeTableWord(entry) || fixture.levels.contains(entry))
            continue;
        std::size_t hash = seed;
        for (const char c : entry)
            hash = hash * 31 + static_cast<unsigned char>(c);
        const std::size_t pick = hash % (kWordLevels.size() + 1);
        if (pick == kWordLevels.size())
            continue;
        fixture.levels.emplace(entry, kWordLevels[pick]);
        byLevel[kWordLevels[pick]].push_back(entry);
    }
    fixture.text = "# made by the test\n";
    for (const WordLevel level : kWordLevels) {
        fixture.text += "[" + std::to_string(level) + "]\n";
        for (const std::string& word : byLevel[level])
            fixture.text += word + "\n";
    }
    return fixture;
}

} // namespace vededa::testing_support
