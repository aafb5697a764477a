// A list read in pieces (ListPieces) and searched as it comes (searchPieces),
// against the list read whole and the plain reference rules: any bytes, read
// a few at a time or all at once, through buffers small enough that breaks
// fall between reads and entries outgrow them.

#include "search/ListPieces.h"
#include "search/SearchRun.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"
#include "tests/support/WordListEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using vededa::testing_support::compiled;

namespace vededa {
namespace {

using testing_support::RecordingView;

// Hands out `bytes` at most `step` at a time (each read as much as asked
// when `step` is 0), failing once `failAt` bytes have gone out.
ListPieces::Read readerOf(std::string bytes, std::size_t step, std::size_t failAt = SIZE_MAX)
{
    return [bytes = std::move(bytes), step, failAt, at = std::size_t{0}](char* into, std::size_t room) mutable {
        if (at >= failAt)
            return std::ptrdiff_t{-1};
        std::size_t give = std::min({room, bytes.size() - at, failAt - at});
        if (step > 0)
            give = std::min(give, step);
        std::memcpy(into, bytes.data() + at, give);
        at += give;
        return static_cast<std::ptrdiff_t>(give);
    };
}

// Every entry of every piece, in order.
std::vector<std::string> entriesOfPieces(ListPieces& pieces)
{
    std::vector<std::string> entries;
    while (const WordList* piece = pieces.next()) {
        EXPECT_FALSE(piece->empty()) << "an empty piece";
        for (const std::string& entry : testing_support::entriesOf(*piece))
            entries.push_back(entry);
    }
    return entries;
}

// Bytes where breaks, zero bytes and long entries are frequent.
std::string randomBytes(std::mt19937& random, std::size_t maxLength)
{
    static const std::string alphabet("ab\r\n\r\n\0xy", 9);
    std::string bytes(random() % (maxLength + 1), ' ');
    for (char& c : bytes)
        c = random() % 8 == 0 ? 'z' : alphabet[random() % alphabet.size()];
    if (random() % 3 == 0) // now and then an entry longer than the buffer
        bytes.insert(random() % (bytes.size() + 1), std::string(random() % 40, 'q'));
    return bytes;
}

TEST(ListPieces, PiecesHoldTheEntriesOfTheWholeList)
{
    std::mt19937 random(17);
    const std::vector<std::string> fixed = {"",         "a",        "\n",       "\r",          "\r\n",
                                            "a\r",      "a\r\nb",   "a\n\rb",   "ab\n",        std::string("\0a\nb", 4),
                                            "a\nb\r\n", "\r\r\n\n", "abcdefgh", "abc\ndefghij"};
    std::vector<std::string> texts = fixed;
    for (int round = 0; round < 400; ++round)
        texts.push_back(randomBytes(random, 60));
    for (const std::string& text : texts) {
        const std::vector<std::string> expected = reference::entries(text);
        for (const std::size_t buffer : std::vector<std::size_t>{1, 2, 3, 5, 8, 64}) {
            for (const std::size_t step : std::vector<std::size_t>{1, 2, 3, 7, 0}) {
                ListPieces pieces(readerOf(text, step), buffer);
                ASSERT_EQ(entriesOfPieces(pieces), expected)
                    << "text '" << text << "', buffer " << buffer << ", reads of " << step;
                EXPECT_EQ(pieces.failure(), ListPieces::Failure::None);
            }
        }
    }
}

// A read that fails, before the end of the text or after a zero byte has
// ended it, fails the list, as it fails a list read whole.
TEST(ListPieces, AFailedReadAnywhereFailsTheList)
{
    const std::string text("ab\ncd\r\nef\0gh\n", 13);
    for (std::size_t failAt = 0; failAt < text.size(); ++failAt) {
        ListPieces pieces(readerOf(text, 2, failAt), 4);
        while (pieces.next() != nullptr) {
        }
        EXPECT_EQ(pieces.failure(), ListPieces::Failure::Read) << "failing after " << failAt << " bytes";
        EXPECT_EQ(pieces.next(), nullptr);
    }
}

// After a zero byte the input is still read to its very end, however many
// reads that takes beyond the last piece, and a read failing anywhere in it
// (the one that would have found the end included) fails the list.
TEST(ListPieces, AFailedReadFarPastAZeroByteFailsTheList)
{
    const std::string text = std::string("ab\ncd\0", 6) + std::string(100, 'x');
    for (std::size_t failAt = 6; failAt <= text.size(); ++failAt) {
        ListPieces pieces(readerOf(text, 3, failAt), 4);
        while (pieces.next() != nullptr) {
        }
        EXPECT_EQ(pieces.failure(), ListPieces::Failure::Read) << "failing after " << failAt << " bytes";
    }
}

// The search over the pieces leaves the view as the search over the whole
// list does: the same lines and the same status, Fill In's included.
TEST(ListPieces, SearchOverPiecesShowsWhatTheWholeSearchShows)
{
    std::mt19937 random(29);
    const std::vector<std::string> queries = {"", "a", "ab", "b*", "**", "ba", "xy", "zab"};
    for (int round = 0; round < 150; ++round) {
        const std::string text = randomBytes(random, 80);
        const WordList whole = WordList::fromText(text);
        for (const ModeInfo& info : modes()) {
            if (!reference::perEntry(info.mode))
                continue; // a match of several entries: PhraseModeTest.cpp
            for (const std::string& query : queries) {
                SearchOptions options;
                if (round % 3 == 1)
                    options.lengths = {1, 3};
                if (round % 3 == 2 && info.takesBlank)
                    options.blank = '*';
                options.order = static_cast<ListOrder>(round % 3 == 0 ? round % 9 / 3 : 0);
                RecordingView wholeView;
                SearchRun(whole, wholeView).run(compiled(info.mode, query, options));
                ListPieces pieces(readerOf(text, random() % 9), 1 + random() % 16);
                RecordingView piecesView;
                const std::optional<PiecesOutcome> outcome
                    = searchPieces(pieces, piecesView, compiled(info.mode, query, options));
                ASSERT_TRUE(outcome.has_value());
                EXPECT_EQ(outcome->listed, wholeView.results.size());
                ASSERT_EQ(piecesView.results, wholeView.results)
                    << "text '" << text << "', mode " << info.name << ", query '" << query << "'";
                // The summary the command line prints: the whole run's status,
                // or, where Fill In wrote none, what it would have said.
                const std::string summary = wholeView.status.empty() ? reference::status(query, 0) : wholeView.status;
                ASSERT_EQ(outcome->summary, summary)
                    << "text '" << text << "', mode " << info.name << ", query '" << query << "'";
                ListPieces again(readerOf(text, random() % 9), 1 + random() % 16);
                const std::optional<PiecesOutcome> counted = countPieces(again, compiled(info.mode, query, options));
                ASSERT_TRUE(counted.has_value());
                EXPECT_EQ(counted->listed, outcome->listed);
                EXPECT_EQ(counted->summary, outcome->summary);
            }
        }
    }
}

// Nothing is listed when the list fails to read part-way: not even the
// matches of the pieces read before.
TEST(ListPieces, SearchOverAListThatFailsListsNothing)
{
    const std::string text = "cat\ncats\ncoat\nact\n";
    ListPieces pieces(readerOf(text, 3, text.size() - 2), 4);
    RecordingView view;
    EXPECT_EQ(searchPieces(pieces, view, compiled(SearchMode::BeginsWith, "c")), std::nullopt);
    EXPECT_EQ(pieces.failure(), ListPieces::Failure::Read);
    EXPECT_TRUE(view.calls.empty());
    ListPieces again(readerOf(text, 3, text.size() - 2), 4);
    EXPECT_EQ(countPieces(again, compiled(SearchMode::BeginsWith, "c")), std::nullopt);
}

} // namespace
} // namespace vededa
