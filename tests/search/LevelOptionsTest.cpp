// The level options (--level, --sort common, --show-level) in every mode
// that tests one entry, against the plain model in tests/support/Reference.h
// (listedByLevel), over a level table of the test's own: through the
// window's run (one entry at a time through the index), and through the
// command line's search over pieces, both with the table alone (the matches
// gathered and looked up many at a time) and with the index.

#include "search/ListPieces.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "search/internal/LevelStages.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/LevelFixture.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

using testing_support::LevelFixture;
using testing_support::RecordingView;
using Lines = std::vector<std::string>;

// The option sets tried, each with the plain model's narrowing.
struct LevelAsk {
    SearchOptions options;
    bool commonest;
};

std::vector<LevelAsk> levelAsks()
{
    std::vector<LevelAsk> asks;
    for (const std::optional<std::uint8_t> level :
         {std::optional<std::uint8_t>(), std::optional<std::uint8_t>(0), std::optional<std::uint8_t>(35),
          std::optional<std::uint8_t>(100)}) {
        for (const ListOrder order : {ListOrder::AsListed, ListOrder::Commonest}) {
            for (const bool show : {false, true}) {
                SearchOptions options;
                options.level = level;
                options.order = order;
                options.showLevel = show;
                if (options.needsLevels())
                    asks.push_back({options, order == ListOrder::Commonest});
            }
        }
    }
    // With the other options: a blank and bounds, and the letter rules.
    SearchOptions blank;
    blank.blank = '?';
    blank.lengths = {1, 3};
    blank.level = 50;
    blank.order = ListOrder::Commonest;
    asks.push_back({blank, true});
    SearchOptions letters;
    letters.has = "a";
    letters.lacks = "c";
    letters.showLevel = true;
    asks.push_back({letters, false});
    return asks;
}

reference::Narrowing narrowingOf(const SearchOptions& options, const LevelFixture& fixture)
{
    reference::Narrowing narrowing{options.blank, options.lengths.min, options.lengths.max, options.has, options.lacks};
    narrowing.levels = &fixture.levels;
    if (options.level)
        narrowing.most = *options.level;
    return narrowing;
}

// The command line's search over `text` read in small pieces.
std::optional<Lines> inPieces(const std::string& text, const Query& query, std::string* summary = nullptr)
{
    std::size_t at = 0;
    ListPieces pieces(
        [&](char* into, std::size_t room) {
            const std::size_t give = std::min({room, std::size_t{3}, text.size() - at});
            std::memcpy(into, text.data() + at, give);
            at += give;
            return static_cast<std::ptrdiff_t>(give);
        },
        5);
    RecordingView view;
    const std::optional<PiecesOutcome> outcome = searchPieces(pieces, view, query);
    if (!outcome)
        return std::nullopt;
    if (summary != nullptr)
        *summary = outcome->summary;
    return view.results;
}

void checkList(const std::string& text, const std::string& query, std::size_t seed)
{
    const Lines entries = reference::entries(text);
    const LevelFixture fixture = testing_support::levelFixture(entries, seed);
    const WordList list = WordList::fromText(text);
    const WordList reloaded = WordList::fromText(text);
    for (const ModeInfo& info : modes()) {
        if (!reference::perEntry(info.mode))
            continue; // phrases: PhraseModeTest.cpp
        for (const LevelAsk& ask : levelAsks()) {
            if (ask.options.blank && !info.takesBlank)
                continue;
            const reference::Narrowing narrowing = narrowingOf(ask.options, fixture);
            if (!reference::searchable(info.mode, query, narrowing))
                continue;
            const Lines expected
                = reference::listedByLevel(entries, info.mode, query, narrowing, ask.commonest, ask.options.showLevel);
            const std::string what = std::string(info.name) + " '" + query + "' level "
                + (ask.options.level ? std::to_string(*ask.options.level) : "-") + (ask.commonest ? " common" : "")
                + (ask.options.showLevel ? " shown" : "") + " in:\n" + text;

            Query compiled = testing_support::compiled(info.mode, query, ask.options);
            compiled.useLevels(fixture.index());
            RecordingView window;
            SearchRun(list, window).run(compiled);
            ASSERT_EQ(window.results, expected) << what;
            // The same read from the list's own levels; and levels made for
            // another list (the same text loaded again, another table) are
            // never read for this one.
            compiled.useLevels(fixture.withListLevels(list));
            RecordingView fromList;
            SearchRun(list, fromList).run(compiled);
            ASSERT_EQ(fromList.results, expected) << what << "\n(the list's levels)";
            LevelSource stale = fixture.index();
            stale.listLevels = testing_support::levelFixture(entries, seed + 1).withListLevels(reloaded).listLevels;
            compiled.useLevels(stale);
            RecordingView notStale;
            SearchRun(list, notStale).run(compiled);
            ASSERT_EQ(notStale.results, expected) << what << "\n(another list's levels)";
            compiled.useLevels(fixture.index());
            // The status counts what was listed, Fill In's as it goes too.
            if (!ask.commonest && !ask.options.showLevel) {
                RecordingView plain;
                reference::pass(entries, info.mode, query, plain, narrowing);
                ASSERT_EQ(window.calls, plain.calls) << what;
            }
            ASSERT_EQ(inPieces(text, compiled), expected) << what << "\n(pieces, index)";
            compiled.useLevels(fixture.tableOnly());
            std::string summary;
            ASSERT_EQ(inPieces(text, compiled, &summary), expected) << what << "\n(pieces, table)";
            ASSERT_EQ(summary, reference::status(query, expected.size())) << what;
        }
    }
}

std::string randomText(std::mt19937& random, std::size_t most, std::string_view alphabet)
{
    std::uniform_int_distribution<std::size_t> length(0, most);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

TEST(LevelOptions, EveryModeMatchesThePlainModelOnTrickyLists)
{
    // Entries alike but for case (lower-cased alike in Unscramble and Words,
    // their levels their own), duplicates, ones the table cannot hold (a
    // tab, a leading '['), an empty one, UTF-8.
    const std::string lists[] = {
        "Cat\ncat\nCAT\nact\ntac\nCat\n",
        "a\n\nb\tc\n[ab\n#a\nab\nba\nBA\n\xC3\xA9t\xC3\xA9\nabc\ncab\n",
        "cart\ncast\ncent\nchat\ncoat\ncost\ncut\nCelt\n",
    };
    for (std::size_t seed = 0; seed < 6; ++seed) {
        for (const std::string& text : lists) {
            for (const std::string query : {"", "a", "ca", "c?t", "c*t", "act", "?a"})
                checkList(text, query, seed);
        }
    }
}

TEST(LevelOptions, EveryModeMatchesThePlainModelOnRandomLists)
{
    std::mt19937 random(20250317);
    for (int round = 0; round < 120; ++round) {
        const std::string text = randomText(random, 60, "aAbBc\n\n\t[\xC3\xA9");
        const std::string query = randomText(random, 3, "abB?*");
        checkList(text, query, static_cast<std::size_t>(round));
    }
}

// A to Z and longest first order by the listed form, never by the level
// after it; ties keep the list's order.
TEST(LevelOptions, ShownLevelsDoNotChangeTheOtherOrders)
{
    const std::string text = "cart\nCart\ncar\ncar\tx\nca\n";
    LevelFixture fixture;
    fixture.text = "[10]\nCart\n[35]\ncart\n[50]\nca\n";
    const WordList list = WordList::fromText(text);
    struct Case {
        SearchMode mode;
        std::string query;
        ListOrder order;
        Lines expected;
    };
    const Case cases[] = {
        {SearchMode::Unscramble, "trac", ListOrder::AToZ, {"cart\t35", "cart\t10"}},
        {SearchMode::BeginsWith, "ca", ListOrder::AToZ, {"ca\t50", "car\t-", "car\tx\t-", "cart\t35", "Cart\t10"}},
        {SearchMode::BeginsWith,
         "ca",
         ListOrder::LongestFirst,
         {"car\tx\t-", "cart\t35", "Cart\t10", "car\t-", "ca\t50"}},
    };
    for (const Case& one : cases) {
        SearchOptions options;
        options.order = one.order;
        options.showLevel = true;
        Query query = testing_support::compiled(one.mode, one.query, options);
        query.useLevels(LevelSource{nullptr, std::make_shared<const PendingLevelTable>(fixture.table())});
        EXPECT_EQ(inPieces(text, query), one.expected) << one.query;
        query.useLevels(LevelSource{std::make_shared<const LevelIndex>(fixture.table()), nullptr});
        RecordingView window;
        SearchRun(list, window).run(query);
        EXPECT_EQ(window.results, one.expected) << one.query;
    }
}

// The command line's gathered matches are looked up a batch at a time; batch
// after batch, they come out as one lookup at a time gives them.
TEST(LevelOptions, GatheredBatchesListAsOneLookupAtATime)
{
    Lines entries;
    for (int i = 0; i < 3000; ++i)
        entries.push_back("w" + std::to_string(i * 7919 % 4001));
    const LevelFixture fixture = testing_support::levelFixture(entries);
    const PendingLevelTable table(fixture.table());
    const LevelIndex index(fixture.table());
    SearchOptions options;
    options.level = 60;
    options.showLevel = true;
    RecordingView gatheredView;
    RecordingView lookedUpView;
    // A batch's memory counts what levelsOf takes for each entry too, so a
    // batch of 4096 bytes holds a few dozen entries, never all of them.
    constexpr std::size_t kBatch = 4096;
    GatheredLevels gathered(table, options, gatheredView, kBatch);
    LevelLookup lookedUp(EntryLevels(index, nullptr, nullptr), options, lookedUpView);
    for (const std::string& entry : entries) {
        gathered.matched(Match::of(entry));
        if (levelAdmits(index.levelOf(entry), 60))
            lookedUp.matched(Match::of(entry));
    }
    const std::size_t beforeFinish = gatheredView.results.size();
    EXPECT_LE(lookedUpView.results.size() - beforeFinish, kBatch / LevelTable::kLookupBytesPerEntry);
    gathered.finish();
    EXPECT_EQ(gatheredView.results, lookedUpView.results);
    EXPECT_EQ(gathered.listed(), lookedUpView.results.size());
    EXPECT_GT(gathered.listed(), 1000u);
}

// A batch keeps its matches' bytes in one block that must not move while it
// is gathered: matches listed in another form than stored (kept beside the
// entry), with their character counts or without, and one larger than the
// whole batch, come out as one lookup at a time gives them.
TEST(LevelOptions, GatheredBatchesKeepListedFormsAndOversizedMatches)
{
    const std::string huge = "h" + std::string(10000, 'u') + "ge";
    Lines entries{"alpha", "Beta", huge, "gamma", "Delta", "epsilon"};
    for (int i = 0; i < 400; ++i)
        entries.push_back((i % 3 == 0 ? "Word" : "word") + std::to_string(i));
    const LevelFixture fixture = testing_support::levelFixture(entries);
    const PendingLevelTable table(fixture.table());
    const LevelIndex index(fixture.table());
    struct Ask {
        std::optional<WordLevel> level;
        bool showLevel;
    };
    for (const Ask ask : {Ask{std::nullopt, true}, Ask{60, false}, Ask{95, true}}) {
        SearchOptions options;
        options.level = ask.level;
        options.showLevel = ask.showLevel;
        RecordingView gatheredView;
        RecordingView lookedUpView;
        GatheredLevels gathered(table, options, gatheredView, 2048);
        LevelLookup lookedUp(EntryLevels(index, nullptr, nullptr), options, lookedUpView);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string& entry = entries[i];
            std::string listed = entry;
            for (char& c : listed)
                c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            const bool asStored = listed == entry && i % 2 == 0;
            if (!asStored)
                listed += "*";
            const Match match{entry, asStored ? std::string_view(entry) : std::string_view(listed),
                              i % 4 == 0 ? Match::kUncounted : characterCount(listed)};
            gathered.matched(match);
            if (!ask.level || levelAdmits(index.levelOf(entry), *ask.level))
                lookedUp.matched(match);
        }
        gathered.finish();
        EXPECT_EQ(gatheredView.results, lookedUpView.results);
        EXPECT_EQ(gathered.listed(), lookedUpView.results.size());
    }
}

} // namespace
} // namespace vededa
