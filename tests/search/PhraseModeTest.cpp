// The Phrases mode through the run, as both programs search: the window's
// SearchRun over a list loaded whole, the command line's searchPieces and
// countPieces over one read in pieces, against the brute force of
// tests/support/ReferencePhrases.h; what compiling refuses; the stop.

#include "search/ListPieces.h"
#include "search/Query.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/ReferencePhrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace vededa {
namespace {

using testing_support::compiled;
using testing_support::RecordingView;

std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return text;
}

// A view that also keeps each match's entries as stored.
class EntriesView final : public RecordingView {
public:
    bool matched(const Match& match) override
    {
        std::vector<std::string> stored;
        for (const std::string_view entry : match.entries())
            stored.emplace_back(entry);
        entries.push_back(stored);
        characters.push_back(match.characters());
        return RecordingView::matched(match) && (stopAtMatch == 0 || results.size() < stopAtMatch);
    }

    std::vector<std::vector<std::string>> entries;
    std::vector<std::size_t> characters;
    std::size_t stopAtMatch = 0;
};

// Reads `text` a few bytes at a time.
ListPieces::Read readerOf(const std::string& text, std::size_t step)
{
    return [&text, step, at = std::size_t{0}](char* into, std::size_t room) mutable {
        const std::size_t give = std::min({room, step, text.size() - at});
        std::memcpy(into, text.data() + at, give);
        at += give;
        return static_cast<std::ptrdiff_t>(give);
    };
}

std::size_t wordsIn(const std::string& phrase)
{
    return static_cast<std::size_t>(std::count(phrase.begin(), phrase.end(), ' ')) + 1;
}

// Random small lists, as the engine's own differential test makes them,
// searched through the run: the same phrases as the brute force, each with
// its words' entries; fewer words first by default (no word has a level),
// exactly the brute force's order A to Z; the command line's search over the
// list in pieces lists the same lines in the same order, and its count and
// summary agree.
TEST(PhraseMode, RunAgreesWithTheBruteForceOnRandomLists)
{
    std::mt19937 random(33);
    const std::vector<std::string> characters = {"a", "b", "e", "r", "t", "A", "E", "\xc3\xa9", "\xe9", " "};
    const auto pick
        = [&](std::size_t below) { return std::uniform_int_distribution<std::size_t>(0, below - 1)(random); };
    for (int round = 0; round < 400; ++round) {
        std::vector<std::string> pieces = characters;
        std::shuffle(pieces.begin(), pieces.end(), random);
        pieces.resize(2 + pick(3));
        std::vector<std::string> entries;
        for (std::size_t i = 1 + pick(25); i > 0; --i) {
            std::string entry;
            for (std::size_t c = pick(8) == 0 ? 0 : 1 + pick(3); c > 0; --c)
                entry += pieces[pick(pieces.size())];
            entries.push_back(entry);
        }
        reference::PhraseAsk ask;
        for (std::size_t i = 1 + pick(3); i > 0; --i)
            ask.query += entries[pick(entries.size())] + " ";
        SearchOptions options;
        if (pick(2) == 0)
            ask.words = options.words = 1 + pick(5);
        if (pick(4) == 0) {
            options.lengths = {pick(3), 1 + pick(4)};
            ask.min = options.lengths.min;
            ask.max = options.lengths.max;
        }
        if (pick(4) == 0)
            ask.with = options.with = entries[pick(entries.size())];
        if (pick(3) == 0)
            options.order = ListOrder::AToZ;
        const std::string text = joined(entries);
        const std::optional<std::vector<reference::ReferencePhrase>> expected = reference::phrases(entries, ask);
        const std::optional<Query> query = testing_support::compiledIfValid(SearchMode::Phrases, ask.query, options);
        // Refused (limits above the letters, a `with` word holding a blank,
        // no letters) exactly where the brute force finds nothing to search
        // or the limits cannot be met.
        if (!expected) {
            EXPECT_FALSE(query) << ask.query;
            continue;
        }
        if (!query)
            continue; // limits told as a usage error: the table below checks which
        const WordList list = WordList::fromText(text);
        EntriesView view;
        SearchRun(list, view).run(*query);
        ASSERT_EQ(view.results.size(), expected->size()) << "query '" << ask.query << "' over '" << text << "'";
        std::vector<std::string> sorted = view.results;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < expected->size(); ++i) {
            const reference::ReferencePhrase& phrase = (*expected)[i];
            ASSERT_EQ(sorted[i], phrase.text) << ask.query;
            const auto at = static_cast<std::size_t>(std::find(view.results.begin(), view.results.end(), phrase.text)
                                                     - view.results.begin());
            std::vector<std::string> stored;
            for (const reference::ReferencePhraseWord& word : phrase.words)
                stored.push_back(entries[word.entry]);
            EXPECT_EQ(view.entries[at], stored) << phrase.text;
            EXPECT_EQ(view.characters[at], reference::length(phrase.text)) << phrase.text;
        }
        if (options.order == ListOrder::AToZ)
            EXPECT_EQ(view.results, sorted) << ask.query;
        else
            EXPECT_TRUE(
                std::is_sorted(view.results.begin(), view.results.end(),
                               [](const std::string& a, const std::string& b) { return wordsIn(a) < wordsIn(b); }))
                << ask.query;
        EXPECT_EQ(view.status, reference::status(ask.query.substr(0, ask.query.size()), expected->size()));

        ListPieces read(readerOf(text, 1 + pick(7)), 1 + pick(12));
        RecordingView streamed;
        const std::optional<PiecesOutcome> outcome = searchPieces(read, streamed, *query);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(streamed.results, view.results) << ask.query;
        EXPECT_EQ(outcome->listed, expected->size());
        EXPECT_EQ(outcome->summary, view.status);
        ListPieces counted(readerOf(text, 1 + pick(7)), 1 + pick(12));
        const std::optional<PiecesOutcome> count = countPieces(counted, *query);
        ASSERT_TRUE(count);
        EXPECT_EQ(count->listed, expected->size()) << ask.query;
        EXPECT_EQ(count->summary, view.status);
    }
}

struct Case {
    const char* what;
    std::vector<std::string> entries;
    std::string query;
    SearchOptions options;
    std::vector<std::string> listed; // in order
};

SearchOptions words(std::size_t most)
{
    SearchOptions options;
    options.words = most;
    return options;
}

SearchOptions with(std::string word, std::size_t most = 3)
{
    SearchOptions options = words(most);
    options.with = std::move(word);
    return options;
}

SearchOptions lengths(std::size_t min, std::size_t max)
{
    SearchOptions options;
    options.lengths = {min, max};
    return options;
}

SearchOptions aToZ()
{
    SearchOptions options;
    options.order = ListOrder::AToZ;
    return options;
}

TEST(PhraseMode, CasesListWhatTheyShould)
{
    const std::vector<std::string> room = {"dirty", "room", "moor", "dormitory", "Dirt", "roomy", "tidy", "rory"};
    // Within a number of words, the order is the search's own: compared
    // sorted, but for A to Z.
    const std::vector<Case> cases = {
        {"an enumeration: those lengths, in its order",
         room,
         "dormitory (4,5)",
         {},
         {"dirt roomy", "moor dirty", "room dirty"}},
        {"one, two and three words", room, "dormitory", {}, {"dirty moor", "dirty room", "dormitory", "roomy dirt"}},
        {"one word at most", room, "dormitory", words(1), {"dormitory"}},
        {"with a word, in any case", room, "dormitory", with("ROOM"), {"dirty room"}},
        {"each word's length bounded", room, "dormitory", lengths(4, 5), {"dirty moor", "dirty room", "roomy dirt"}},
        {"A to Z", room, "dormitory", aToZ(), {"dirty moor", "dirty room", "dormitory", "roomy dirt"}},
        {"a word used twice where the letters allow",
         {"ab", "ba", "abab"},
         "aabb",
         {},
         {"ab ab", "ab ba", "abab", "ba ba"}},
        {"entries alike by case are one word, shown as the first",
         {"Ab", "ab", "AB", "b", "a"},
         "ab",
         {},
         {"ab", "b a"}},
        {"repeats: each letter as often as given", {"aa", "a"}, "a a a", {}, {"a a a", "aa a"}},
        {"accents are letters of their own",
         {"caf\xc3\xa9", "cafe", "\xc3\xa9", "caf"},
         "\xc3\xa9 fac",
         {},
         {"caf \xc3\xa9", "caf\xc3\xa9"}},
        {"an entry with a blank is no word", {"b a", "a", "b"}, "ab", {}, {"a b"}},
        {"nothing adds up", {"ab", "c"}, "abd", {}, {}},
    };
    for (const Case& c : cases) {
        const WordList list = WordList::fromText(joined(c.entries));
        RecordingView view;
        SearchRun(list, view).run(compiled(SearchMode::Phrases, c.query, c.options));
        if (c.options.order != ListOrder::AToZ)
            std::sort(view.results.begin(), view.results.end());
        EXPECT_EQ(view.results, c.listed) << c.what;
        EXPECT_EQ(view.status, reference::status(c.query, c.listed.size())) << c.what;
    }
}

struct Refusal {
    std::string query;
    SearchOptions options;
    QueryProblem::Kind kind;
    QueryProblem::Option option = QueryProblem::Option::None;
};

SearchOptions blank()
{
    SearchOptions options;
    options.blank = '?';
    return options;
}

SearchOptions has(std::string letters)
{
    SearchOptions options;
    options.has = std::move(letters);
    return options;
}

SearchOptions lacks(std::string letters)
{
    SearchOptions options;
    options.lacks = std::move(letters);
    return options;
}

SearchOptions longestFirst()
{
    SearchOptions options;
    options.order = ListOrder::LongestFirst;
    return options;
}

// Told before any search, at once: the front ends say these as usage
// errors or in the status line.
TEST(PhraseMode, CompileRefusesWhatCannotBeSearched)
{
    using Kind = QueryProblem::Kind;
    using Option = QueryProblem::Option;
    const std::vector<Refusal> refusals = {
        {"abc (2,2)", {}, Kind::PhraseUnreadable},
        {std::string(40, 'a'), {}, Kind::PhraseUnreadable},
        {"  ", {}, Kind::PhraseUnreadable},
        {"abc", words(4), Kind::PhraseLimits},
        {"abc", words(0), Kind::PhraseLimits},
        {"abcd (1,1,2)", words(2), Kind::PhraseLimits},
        {"abc", with("a b"), Kind::PhraseLimits},
        {"abc", blank(), Kind::OptionDoesNotApply, Option::Blank},
        {"abc", has("a"), Kind::OptionDoesNotApply, Option::Has},
        {"abc", lacks("z"), Kind::OptionDoesNotApply, Option::Lacks},
        {"abc", longestFirst(), Kind::OptionDoesNotApply, Option::LongestFirst},
    };
    for (const Refusal& refusal : refusals) {
        const auto query = Query::compile(SearchMode::Phrases, refusal.query, refusal.options);
        const auto* problem = std::get_if<QueryProblem>(&query);
        ASSERT_NE(problem, nullptr) << refusal.query;
        EXPECT_EQ(problem->kind, refusal.kind) << refusal.query;
        EXPECT_EQ(problem->option, refusal.option) << refusal.query;
        if (refusal.kind != Kind::OptionDoesNotApply) {
            EXPECT_FALSE(problem->detail.empty()) << refusal.query;
        }
    }
    // 39 letters can be searched for; three of them make three words.
    EXPECT_TRUE(testing_support::compiledIfValid(SearchMode::Phrases, std::string(39, 'a')));
    EXPECT_TRUE(testing_support::compiledIfValid(SearchMode::Phrases, "abc", words(3)));
}

// Many words of the query's letters, no five of which add up to its seventeen:
// the search is long and finds nothing, and yet reaches the run's event points; told to
// stop at one, it ends there, listing nothing more and writing no summary.
TEST(PhraseMode, EventPointsComeWhileNothingIsFoundAndStopTheRun)
{
    std::vector<std::string> entries;
    for (char a = 'a'; a <= 'p'; ++a)
        for (char b = 'a'; b <= 'p'; ++b)
            for (char c = 'a'; c <= 'p'; ++c)
                entries.push_back(std::string{a, b, c});
    const WordList list = WordList::fromText(joined(entries));
    const Query query = compiled(SearchMode::Phrases, "abcdefghijklmnopa", words(5));
    RecordingView whole;
    SearchRun(list, whole).run(query);
    EXPECT_TRUE(whole.results.empty());
    EXPECT_EQ(whole.status, reference::status("abcdefghijklmnopa", 0));
    ASSERT_GT(whole.eventPoints, 5);

    RecordingView stopping;
    stopping.stopAtEvents = 3;
    SearchRun run(list, stopping);
    run.run(query);
    EXPECT_TRUE(run.stopped());
    EXPECT_EQ(stopping.eventPoints, 3);
    EXPECT_TRUE(stopping.status.empty());
}

// Stopped by its sink after some phrases, or at an event point between
// them: what was listed is the start of the whole run's list, and nothing
// follows the stop.
TEST(PhraseMode, StopEndsTheListingWhereItCame)
{
    std::vector<std::string> entries;
    for (const char* word : {"a", "b", "c", "d", "e", "ab", "cd", "de", "abc", "bcd", "cde", "abcde", "ea", "dc"})
        entries.emplace_back(word);
    const WordList list = WordList::fromText(joined(entries));
    const Query query = compiled(SearchMode::Phrases, "abcde", words(5));
    EntriesView whole;
    SearchRun(list, whole).run(query);
    ASSERT_GT(whole.results.size(), 10u);
    for (std::size_t stopAt = 1; stopAt < 5; ++stopAt) {
        EntriesView stopping;
        stopping.stopAtMatch = stopAt;
        SearchRun run(list, stopping);
        run.run(query);
        EXPECT_TRUE(run.stopped());
        EXPECT_EQ(stopping.results,
                  std::vector<std::string>(whole.results.begin(),
                                           whole.results.begin() + static_cast<std::ptrdiff_t>(stopAt)));
        EXPECT_TRUE(stopping.status.empty());
    }
}

} // namespace
} // namespace vededa
