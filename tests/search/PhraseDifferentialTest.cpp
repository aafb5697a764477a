// The phrase search against the brute force of
// tests/support/ReferencePhrases.h (through tests/support/PhraseCheck.h) on
// random small lists.

#include "search/PhraseSearch.h"
#include "search/internal/PhraseSearchRun.h"
#include "tests/support/PhraseCheck.h"
#include "tests/support/ReferencePhrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return text;
}

// Random small lists: entries of a few letters in either case, some
// accented, some alike, some with blanks; queries made of one to four
// entries, sometimes with a letter more; random limits and levels.
TEST(PhraseDifferentialTest, AgreesWithTheBruteForceOnRandomLists)
{
    std::mt19937 random(2024);
    const std::vector<std::string> characters = {"a", "b", "e", "r", "t", "A", "E", "T", "\xc3\xa9", "\xe9", " ", "'"};
    const auto pick
        = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    for (int round = 0; round < 1000; ++round) {
        // A few characters a round, so that the entries make each other.
        std::vector<std::string> pieces = characters;
        std::shuffle(pieces.begin(), pieces.end(), random);
        pieces.resize(2 + pick(4));
        std::vector<std::string> entries;
        const std::size_t count = 1 + pick(30);
        for (std::size_t i = 0; i < count; ++i) {
            std::string entry;
            const std::size_t length = pick(8) == 0 ? 0 : 1 + pick(3);
            for (std::size_t c = 0; c < length; ++c)
                entry += pieces[pick(pieces.size())];
            entries.push_back(entry);
        }
        reference::PhraseAsk ask;
        const std::size_t parts = 1 + pick(4);
        for (std::size_t i = 0; i < parts; ++i)
            ask.query += entries[pick(entries.size())] + (pick(2) ? " " : "");
        if (pick(4) == 0)
            ask.query += pieces[pick(pieces.size())];
        PhraseLimits limits;
        if (pick(2) == 0) {
            limits.words = 1 + pick(6);
            ask.words = limits.words;
        }
        if (pick(4) == 0) {
            limits.lengths = {pick(3), 1 + pick(4)};
            ask.min = limits.lengths.min;
            ask.max = limits.lengths.max;
        }
        if (pick(4) == 0) {
            limits.with = entries[pick(entries.size())];
            ask.with = limits.with;
        }
        if (pick(2) == 0) {
            for (std::size_t i = 0; i < entries.size(); ++i)
                ask.levels.push_back(pick(4) == 0 ? std::nullopt : std::optional<int>(10 * (1 + pick(4))));
            if (pick(3) == 0) {
                limits.level = static_cast<std::uint8_t>(10 * (1 + pick(4)));
                ask.levelCap = *limits.level;
            }
        }
        phrase::RunTuning tuning;
        tuning.heldBytes = 1 + pick(200);
        tuning.unitsPerEventPoint = 1 + static_cast<std::uint32_t>(pick(50));
        const std::string bytes = joined(entries);
        const std::optional<std::string> difference
            = testing_support::phraseDifference(bytes, entries, ask, limits, tuning);
        ASSERT_FALSE(difference) << "query '" << ask.query << "' over '" << bytes << "': " << *difference;
    }
}

} // namespace
} // namespace vededa
