#include "search/SearchRun.h"
#include "search/StatusLine.h"

#include "search/ListPieces.h"
#include "search/TextOps.h"
#include "search/WordList.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

using vededa::testing_support::compiled;

namespace vededa {
namespace {

using testing_support::RecordingView;
using Calls = std::vector<std::string>;

const WordList kList = WordList::fromText("act\nCat\ndog\ncats\ntac\n");

TEST(SearchRun, UnscrambleMakesTheViewCallsInOrder)
{
    RecordingView view;
    EXPECT_EQ(SearchRun(kList, view).run(compiled(SearchMode::Unscramble, "tca")), 3u);
    EXPECT_EQ(view.calls,
              (Calls{"clear", "status ", "pause 20", "events", "add act", "add cat", "add tac",
                     "status Total match found for: tca = 3", "events"}));
}

TEST(SearchRun, NoMatchSaysSoWithTheQuery)
{
    RecordingView view;
    EXPECT_EQ(SearchRun(kList, view).run(compiled(SearchMode::Contains, "zzz")), 0u);
    EXPECT_EQ(view.calls,
              (Calls{"clear", "status ", "pause 20", "events", "status No match found for: zzz", "events"}));
}

TEST(SearchRun, FillInWritesStatusAfterEverySameLengthWord)
{
    RecordingView view;
    EXPECT_EQ(SearchRun(kList, view).run(compiled(SearchMode::FillIn, "c*t")), 1u);
    EXPECT_EQ(view.calls,
              (Calls{"clear", "status ", "pause 20", "events", "status No match found for: c*t", "events", // act
                     "add Cat", "status Total match found for: c*t = 1", "events",
                     "status Total match found for: c*t = 1", "events", // dog
                     // cats has another length: skipped silently
                     "status Total match found for: c*t = 1", "events"})); // tac
}

TEST(SearchRun, FillInLeavesStatusEmptyWhenNoWordHasTheQueryLength)
{
    RecordingView view;
    EXPECT_EQ(SearchRun(kList, view).run(compiled(SearchMode::FillIn, "c*****t")), 0u);
    EXPECT_EQ(view.calls, (Calls{"clear", "status ", "pause 20", "events"}));
    EXPECT_EQ(view.status, "");
}

TEST(SearchRun, EmptyListListsNothingAndSaysSo)
{
    const WordList empty;
    for (SearchMode mode :
         {SearchMode::Unscramble, SearchMode::BeginsWith, SearchMode::Contains, SearchMode::EndsWith}) {
        RecordingView view;
        EXPECT_EQ(SearchRun(empty, view).run(compiled(mode, "a")), 0u);
        EXPECT_TRUE(view.results.empty());
        EXPECT_EQ(view.status, "No match found for: a");
    }
    RecordingView fillIn;
    SearchRun(empty, fillIn).run(compiled(SearchMode::FillIn, "a"));
    EXPECT_EQ(fillIn.status, "");
}

TEST(SearchRun, CountsListedStringsNotDisplayLines)
{
    // A word far wider than any result area still counts once.
    const std::string longWord(5000, 'x');
    const WordList list = WordList::fromText(longWord + "\n" + longWord + "y\n");
    RecordingView view;
    SearchRun(list, view).run(compiled(SearchMode::BeginsWith, "x"));
    EXPECT_EQ(view.status, "Total match found for: x = 2");
}

TEST(SearchRun, DuplicatesAreListedAndCountedTwice)
{
    const WordList list = WordList::fromText("tac\nact\ntac\n");
    RecordingView view;
    SearchRun(list, view).run(compiled(SearchMode::Unscramble, "cat"));
    EXPECT_EQ(view.results, (std::vector<std::string>{"tac", "act", "tac"}));
    EXPECT_EQ(view.status, "Total match found for: cat = 3");
}

TEST(SearchRun, SecondRunReplacesTheFirst)
{
    RecordingView view;
    SearchRun run(kList, view);
    run.run(compiled(SearchMode::BeginsWith, "ca"));
    const auto firstResults = view.results;
    const auto firstStatus = view.status;
    run.run(compiled(SearchMode::BeginsWith, "ca"));
    EXPECT_EQ(view.results, firstResults);
    EXPECT_EQ(view.status, firstStatus);
    EXPECT_EQ(view.results, (std::vector<std::string>{"Cat", "cats"}));
}

// Entries of every length from 0 to 4 bytes, in both cases.
const WordList kLengths = WordList::fromText("a\nab\nabc\nabcd\n\nABC\nAB\n");

struct BoundsCase {
    SearchMode mode;
    std::string query;
    LengthBounds lengths;
    std::vector<std::string> expected;
};

TEST(SearchRun, LengthBoundsAreInclusiveInEveryMode)
{
    using M = SearchMode;
    const std::vector<BoundsCase> cases = {
        {M::Contains, "a", {2, 3}, {"ab", "abc", "ABC", "AB"}},
        {M::BeginsWith, "a", {3, 3}, {"abc", "ABC"}},
        {M::BeginsWith, "", {2, 3}, {"ab", "abc", "ABC", "AB"}},
        {M::BeginsWith, "", {0, 0}, {""}},
        {M::EndsWith, "c", {0, 3}, {"abc", "ABC"}},
        {M::EndsWith, "c", {4, SIZE_MAX}, {}},
        {M::FillIn, "a*c", {3, 3}, {"abc", "ABC"}},
        {M::Unscramble, "cba", {3, 4}, {"abc", "abc"}},
        {M::Unscramble, "cba", {4, 4}, {}},
        {M::Words, "abcd", {2, 3}, {"ab", "abc", "abc", "ab"}},
        {M::Words, "abcd", {4, 4}, {"abcd"}},
        {M::Contains, "a", {3, 2}, {}}, // bounds that cross admit nothing
    };
    for (const BoundsCase& c : cases) {
        RecordingView view;
        SearchOptions options;
        options.lengths = c.lengths;
        const std::size_t listed = SearchRun(kLengths, view).run(compiled(c.mode, c.query, options));
        EXPECT_EQ(view.results, c.expected)
            << modeInfo(c.mode).name << " '" << c.query << "' " << c.lengths.min << ".." << c.lengths.max;
        EXPECT_EQ(listed, c.expected.size());
        EXPECT_EQ(view.status, statusMessage(c.query, c.expected.size()));
    }
}

TEST(SearchRun, FillInBoundedStillCountsAfterEveryWordOfQueryLength)
{
    RecordingView view;
    SearchOptions options;
    options.lengths.max = 2;
    EXPECT_EQ(SearchRun(kLengths, view).run(compiled(SearchMode::FillIn, "a*c", options)), 0u);
    EXPECT_EQ(view.calls,
              (Calls{"clear", "status ", "pause 20", "events", "status No match found for: a*c", "events",
                     "status No match found for: a*c", "events"}));
}

// Ties keep the list's order; A to Z compares the listed form with A-Z folded,
// bytes above 0x7F after every ASCII byte.
// Lengths count characters: "caf\xC3\xA9" is four letters, "caf\xE9" (Windows-1252)
// four bytes that are no UTF-8, "\xE2\x82\xAC" one.
const WordList kAccented = WordList::fromText("caf\xC3\xA9\ncafe\ncaf\xC3\xA9s\n\xE2\x82\xAC\ncaf\xE9\nab\n");

TEST(SearchRun, LengthsCountCharacters)
{
    using M = SearchMode;
    const std::vector<BoundsCase> cases = {
        {M::BeginsWith, "", {4, 4}, {"caf\xC3\xA9", "cafe", "caf\xE9"}},
        {M::BeginsWith, "", {1, 2}, {"\xE2\x82\xAC", "ab"}},
        {M::Contains, "caf", {5, 5}, {"caf\xC3\xA9s"}},
        {M::Words, "sfac\xC3\xA9", {0, 4}, {"caf\xC3\xA9"}},
    };
    for (const BoundsCase& c : cases) {
        RecordingView view;
        SearchOptions options;
        options.lengths = c.lengths;
        SearchRun(kAccented, view).run(compiled(c.mode, c.query, options));
        EXPECT_EQ(view.results, c.expected) << modeInfo(c.mode).name << " '" << c.query << "'";
    }
    RecordingView view;
    SearchOptions options;
    options.order = ListOrder::LongestFirst;
    SearchRun(kAccented, view).run(compiled(M::BeginsWith, "", options));
    EXPECT_EQ(view.results,
              (std::vector<std::string>{"caf\xC3\xA9s", "caf\xC3\xA9", "cafe", "caf\xE9", "ab", "\xE2\x82\xAC"}));
}

// Fill In writes its status after every entry of as many characters as the
// query: here after "caf\xC3\xA9" and "cafe", not after "caf\xC3\xA9s" (five letters, six bytes).
TEST(SearchRun, FillInStatusFollowsEntriesOfTheQuerysLetterCount)
{
    RecordingView view;
    SearchRun(WordList::fromText("caf\xC3\xA9\ncaf\xC3\xA9s\ncafe\n"), view).run(compiled(SearchMode::FillIn, "ca**"));
    EXPECT_EQ(
        view.calls,
        (Calls{"clear", "status ", "pause 20", "events", "add caf\xC3\xA9", "status Total match found for: ca** = 1",
               "events", "add cafe", "status Total match found for: ca** = 2", "events"}));
}

const WordList kToOrder = WordList::fromText("bb\nA\nccc\nB\na\nBB\n\xC3\xA9t\xC3\xA9\nab\nZ\n");

struct OrderCase {
    SearchMode mode;
    std::string query;
    ListOrder order;
    std::vector<std::string> expected;
};

TEST(SearchRun, OrdersWhatItListsAndTiesKeepTheListsOrder)
{
    using M = SearchMode;
    using O = ListOrder;
    const std::vector<OrderCase> cases = {
        {M::BeginsWith, "", O::AsListed, {"bb", "A", "ccc", "B", "a", "BB", "\xC3\xA9t\xC3\xA9", "ab", "Z"}},
        // "\xC3\xA9t\xC3\xA9" is three letters, as long as "ccc" and after it in the list.
        {M::BeginsWith, "", O::LongestFirst, {"ccc", "\xC3\xA9t\xC3\xA9", "bb", "BB", "ab", "A", "B", "a", "Z"}},
        {M::BeginsWith, "", O::AToZ, {"A", "a", "ab", "B", "bb", "BB", "ccc", "Z", "\xC3\xA9t\xC3\xA9"}},
        {M::Contains, "b", O::AToZ, {"ab", "B", "bb", "BB"}},
        // The listed form is lower-cased: "bb" twice, in the list's order.
        {M::Unscramble, "bb", O::AToZ, {"bb", "bb"}},
        {M::Words, "abc", O::LongestFirst, {"ab", "a", "b", "a"}},
        {M::FillIn, "*", O::AToZ, {"A", "a", "B", "Z"}},
        {M::EndsWith, "zz", O::LongestFirst, {}},
    };
    for (const OrderCase& c : cases) {
        RecordingView view;
        SearchOptions options;
        options.order = c.order;
        const std::size_t listed = SearchRun(kToOrder, view).run(compiled(c.mode, c.query, options));
        EXPECT_EQ(view.results, c.expected)
            << modeInfo(c.mode).name << " '" << c.query << "' order " << static_cast<int>(c.order);
        EXPECT_EQ(listed, c.expected.size());
        EXPECT_EQ(view.status, statusMessage(c.query, c.expected.size()));
    }
}

// The matches are held while the pass runs, then given before the summary;
// the pass still pauses and handles events where it would.
TEST(SearchRun, OrderedMatchesComeBeforeTheSummary)
{
    RecordingView view;
    SearchOptions options;
    options.order = ListOrder::LongestFirst;
    EXPECT_EQ(SearchRun(kList, view).run(compiled(SearchMode::Contains, "a", options)), 4u);
    EXPECT_EQ(view.calls,
              (Calls{"clear", "status ", "pause 20", "events", "add cats", "add act", "add Cat", "add tac",
                     "status Total match found for: a = 4", "events"}));
}

// Lines too long to count one slot per length are ordered by comparison.
TEST(SearchRun, LongestFirstOrdersVeryLongLines)
{
    const std::string huge(70000, 'a');
    const std::string longer(70001, 'a');
    // Either side of the longest length counted.
    const std::string counted(65536, 'b');
    const std::string compared(65537, 'c');
    const WordList list
        = WordList::fromText("a\n" + huge + "\n" + counted + "\naa\n" + longer + "\n" + compared + "\n" + huge + "\n");
    RecordingView view;
    SearchOptions options;
    options.order = ListOrder::LongestFirst;
    SearchRun(list, view).run(compiled(SearchMode::BeginsWith, "", options));
    EXPECT_EQ(view.results, (std::vector<std::string>{longer, huge, huge, compared, counted, "aa", "a"}));
}

// Enough lines, of enough lengths, to fill many of the runs and blocks the
// matches are held in, a few too long to have runs of their own length among
// them: both orders against a plain stable sort, from a whole list and from
// one read in pieces.
TEST(SearchRun, OrdersManyLinesAsAPlainStableSortWould)
{
    std::string text;
    std::vector<std::string> asListed;
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 200000; ++i) {
        const std::size_t length = (next() >> 8) % 24 + ((i % 5000) == 7 ? 65537 + next() % 3 : 0);
        std::string line;
        for (std::size_t j = 0; j < length; ++j)
            line += "aBcZ-\xC3\xA9"[(next() >> 8) % 7];
        text += line + "\n";
        asListed.push_back(std::move(line));
    }
    const WordList list = WordList::fromText(text);
    std::vector<std::string> longestFirst = asListed;
    std::stable_sort(longestFirst.begin(), longestFirst.end(), [](const std::string& a, const std::string& b) {
        return reference::length(a) > reference::length(b);
    });
    std::vector<std::string> aToZ = asListed;
    std::stable_sort(aToZ.begin(), aToZ.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(lowerAscii(x)) < static_cast<unsigned char>(lowerAscii(y));
        });
    });

    for (const auto& [order, expected] :
         {std::pair{ListOrder::LongestFirst, &longestFirst}, std::pair{ListOrder::AToZ, &aToZ}}) {
        SearchOptions options;
        options.order = order;
        RecordingView whole;
        SearchRun(list, whole).run(compiled(SearchMode::BeginsWith, "", options));
        EXPECT_TRUE(whole.results == *expected) << "whole list, order " << static_cast<int>(order);

        ListPieces pieces([&text, at = std::size_t{0}](char* into, std::size_t room) mutable {
            const std::size_t give = std::min(room, text.size() - at);
            std::memcpy(into, text.data() + at, give);
            at += give;
            return static_cast<std::ptrdiff_t>(give);
        });
        RecordingView inPieces;
        const std::optional<PiecesOutcome> outcome
            = searchPieces(pieces, inPieces, compiled(SearchMode::BeginsWith, "", options));
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->listed, asListed.size());
        EXPECT_TRUE(inPieces.results == *expected) << "in pieces, order " << static_cast<int>(order);
    }
}

// A view's event point that says to stop ends the run there: nothing more
// is listed, held matches are not handed on, no summary is written, and the
// view is asked nothing more. Fill In stops between its words.
TEST(SearchRun, StopsAtTheEventPointThatSaysSo)
{
    struct Case {
        const char* name;
        SearchMode mode;
        const char* query;
        ListOrder order;
        int stopAt;
        std::size_t listed;
        Calls calls;
    };
    const Case cases[] = {
        {"before the pass", SearchMode::Unscramble, "tca", ListOrder::AsListed, 1, 0,
         Calls{"clear", "status ", "pause 20", "events"}},
        {"after the summary", SearchMode::Unscramble, "tca", ListOrder::AsListed, 2, 3,
         Calls{"clear", "status ", "pause 20", "events", "add act", "add cat", "add tac",
               "status Total match found for: tca = 3", "events"}},
        {"held, before the pass", SearchMode::Contains, "a", ListOrder::AToZ, 1, 0,
         Calls{"clear", "status ", "pause 20", "events"}},
        {"Fill In, after its first word", SearchMode::FillIn, "c*t", ListOrder::AsListed, 2, 0,
         Calls{"clear", "status ", "pause 20", "events", "status No match found for: c*t", "events"}},
        {"Fill In, after its second word", SearchMode::FillIn, "c*t", ListOrder::AsListed, 3, 1,
         Calls{"clear", "status ", "pause 20", "events", "status No match found for: c*t", "events", "add Cat",
               "status Total match found for: c*t = 1", "events"}},
    };
    for (const Case& c : cases) {
        RecordingView view;
        view.stopAtEvents = c.stopAt;
        SearchOptions options;
        options.order = c.order;
        SearchRun run(kList, view);
        EXPECT_EQ(run.run(compiled(c.mode, c.query, options)), c.listed) << c.name;
        EXPECT_EQ(view.calls, c.calls) << c.name;
        EXPECT_TRUE(run.stopped()) << c.name;
    }
}

// Held matches are handed on between event points of their own; a stop at
// one of them ends the handing on and the run.
TEST(SearchRun, StopsWhileHoldingMatches)
{
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += 'a';
        text += std::to_string(i);
        text += '\n';
    }
    const WordList list = WordList::fromText(text);
    RecordingView view;
    view.stopAtEvents = 2; // the first event point the held lines make
    SearchOptions options;
    options.order = ListOrder::LongestFirst;
    SearchRun run(list, view);
    run.run(compiled(SearchMode::BeginsWith, "a", options));
    EXPECT_TRUE(run.stopped());
    EXPECT_TRUE(view.results.empty());
    EXPECT_EQ(view.status, "");
    EXPECT_EQ(view.eventPoints, 2);
}

// A view that never says to stop (the command line's) sees the whole run.
TEST(SearchRun, RunsToItsEndWhenTheViewGoesOn)
{
    RecordingView view;
    SearchRun run(kList, view);
    run.run(compiled(SearchMode::FillIn, "c*t"));
    EXPECT_FALSE(run.stopped());
    EXPECT_EQ(view.status, "Total match found for: c*t = 1");
}

TEST(StatusMessage, Texts)
{
    EXPECT_EQ(statusMessage("tca", 2), "Total match found for: tca = 2");
    EXPECT_EQ(statusMessage("tca", 0), "No match found for: tca");
    EXPECT_EQ(statusMessage("", 1234567), "Total match found for:  = 1234567");
}

} // namespace
} // namespace vededa
