// The levels of a list's entries read from the list's own levels, against the
// index they were made from, however the entries are asked for.

#include "search/ListLevels.h"
#include "search/WordLevels.h"
#include "search/WordList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace vededa {
namespace {

// Words of several bytes and of one, one that stands under two levels, and
// entries the table does not hold, repeated, empty, or that it cannot hold.
constexpr std::string_view kTable = "# the test's own\n"
                                    "[10]\ncat\n\xC3\xA9t\xC3\xA9\nCat\n"
                                    "[35]\na\ncat\n"
                                    "[95]\nzebra\n\xE6\x97\xA5\xE6\x9C\xAC\n";
constexpr std::string_view kList = "cat\ndog\n\xC3\xA9t\xC3\xA9\n\ncat\nCat\nCAT\n[10]\n\xE6\x97\xA5\xE6\x9C\xAC\n"
                                   "a\n\n\ndog\nzebra\n";

LevelIndex testIndex()
{
    return LevelIndex(std::get<LevelTable>(LevelTable::fromText(kTable)));
}

// Entry number -> the level the index gives it.
std::vector<std::optional<WordLevel>> indexLevels(const WordList& list, const LevelIndex& index)
{
    std::vector<std::optional<WordLevel>> levels;
    for (std::size_t i = 0; i < list.count(); ++i)
        levels.push_back(index.levelOf(list.at(i)));
    return levels;
}

void expectAsIndex(const WordList& list, const ListLevels& levels, const std::vector<std::size_t>& order,
                   const std::vector<std::optional<WordLevel>>& expected, std::size_t hint)
{
    for (const std::size_t i : order) {
        const std::string_view entry = list.at(i);
        if (!levels.holds(entry)) {
            // Empty: never a level, and nothing of the list's to read.
            EXPECT_TRUE(entry.empty()) << i;
            EXPECT_EQ(expected[i], std::nullopt) << i;
            continue;
        }
        EXPECT_EQ(levels.levelOf(list, entry, hint), expected[i]) << "entry " << i << " '" << entry << "'";
        EXPECT_EQ(hint, i);
    }
}

TEST(ListLevels, EveryEntryHasTheIndexLevelInOrderAndOutOfOrder)
{
    const LevelIndex index = testIndex();
    for (const std::string_view text : {kList, kList.substr(0, kList.size() - 1), kList.substr(4)}) {
        const WordList list = WordList::fromText(text);
        const ListLevels levels(list, index);
        ASSERT_EQ(levels.count(), list.count());
        EXPECT_TRUE(levels.isFor(list));
        const std::vector<std::optional<WordLevel>> expected = indexLevels(list, index);
        // Some have levels, some have none.
        ASSERT_NE(std::count(expected.begin(), expected.end(), std::nullopt), 0);
        ASSERT_NE(std::count(expected.begin(), expected.end(), std::optional<WordLevel>(10)), 0);

        std::vector<std::size_t> order(list.count());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        expectAsIndex(list, levels, order, expected, 0);
        std::reverse(order.begin(), order.end());
        expectAsIndex(list, levels, order, expected, 0);
        std::mt19937 random(7);
        for (int round = 0; round < 20; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            expectAsIndex(list, levels, order, expected, static_cast<std::size_t>(round) * 3);
        }
        // The first and the last with a hint past the end and one far off.
        expectAsIndex(list, levels, {0, list.count() - 1}, expected, list.count() + 5);
        expectAsIndex(list, levels, {list.count() - 1, 0}, expected, 1);
    }
}

TEST(ListLevels, InLongRunsOfEntriesAHintFarBehindStillFindsTheEntry)
{
    const LevelIndex index = testIndex();
    std::string text;
    for (int i = 0; i < 1000; ++i)
        text += i % 7 == 0 ? "cat\n" : i % 5 == 0 ? "\n" : "dog" + std::to_string(i) + "\n";
    const WordList list = WordList::fromText(text);
    const ListLevels levels(list, index);
    const std::vector<std::optional<WordLevel>> expected = indexLevels(list, index);
    for (const std::size_t i : {std::size_t{0}, std::size_t{7}, std::size_t{500}, std::size_t{994}, list.count() - 1})
        expectAsIndex(list, levels, {i}, expected, 0);
    expectAsIndex(list, levels, {999, 3, 998}, expected, 0);
}

TEST(ListLevels, AreForTheirOwnListOnly)
{
    const LevelIndex index = testIndex();
    const WordList list = WordList::fromText(kList);
    const WordList again = WordList::fromText(kList);
    const ListLevels levels(list, index);
    EXPECT_TRUE(levels.isFor(list));
    EXPECT_FALSE(levels.isFor(again));
    EXPECT_FALSE(levels.holds(again.at(0)));
    EXPECT_TRUE(levels.holds(list.at(list.count() - 1)));

    const WordList empty;
    const ListLevels none(empty, index);
    EXPECT_EQ(none.count(), 0u);
    EXPECT_TRUE(none.isFor(empty));
    EXPECT_FALSE(none.holds(list.at(0)));
}

} // namespace
} // namespace vededa
