// A window stays live during a pass only if the pass reaches event points
// however little it finds: a scan that finds nothing over a large list, a
// walk over entries of other lengths, a long pattern over long entries. These
// tests count the event points a watched run asks for against the work it
// must do (bytes of text, steps of a match), and stop runs at one of them.

#include "search/Matcher.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "search/WorkMeter.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vededa {
namespace {

using testing_support::compiled;
using testing_support::RecordingView;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// About `bytes` of short entries (3 to 12 letters) of an alphabet without q,
// z or digits, so that the queries below that need one find nothing in them.
std::string wordsWithoutQOrZ(std::size_t bytes)
{
    constexpr std::string_view kLetters = "abcdefghijklmnoprstuvwxy";
    std::string text;
    text.reserve(bytes + 16);
    std::uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    while (text.size() < bytes) {
        const std::size_t length = 3 + next() % 10;
        for (std::size_t i = 0; i < length; ++i)
            text += kLetters[next() % kLetters.size()];
        text += '\n';
    }
    return text;
}

struct Case {
    const char* name;
    SearchMode mode;
    std::string query;
    SearchOptions options = {};
    // Whether the list has its table of where entries start (a window's list
    // after its first search), which sends some modes down the plain pass.
    bool located = false;
};

std::vector<Case> littleFoundCases()
{
    SearchOptions longOnly;
    longOnly.lengths = {50, 60};
    SearchOptions hasQ;
    hasQ.has = "q";
    const std::string twentyLong = "q" + std::string(19, '*');
    return {
        {"Contains", SearchMode::Contains, "qzx"},
        {"Begins With", SearchMode::BeginsWith, "qz"},
        {"Ends With", SearchMode::EndsWith, "zq"},
        {"Begins With blank, lengths none has", SearchMode::BeginsWith, "", longOnly},
        {"Pattern, no plain character", SearchMode::Pattern, "*[q]?[z]*"},
        {"Pattern, rare bytes", SearchMode::Pattern, "*qz*"},
        {"Pattern, a common run", SearchMode::Pattern, "*ab?q*"},
        {"Pattern, fixed length", SearchMode::Pattern, "q??z"},
        {"Pattern, fixed length, table", SearchMode::Pattern, "q??z", {}, true},
        {"Unscramble", SearchMode::Unscramble, "qzqz"},
        {"Unscramble, table", SearchMode::Unscramble, "qzqz", {}, true},
        {"Words", SearchMode::Words, "qzqzq", {}, true},
        {"Fill In, longer than every entry", SearchMode::FillIn, twentyLong},
        {"Fill In with a letter rule", SearchMode::FillIn, twentyLong, hasQ},
    };
}

// At least one event point for each MiB of text, where nothing is found.
TEST(EventPoints, PassesThatFindLittleReachThemByTheTextTheyRead)
{
    const std::string text = wordsWithoutQOrZ(8 * kMiB);
    for (const Case& c : littleFoundCases()) {
        const WordList list = WordList::fromText(text);
        if (c.located)
            (void)list.at(0);
        RecordingView view;
        SearchRun(list, view).run(compiled(c.mode, c.query, c.options));
        EXPECT_TRUE(view.results.empty()) << c.name;
        EXPECT_GE(static_cast<std::size_t>(view.eventPoints), text.size() / kMiB) << c.name;
    }
}

// A stop asked for at an event point in the middle of the text ends the run
// there: the matches at the list's end are never listed, no summary is
// written, and nothing more is asked of the view.
TEST(EventPoints, StopAtOneEndsThePassWithNothingMoreListed)
{
    const std::string text = wordsWithoutQOrZ(4 * kMiB) + "qzxzq\nqaz\nabxq\nqaaz\nzzqq\n";
    for (const Case& c : littleFoundCases()) {
        if (c.mode == SearchMode::Words || c.mode == SearchMode::FillIn || c.query.empty())
            continue; // finds nothing at the end either
        const WordList list = WordList::fromText(text);
        if (c.located)
            (void)list.at(0);
        // What the run finds when it is let go on: the entries at the end.
        RecordingView whole;
        SearchRun(list, whole).run(compiled(c.mode, c.query, c.options));
        ASSERT_FALSE(whole.results.empty()) << c.name;

        RecordingView view;
        view.stopAtEvents = 3;
        SearchRun run(list, view);
        run.run(compiled(c.mode, c.query, c.options));
        EXPECT_TRUE(run.stopped()) << c.name;
        EXPECT_TRUE(view.results.empty()) << c.name;
        EXPECT_EQ(view.status, "") << c.name;
        EXPECT_EQ(view.eventPoints, 3) << c.name;
    }
}

// Matching a long pattern over a long entry takes up to their lengths
// multiplied: each start tried walks the pattern's 5,000 '?' before its set
// turns it away. Those steps make event points of their own (at least one
// for every 4 Mi), in the plain pass and behind a scan, for entries of plain
// ASCII and for those read character by character; and so do the compares of
// a long fragment that fails late at every start.
TEST(EventPoints, LongMatchesOverLongEntriesReachThemByTheirSteps)
{
    constexpr std::size_t kEntry = 20000;
    constexpr std::size_t kWild = 5000;
    const std::string plain(kEntry, 'a');
    const std::string high = "\xc3\xa9" + std::string(kEntry - 1, 'a');
    const std::string withQ = "q" + std::string(kEntry - 1, 'a');
    const auto threeOf = [](const std::string& entry) { return entry + '\n' + entry + '\n' + entry + '\n'; };
    const std::string wild(kWild, '?');
    const std::string half(kWild / 2, 'a');
    struct LongCase {
        const char* name;
        SearchMode mode;
        std::string query;
        std::string text;
    };
    const LongCase cases[] = {
        {"plain pass", SearchMode::Pattern, "*" + wild + "[0]*", threeOf(plain)},
        {"plain pass, by character", SearchMode::Pattern, "*" + wild + "[0]*", threeOf(high)},
        {"behind a rare byte's scan", SearchMode::Pattern, "*q*" + wild + "[0]*", threeOf(withQ)},
        {"a fragment failing late", SearchMode::Contains, half + "b" + half, threeOf(plain)},
    };
    // Each of the three entries has at least this many starts, each trying
    // the 5,000 elements or bytes.
    constexpr std::size_t kSteps = 3 * (kEntry - kWild - 2) * kWild;
    for (const LongCase& c : cases) {
        const WordList list = WordList::fromText(c.text);
        RecordingView view;
        SearchRun(list, view).run(compiled(c.mode, c.query));
        EXPECT_TRUE(view.results.empty()) << c.name;
        EXPECT_GE(static_cast<std::size_t>(view.eventPoints), kSteps / (4 * kMiB)) << c.name;
    }

    // A stop in the middle of a long match that would succeed: the entry ends
    // in the '0' the pattern wants, so the run let go on lists it.
    const WordList list = WordList::fromText(std::string(kEntry, 'a') + "0");
    const Query query = compiled(SearchMode::Pattern, "*" + wild + "[0]*");
    RecordingView whole;
    SearchRun(list, whole).run(query);
    ASSERT_EQ(whole.results.size(), 1u);
    RecordingView view;
    view.stopAtEvents = 3;
    SearchRun run(list, view);
    run.run(query);
    EXPECT_TRUE(run.stopped());
    EXPECT_TRUE(view.results.empty());
    EXPECT_EQ(view.eventPoints, 3);
}

// Wherever a run is stopped, what it listed is where the whole answer
// begins: slices and blocks lose no entry and list none twice.
TEST(EventPoints, WhatIsListedBeforeAStopBeginsTheWholeAnswer)
{
    std::string text = wordsWithoutQOrZ(3 * kMiB);
    // A match every few thousand entries, one of them the text's last.
    for (std::size_t at = 7919; at < text.size(); at += 7919) {
        const std::size_t lineStart = text.rfind('\n', at) + 1;
        text.insert(lineStart, "qz");
    }
    text += "qzend";
    const Case cases[] = {
        {"Contains", SearchMode::Contains, "qz"},
        {"Begins With", SearchMode::BeginsWith, "qz"},
        {"Pattern", SearchMode::Pattern, "qz*"},
        {"Pattern, plain pass", SearchMode::Pattern, "[q][z]*"},
    };
    for (const Case& c : cases) {
        const WordList list = WordList::fromText(text);
        RecordingView whole;
        SearchRun(list, whole).run(compiled(c.mode, c.query));
        // The rule entry by entry gives the same answer, across the slices.
        const Query query = compiled(c.mode, c.query);
        const Matcher matcher(query);
        std::vector<std::string> byRule;
        list.forEachEntry([&](std::string_view entry) {
            if (matcher.matches(entry))
                byRule.emplace_back(entry);
        });
        ASSERT_EQ(whole.results, byRule) << c.name;
        ASSERT_GT(whole.results.size(), 300u) << c.name;
        ASSERT_EQ(whole.results.back(), "qzend") << c.name;
        for (int stopAt = 2; stopAt <= whole.eventPoints; ++stopAt) {
            RecordingView view;
            view.stopAtEvents = stopAt;
            SearchRun(list, view).run(compiled(c.mode, c.query));
            ASSERT_LE(view.results.size(), whole.results.size()) << c.name << ", stop at " << stopAt;
            EXPECT_TRUE(std::equal(view.results.begin(), view.results.end(), whole.results.begin()))
                << c.name << ", stop at " << stopAt;
        }
    }
}

// Over a list of many slices, with many matches and entries holding bytes
// above 0x7F, every mode lists what its rule finds entry by entry, with and
// without the table of where entries start: the slices and blocks a watched
// pass goes in change nothing in what it lists.
TEST(EventPoints, SlicedPassesListWhatTheRuleFinds)
{
    constexpr std::string_view kPieces[] = {"a", "e", "s", "t", "r", "\xc3\xa9"};
    std::string text;
    std::uint32_t state = 99;
    while (text.size() < 2 * kMiB) {
        state = state * 1103515245u + 12345u;
        const std::size_t length = 1 + (state >> 16) % 7;
        for (std::size_t i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += kPieces[(state >> 16) % std::size(kPieces)];
        }
        text += '\n';
    }
    const Case cases[] = {
        {"Unscramble", SearchMode::Unscramble, "stare"},
        {"Words", SearchMode::Words, "stare"},
        {"Contains", SearchMode::Contains, "st"},
        {"Begins With", SearchMode::BeginsWith, "ta"},
        {"Ends With", SearchMode::EndsWith, "r\xc3\xa9"},
        {"Fill In", SearchMode::FillIn, "s**r"},
        {"Pattern", SearchMode::Pattern, "s?a*"},
        {"Pattern, fixed length", SearchMode::Pattern, "???\xc3\xa9"},
        {"Pattern, no plain character", SearchMode::Pattern, "[st]*[ae]"},
    };
    for (const bool located : {false, true}) {
        for (const Case& c : cases) {
            const WordList list = WordList::fromText(text);
            if (located)
                (void)list.at(0);
            const Query query = compiled(c.mode, c.query);
            const Matcher matcher(query);
            std::vector<std::string> byRule;
            std::string scratch;
            for (std::size_t i = 0; i < list.count(); ++i) {
                const std::string_view entry = list.at(i);
                if (matcher.matches(entry))
                    byRule.emplace_back(matcher.listedForm(entry, scratch));
            }
            const WordList fresh = WordList::fromText(text);
            if (located)
                (void)fresh.at(0);
            RecordingView view;
            SearchRun(fresh, view).run(query);
            ASSERT_GT(byRule.size(), 100u) << c.name;
            EXPECT_EQ(view.results, byRule) << c.name << (located ? ", table" : "");
        }
    }
}

// A list of one huge entry, or of a few, is no stretch without event points:
// the scans cross an entry in pieces, not as one slice.
TEST(EventPoints, HugeEntriesAreCrossedInPieces)
{
    const std::string oneLine(8 * kMiB, 'b');
    std::string fewLines;
    for (int line = 0; line < 4; ++line)
        fewLines += std::string(2 * kMiB, 'b') + "\n";
    const Case cases[] = {
        {"Contains", SearchMode::Contains, "qzx"},
        {"Begins With", SearchMode::BeginsWith, "qz"},
        {"Ends With", SearchMode::EndsWith, "zq"},
        {"Pattern, rare bytes", SearchMode::Pattern, "*qz*"},
        {"Pattern, no plain character", SearchMode::Pattern, "*[q]?[z]*"},
    };
    const std::string* const texts[] = {&oneLine, &fewLines};
    for (const std::string* text : texts) {
        for (const Case& c : cases) {
            const WordList list = WordList::fromText(*text);
            RecordingView view;
            SearchRun(list, view).run(compiled(c.mode, c.query));
            EXPECT_TRUE(view.results.empty()) << c.name;
            EXPECT_GE(static_cast<std::size_t>(view.eventPoints), text->size() / kMiB)
                << c.name << (text == &oneLine ? ", one line" : ", few lines");
        }
    }
}

// A fragment that crosses the end of a piece of a huge entry is still found:
// the pieces a scan reads overlap. Each text puts the fragment at a few
// offsets about where a piece ends (a budget's bytes from where the scan
// starts), and what is listed is what the rule finds entry by entry.
TEST(EventPoints, FragmentsAcrossPiecesOfAHugeEntryAreFound)
{
    constexpr std::size_t kPiece = WorkMeter::kBudget;
    const auto filler = [](std::size_t bytes) { return std::string(bytes, 'b'); };
    struct Straddle {
        const char* name;
        SearchMode mode;
        std::string query;
        std::string (*text)(std::size_t shift, std::string (*filler)(std::size_t));
    };
    const Straddle cases[] = {
        {"Contains", SearchMode::Contains, "qzx",
         [](std::size_t shift, std::string (*fill)(std::size_t)) {
             return fill(2 * kPiece - 1 - shift) + "qzx" + fill(kPiece) + "\n" + fill(kPiece);
         }},
        {"Pattern", SearchMode::Pattern, "*qz*",
         [](std::size_t shift, std::string (*fill)(std::size_t)) {
             return fill(2 * kPiece - 1 - shift) + "qzx" + fill(kPiece) + "\n" + fill(kPiece);
         }},
        {"Ends With", SearchMode::EndsWith, "zq",
         [](std::size_t shift, std::string (*fill)(std::size_t)) {
             return fill(2 * kPiece - 2 - shift) + "zq\n" + fill(kPiece) + "zq";
         }},
        {"Begins With", SearchMode::BeginsWith, "qz",
         [](std::size_t shift, std::string (*fill)(std::size_t)) {
             return fill(kPiece - 1 - shift) + "\nqzx" + fill(2 * kPiece) + "\nqz";
         }},
    };
    for (const Straddle& c : cases) {
        for (std::size_t shift = 0; shift < 4; ++shift) {
            const std::string text = c.text(shift, +filler);
            const Query query = compiled(c.mode, c.query);
            const Matcher matcher(query);
            const WordList byEntry = WordList::fromText(text);
            std::vector<std::string> byRule;
            for (std::size_t i = 0; i < byEntry.count(); ++i) {
                if (matcher.matches(byEntry.at(i)))
                    byRule.emplace_back(byEntry.at(i));
            }
            const WordList list = WordList::fromText(text);
            RecordingView view;
            SearchRun(list, view).run(query);
            ASSERT_FALSE(byRule.empty()) << c.name;
            EXPECT_EQ(view.results, byRule) << c.name << ", shifted by " << shift;
        }
    }
}

} // namespace
} // namespace vededa
