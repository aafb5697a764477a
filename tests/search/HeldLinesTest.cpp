// Matches held until they can be handed on, with memory bounded: past the
// bound they go to a temporary file in stretches, each in the order asked
// for, and come back merged. Whatever the bound, the lines handed on must be
// those an unbounded hold hands on, in the same order, ties included; the
// file must never be seen in its folder (on POSIX systems; on Windows,
// gone once the hold is), and a folder that takes no file must fail the
// hold, naming the folder.

#include "search/internal/HeldLines.h"
#include "search/Holding.h"
#include "search/MatchSink.h"
#include "search/TextOps.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

using testing_support::TempDir;

// Every block a hold hands on, joined.
class Collecting final : public ResultSink {
public:
    void addResults(std::string_view lines) override { text.append(lines); }
    std::string text;
};

std::string handedOn(const std::vector<std::string>& lines, ListOrder order, std::optional<Holding> bound,
                     bool* spilled = nullptr)
{
    HeldLines held(order, false, std::move(bound));
    for (const std::string& line : lines)
        held.add(Match::of(line));
    if (spilled != nullptr)
        *spilled = held.spilled();
    Collecting collected;
    held.handTo(collected);
    return collected.text;
}

// The orders as plain stable sorts: the definition the hold must follow.
std::string sortedPlainly(std::vector<std::string> lines, ListOrder order)
{
    if (order == ListOrder::LongestFirst) {
        std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
            return characterCount(a) > characterCount(b);
        });
    } else if (order == ListOrder::AToZ) {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const std::string& a, const std::string& b) { return lowerCase(a) < lowerCase(b); });
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Short words with ties in every order (the same length, the same letters
// in other cases, repeats), empty lines, characters of two bytes, and now and
// then a line longer than the stretches' read buffers.
std::vector<std::string> randomLines(std::mt19937& random, std::size_t count)
{
    static const std::vector<std::string> pieces = {"a", "B", "b", "c", "\xC3\xA9", "Z", "z", "'"};
    std::vector<std::string> lines(count);
    for (std::string& line : lines) {
        const std::size_t length = random() % 50 == 0 ? 20000 + random() % 50000 : random() % 7;
        for (std::size_t i = 0; i < length; ++i)
            line += pieces[random() % pieces.size()];
    }
    return lines;
}

TEST(HeldLines, ABoundedHoldHandsOnWhatAnUnboundedOneDoesInEveryOrder)
{
    std::mt19937 random(35);
    const TempDir folder;
    for (const ListOrder order : {ListOrder::AsListed, ListOrder::LongestFirst, ListOrder::AToZ}) {
        for (const std::size_t bound : {std::size_t{1}, std::size_t{100}, std::size_t{5000}, std::size_t{1} << 20}) {
            const std::vector<std::string> lines = randomLines(random, 3000);
            const std::string expected = sortedPlainly(lines, order);
            ASSERT_EQ(handedOn(lines, order, std::nullopt), expected) << "unbounded, order " << int(order);
            bool spilled = false;
            EXPECT_EQ(handedOn(lines, order, Holding{bound, folder.path()}, &spilled), expected)
                << "bound " << bound << ", order " << int(order);
            EXPECT_TRUE(spilled) << "bound " << bound;
            EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        }
    }
}

// A list's text taken whole (its entries as many lines: as listed, copied a
// run at a time) is held as the same lines added one by one: across runs
// and blocks, around lines longer than a run, with spills in between.
TEST(HeldLines, AListsTextIsHeldAsItsEntriesOneByOne)
{
    std::mt19937 random(36);
    const TempDir folder;
    for (const ListOrder order : {ListOrder::AsListed, ListOrder::LongestFirst, ListOrder::AToZ}) {
        for (const std::optional<std::size_t> bound :
             {std::optional<std::size_t>(), std::optional<std::size_t>(1), std::optional<std::size_t>(5000)}) {
            const std::vector<std::string> lines = randomLines(random, 3000);
            HeldLines held(order, false, bound ? std::optional<Holding>(Holding{*bound, folder.path()}) : std::nullopt);
            // Texts of 1 to 400 entries, as a list's text: no LF after the last.
            for (std::size_t at = 0; at < lines.size();) {
                const std::size_t entries = std::min<std::size_t>(1 + random() % 400, lines.size() - at);
                std::string text;
                for (std::size_t i = 0; i < entries; ++i)
                    text += (i == 0 ? "" : "\n") + lines[at + i];
                held.addEntries(text);
                at += entries;
            }
            EXPECT_EQ(held.count(), lines.size());
            Collecting collected;
            held.handTo(collected);
            EXPECT_EQ(collected.text, sortedPlainly(lines, order))
                << "bound " << (bound ? std::to_string(*bound) : "none") << ", order " << int(order);
        }
    }
}

// A level for each line, from its bytes (none for some), and the line as
// --show-level writes it: the level after a tab.
std::optional<std::uint8_t> levelOfLine(const std::string& line)
{
    static constexpr std::uint8_t kLevels[] = {10, 20, 35, 50, 95};
    const std::size_t hash = std::hash<std::string>{}(line);
    return hash % 6 == 5 ? std::nullopt : std::optional<std::uint8_t>(kLevels[hash % 5]);
}

std::string shown(const std::string& line)
{
    const std::optional<std::uint8_t> level = levelOfLine(line);
    return line + "\t" + (level ? std::to_string(*level) : "-");
}

// Commonest first (no level after 95), and every order of lines that end in
// their level, held in memory or in the file: as plain stable sorts of the
// lines without their levels.
TEST(HeldLines, CommonestFirstAndShownLevelsHoldAsPlainSortsDo)
{
    std::mt19937 random(32);
    const TempDir folder;
    for (const ListOrder order : {ListOrder::Commonest, ListOrder::LongestFirst, ListOrder::AToZ}) {
        for (const std::optional<std::size_t> bound : {std::optional<std::size_t>(), std::optional<std::size_t>(100),
                                                       std::optional<std::size_t>(std::size_t{1} << 20)}) {
            std::vector<std::string> lines = randomLines(random, 3000);
            std::vector<std::string> ordered = lines;
            if (order == ListOrder::Commonest) {
                std::stable_sort(ordered.begin(), ordered.end(), [](const std::string& a, const std::string& b) {
                    return levelOfLine(a).value_or(255) < levelOfLine(b).value_or(255);
                });
            } else {
                const std::string plain = sortedPlainly(lines, order);
                ordered.clear();
                for (std::size_t at = 0; at < plain.size();) {
                    const std::size_t end = plain.find('\n', at);
                    ordered.push_back(plain.substr(at, end - at));
                    at = end + 1;
                }
            }
            std::string expected;
            for (const std::string& line : ordered)
                expected += shown(line) + "\n";
            std::string handed;
            {
                // Gone before the folder is looked at: on Windows the file
                // has a name until it is closed.
                HeldLines held(order, true,
                               bound ? std::optional<Holding>(Holding{*bound, folder.path()}) : std::nullopt);
                for (const std::string& line : lines) {
                    const std::string marked = shown(line);
                    Match match{marked, marked, characterCount(line)};
                    match.level = levelOfLine(line);
                    held.add(match);
                }
                Collecting collected;
                held.handTo(collected);
                handed = collected.text;
            }
            EXPECT_EQ(handed, expected) << "order " << int(order) << ", bound " << bound.value_or(0);
            EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        }
    }
}

TEST(HeldLines, WhatFitsTheBoundMakesNoFile)
{
    const TempDir folder;
    bool spilled = true;
    const std::vector<std::string> lines = {"cat", "act", "tac"};
    EXPECT_EQ(handedOn(lines, ListOrder::AToZ, Holding{1 << 20, folder.path() / "missing"}, &spilled),
              "act\ncat\ntac\n");
    EXPECT_FALSE(spilled);
}

// The file has no name while it is written to and read back (on Windows,
// where a file opened to be deleted on closing shows until then, it is gone
// once the hold is).
TEST(HeldLines, TheTemporaryFileIsNeverSeenInItsFolder)
{
    const TempDir folder;
    {
        HeldLines held(ListOrder::AsListed, false, Holding{64, folder.path()});
        for (int i = 0; i < 1000; ++i)
            held.add(Match::of("listen"));
        ASSERT_TRUE(held.spilled());
#ifndef _WIN32
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
#endif
        Collecting collected;
        held.handTo(collected);
        EXPECT_EQ(collected.text.size(), 7000u);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(HeldLines, AFolderThatTakesNoFileFailsTheHoldNamingIt)
{
    const TempDir folder;
    const std::filesystem::path notAFolder = folder.write("file.txt", "x");
    for (const std::filesystem::path& where : {folder.path() / "missing", notAFolder}) {
        HeldLines held(ListOrder::AsListed, false, Holding{16, where});
        try {
            for (int i = 0; i < 100; ++i)
                held.add(Match::of("tinsel"));
            FAIL() << "no failure for " << where;
        } catch (const HoldingError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("Cannot keep the matches in a temporary file in \"" + where.string() + "\". ", 0),
                      0u)
                << message;
            EXPECT_EQ(message.back(), '.');
        }
    }
}

} // namespace
} // namespace vededa
