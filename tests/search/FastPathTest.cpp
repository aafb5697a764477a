// The passes take shortcuts over the whole list (Contains looks for the query
// in the list's text at once; the loader splits eight bytes at a time). Each
// shortcut is checked here against the plain reference rules applied entry
// by entry (tests/support/Reference.h), over lists built to trip it: case
// and fold edges ('@' and '`', Z and '[', z and '{'), high bytes, empty entries,
// duplicates, every kind of line break, words longer and shorter than eight
// bytes, matches at the very start and end of the text.

#include "search/ListPieces.h"
#include "search/SearchRun.h"
#include "search/TextOps.h"
#include "search/WordList.h"
#include "search/internal/EntryScan.h"
#include "search/internal/FragmentScan.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"
#include "tests/support/Reference.h"
#include "tests/support/WordListEntries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vededa {
namespace {

using testing_support::entriesOf;
using testing_support::RecordingView;
using Calls = std::vector<std::string>;

// What the real pass makes the view do, and what the plain reference pass
// over the plainly split lines makes it do; for a query either refuses to
// search (a pattern that cannot be read, letters both had and lacked), only
// that it was refused.
const Calls kRefused = {"refused"};

Calls fastPass(const WordList& list, SearchMode mode, const std::string& query, const SearchOptions& options = {})
{
    const std::optional<Query> compiled = testing_support::compiledIfValid(mode, query, options);
    if (!compiled)
        return kRefused;
    RecordingView view;
    SearchRun(list, view).run(*compiled);
    return view.calls;
}

// The same search as the command line makes it, where nothing watches the
// status (so Fill In may skip entries too): the lines it lists over the
// text read in one piece, and what it counts, as "add LINE" calls and a last
// "count N".
Calls unwatchedPass(const std::string& text, SearchMode mode, const std::string& query,
                    const SearchOptions& options = {})
{
    const std::optional<Query> compiled = testing_support::compiledIfValid(mode, query, options);
    if (!compiled)
        return kRefused;
    const auto wholeText = [&text, given = false](char* into, std::size_t room) mutable {
        const std::size_t size = given ? 0 : std::min(room, text.size());
        std::copy_n(text.data(), size, into);
        given = true;
        return static_cast<std::ptrdiff_t>(size);
    };
    ListPieces pieces(wholeText, text.size() + 1);
    RecordingView view;
    searchPieces(pieces, view, *compiled);
    ListPieces again(wholeText, text.size() + 1);
    const std::optional<PiecesOutcome> counted = countPieces(again, *compiled);
    view.calls.push_back("count " + std::to_string(counted ? counted->listed : SIZE_MAX));
    return view.calls;
}

// The plain pass's calls as unwatchedPass gives them.
Calls listedAndCounted(const Calls& plain)
{
    if (plain == kRefused)
        return plain;
    Calls listed;
    for (const std::string& call : plain) {
        if (call.rfind("add ", 0) == 0)
            listed.push_back(call);
    }
    listed.push_back("count " + std::to_string(listed.size()));
    return listed;
}

Calls plainPass(const std::vector<std::string>& lines, SearchMode mode, const std::string& query,
                const SearchOptions& options = {})
{
    const reference::Narrowing narrowing{options.blank, options.lengths.min, options.lengths.max, options.has,
                                         options.lacks};
    if (!reference::searchable(mode, query, narrowing))
        return kRefused;
    RecordingView view;
    reference::pass(lines, mode, query, view, narrowing);
    return view.calls;
}

// No options, a blank, and bounds that cut through the lists' short words.
std::vector<SearchOptions> optionVariants()
{
    std::vector<SearchOptions> variants(6);
    variants[1].blank = '*';
    variants[2].lengths = {2, 4};
    variants[3].blank = 'a';
    variants[3].lengths = {0, 1};
    // Letter rules: a letter at least twice (either case) and two lacked,
    // one of them a character of two bytes; and a character both had and
    // lacked, which nothing keeps.
    variants[4].has = "aA";
    variants[4].lacks = "z\xc3\xa9";
    variants[4].lengths = {0, 6};
    variants[5].has = "t";
    variants[5].lacks = "T";
    return variants;
}

const std::vector<std::string> kTrickyLists = {
    "",
    "tion",
    "tion\n",
    "TION\r\nnation\r\nstationary\r\n",
    "\n\nxtion\n\n",
    "Nation\nnATIONS\nnat ion\ntio\nion\nattention\ntiontiontion\nxxxxxxxxxxxxxxxtion",
    "ab\ncd\nabcd\nABCD\n",
    "@\n`\n[\n{\nA@\na`\n@@@@@@@@@@\n``````````\n",
    // The last letters and the bytes just past them: Y and Z fold to y and
    // z, '[' and '{' fold to nothing. Long enough to be scanned eight bytes
    // at a time, with capitals at the start, the middle and the end.
    "Zebra\nZEBRAS\nzebra\nfizZ\nBUZZ\njazz\nPIZZAZZ\nyYzZ\n[{[{\nZ[z{\nAZ\naz\nazy\nAZY\nXYZ",
    "zZzZzZzZzZzZzZzZ\nYyYyYyYyYyYyYyYy\n[[[[[[[[[[[[\n{{{{{{{{{{{{\nlazy\nLAZY\nlaz[\nla{y\n",
    "\xC9t\xC3\xA9\n\xE9t\xC3\x89\n\xC9T\xC3\xA9\n",
    "cat\rCat\r\rcAt\n\rCAT",
    "listen\nSilent\nenlist\ntinsel\ninlets\nlisten\nlistens\nlist en\n",
    "coat\nCOLT\nc**t\ncart\nc\xFFxt\ncat\ncoats\n",
    "a*b\nab\n*\n**\nx*yz\n",
    // A '*' never stands for the LF between two entries.
    "c\nat\nc\n\nt\ncoat\nc\nt\nca\nt\n*\n*\n",
    "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
    std::string("word\0tion\ntion\n", 16),
    // UTF-8, Windows-1252, and bytes that are almost UTF-8: a lead byte
    // without its follower, overlong forms, a surrogate, past U+10FFFF.
    "caf\xC3\xA9\nCAF\xC3\xA9S\ncafe\nBogot\xC3\xA1\nna\xC3\xAFve\nAtat\xC3\xBCrk\n\xE2\x82\xAC\n\xF0\x9F\x98\x80x\nc"
    "\xC3\xA9t\n",
    "caf\xE9\nna\xEFve\nBogot\xE1\n\xE9t\xE9\nc\xE9t\ncat\n",
    "\xC3\n\xC3"
    "a\n\xC0\xAF\n\xE0\x80\xAF\n\xED\xA0\x80\n\xF4\x90\x80\x80\n\xE2\x82\nc\xC3t\n\xC3\xC3\xA9\n",
    // Letters of two bytes in entries that cross the 64-byte blocks.
    "t\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
    "\xC3\xA9\xC3\xA9"
    "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
    "\xC3\xA9\nlist\xC3\xA9\n"
    "sil\xC3\xA9nt\nlis\xC3\xA9\nli\xC3\xA9\xC3\xA9\ncats\xC3\xA9\xC3\xA9\ncat\xC3\xA9\xE2\x82\xAC\n\xE2\x82\xAC"
    "cat\nt\xC3\xA9\xC3\xA9\xC3\xA9\n",
    // An entry holding a byte above 0x7F that runs on into a block holding
    // none (its letter at bytes 62-63, then "a" at 64: \x61), the other way
    // about (a letter at 64-65 after an entry's start in the block before),
    // and a letter split by the boundary.
    std::string(61, 'a') + "\n\xC3\xA9\x61\nbbb",
    std::string(62, 'a') + "\na\xC3\xA9\nbbb\n",
    std::string(62, 'a') + "\n\xC3\xA9\x61\n",
};

const std::vector<std::string> kQueries = {
    "",
    "tion",
    "TION",
    "t",
    "T",
    "n",
    "io",
    "ab",
    "bc",
    "b\nc",
    "d\na",
    "@",
    "`",
    "[",
    "{",
    "@@",
    "a`",
    "\xC9t",
    "\xE9",
    "cat",
    "CAT",
    "c*t",
    "c**t",
    "*",
    "**",
    "listen",
    "a*b",
    "z",
    "zzzzzzzzz",
    std::string("\0t", 2),
    "\r",
    "tiontion",
    "c?t",
    "c.t",
    "c?*t",
    "z",
    "Z",
    "y",
    "zz",
    "ZEB",
    "az",
    "azy",
    "zy",
    "Y[",
    "z{",
    "yz",
    "listens",
    "a*",
    "**t",
    "nats",
    "lint",
    "tnsei",
    "aab",
    "caf*",
    "caf\xC3\xA9",
    "\xC3\xA9",
    "\xC3",
    "\xA9",
    "***",
    "\xE9",
    "\xC3\xA9*",
    "t\xC3\xA9",
    "\xE9t",
    "**t",
    "c*t",
    "*\xC3\xA9*",
    "\xE2\x82\xAC",
    "tac\xC3\xA9\xE2\x82\xAC",
    "\xC3\xA9\xC3\xA9\xC3\xA9t",
    "??",
    "a\xC3\xA9",
};

// Long enough, with their blanks ('*' in one of the option variants), that
// Words passes over the entries of a band by their bytes too, not only by
// their lengths.
const std::vector<std::string> kLongBlankQueries
    = {"cats**", "lis*en*", "*o*a**", "a*bc**d", "list\xC3\xA9**", "t\xC3\xA9\xC3\xA9**", "sil*nt\xC3\xA9"};

TEST(FastPath, PassMakesTheSameViewCallsAsThePlainPassOnTrickyLists)
{
    std::vector<std::string> queries = kQueries;
    queries.insert(queries.end(), kLongBlankQueries.begin(), kLongBlankQueries.end());
    for (const std::string& text : kTrickyLists) {
        // Once as loaded, once with the entry table made (some passes walk it
        // when it is there, and find the entries themselves when not). The
        // list as loaded is loaded again for every pass: a plain pass that
        // needs the table makes it, and every pass after it would then walk
        // the table too.
        const WordList located = WordList::fromText(text);
        if (!located.empty())
            located.at(0);
        const std::vector<std::string> lines = reference::entries(text);
        for (const ModeInfo& info : modes()) {
            if (!reference::perEntry(info.mode))
                continue; // a match of several entries: PhraseModeTest.cpp
            for (const std::string& query : queries) {
                for (const SearchOptions& options : optionVariants()) {
                    const Calls plain = plainPass(lines, info.mode, query, options);
                    ASSERT_EQ(fastPass(WordList::fromText(text), info.mode, query, options), plain)
                        << "list '" << text << "', mode " << info.name << ", query '" << query << "', blank "
                        << options.blank.value_or(' ') << ", lengths " << options.lengths.min << ".."
                        << options.lengths.max;
                    ASSERT_EQ(fastPass(located, info.mode, query, options), plain)
                        << "list '" << text << "', mode " << info.name << ", query '" << query << "' (table made)";
                    ASSERT_EQ(unwatchedPass(text, info.mode, query, options), listedAndCounted(plain))
                        << "list '" << text << "', mode " << info.name << ", query '" << query << "' (unwatched)";
                }
            }
        }
    }
}

// The entries of a length are picked out of the text 64 bytes at a time, and
// those holding a byte above 0x7F by those bytes' blocks: one such entry that
// ends in the next block, which holds none, is found all the same.
TEST(FastPath, EntryHoldingAHighByteIsFoundIntoABlockWithout)
{
    const std::string acute = "\xC3\xA9";
    const std::string text = std::string(61, 'a') + "\n" + acute + "a\nbbb"; // the letter at bytes 62-63
    for (const auto& [mode, query] :
         {std::pair{SearchMode::Pattern, "??" + std::string()}, {SearchMode::Unscramble, "a" + acute}}) {
        const WordList list = WordList::fromText(text);
        RecordingView view;
        SearchRun(list, view).run(testing_support::compiled(mode, query));
        EXPECT_EQ(view.results, std::vector<std::string>{acute + "a"}) << modeInfo(mode).name << " " << query;
    }
}

// Entries are found in the text 64 bytes at a time: lists of entries of every
// length around that, with line feeds at every offset of a block.
TEST(FastPath, LengthRejectingPassesFindEveryEntryAcrossBlocks)
{
    std::mt19937 random(5);
    std::string everyLetter;
    for (int i = 0; i < 20; ++i)
        everyLetter += "tacs";
    for (int round = 0; round < 200; ++round) {
        std::string text;
        while (text.size() < 300)
            text += std::string(random() % 70, "tacs"[random() % 4]) + (random() % 3 ? "\n" : "\r\n");
        if (round % 2)
            text.pop_back(); // no break at the end
        const WordList list = WordList::fromText(text);
        const std::vector<std::string> lines = reference::entries(text);
        for (const SearchMode mode : {SearchMode::Unscramble, SearchMode::Words}) {
            for (const std::string& query : std::vector<std::string>{
                     "t", "tt", everyLetter, std::string(70, 'c'), std::string(64, 's'), std::string(11, 't'),
                     std::string(12, 'a'), std::string(62, 'c'), std::string(63, 's')}) {
                ASSERT_EQ(fastPass(list, mode, query), plainPass(lines, mode, query))
                    << "list '" << text << "', query '" << query << "'";
            }
        }
        // Fill In and the counts of the whole-text scans find entries of one
        // length, or holding a fragment, across the blocks in the same way.
        for (const SearchMode mode :
             {SearchMode::FillIn, SearchMode::Contains, SearchMode::BeginsWith, SearchMode::EndsWith}) {
            for (const std::string& query :
                 std::vector<std::string>{"t", "ta", "tac", "*", "t**", std::string(11, 't'), std::string(63, '*'),
                                          std::string(64, 's'), "s" + std::string(60, '*') + "s", "tacs"}) {
                ASSERT_EQ(unwatchedPass(text, mode, query), listedAndCounted(plainPass(lines, mode, query)))
                    << "list '" << text << "', query '" << query << "'";
            }
        }
    }
}

// The entries of a list's text (WordList::text()) with lengths in a band, split
// plainly: every LF ends one, and so does the end of the text.
std::vector<std::string> entriesInBand(std::string_view text, std::size_t minLength, std::size_t maxLength)
{
    std::vector<std::string> entries;
    std::size_t begin = 0;
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '\n') {
            if (at - begin >= minLength && at - begin <= maxLength)
                entries.emplace_back(text.substr(begin, at - begin));
            begin = at + 1;
        }
    }
    return entries;
}

// The scan that finds the entries of a band of lengths in the text, 64 bytes
// at a time, for every band up to and past the longest the blocks can pick
// out (and the wide ones it walks instead), over texts whose entries start
// and end at every offset of a block: the first entry, the last one (the
// text has no final LF), empty ones, texts shorter than a block.
TEST(FastPath, EntryScanFindsExactlyTheEntriesOfEachBand)
{
    std::vector<std::string> texts = {"",
                                      "a",
                                      "\n",
                                      "\n\n",
                                      "ab\n",
                                      "\nab",
                                      std::string(63, 'x'),
                                      std::string(64, 'x'),
                                      std::string(65, 'x') + "\n" + std::string(62, 'y')};
    std::string rising;
    std::string falling;
    for (std::size_t length = 0; length <= 70; ++length) {
        rising += std::string(length, static_cast<char>('a' + length % 26)) + "\n";
        falling = std::string(length, static_cast<char>('a' + length % 26)) + "\n" + falling;
    }
    texts.push_back(rising);
    texts.push_back(falling);
    texts.push_back(rising.substr(0, rising.size() - 1) + rising); // one entry across the middle
    std::mt19937 random(3);
    for (int round = 0; round < 40; ++round) {
        std::string text;
        const std::size_t size = random() % 300;
        while (text.size() < size)
            text += std::string(random() % 2 ? random() % 12 : random() % 70, 'z') + "\n";
        text.resize(size);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        for (std::size_t maxLength = 0; maxLength <= 70; ++maxLength) {
            for (std::size_t minLength = 0; minLength <= maxLength + 1; ++minLength) {
                std::vector<std::string> seen;
                forEachEntryOfLengthIn(text, minLength, maxLength, nullptr,
                                       [&](std::string_view entry) { seen.emplace_back(entry); });
                ASSERT_EQ(seen, entriesInBand(text, minLength, maxLength))
                    << "text '" << text << "' (" << text.size() << " bytes), lengths " << minLength << ".."
                    << maxLength;
            }
        }
    }
}

// How many bytes of `entry` are none of `kinds` (lower case; A-Z count as
// their lower case).
std::size_t othersIn(std::string_view entry, std::string_view kinds)
{
    return static_cast<std::size_t>(std::count_if(entry.begin(), entry.end(), [&](char c) {
        return kinds.find(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) == std::string_view::npos;
    }));
}

// The same scan told which bytes an entry may hold: over bands where it tests
// them, it passes over exactly the entries holding more other bytes than
// allowed, whatever their case and wherever the blocks cut them; elsewhere it
// leaves them all to the visitor.
TEST(FastPath, EntryScanPassesOverEntriesHoldingOtherBytes)
{
    std::mt19937 random(41);
    const std::string alphabet = "aAbBzZ@`[{\xC1\xE1-";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const std::size_t size = random() % 260;
        while (text.size() < size) {
            std::string entry(random() % 12, ' ');
            for (char& c : entry)
                c = alphabet[random() % alphabet.size()];
            text += entry + "\n";
        }
        text.resize(size);
        std::string kinds;
        for (const char kind : std::string("abz@`{\xE1"))
            if (random() % 2)
                kinds += kind;
        const std::size_t others = random() % (EntryBytes::kMostOthers + 1);
        const std::optional<EntryBytes> bytes = EntryBytes::of(kinds, others);
        ASSERT_TRUE(bytes.has_value());
        for (std::size_t maxLength = 0; maxLength <= 12; ++maxLength) {
            for (std::size_t minLength = 0; minLength <= maxLength; ++minLength) {
                const bool tested = maxLength - minLength + 1 >= kNarrowestTestedBand
                    && maxLength >= kShortestTestedLongest && maxLength - minLength <= kWidestPickedBand;
                std::vector<std::string> expected;
                for (const std::string& entry : entriesInBand(text, minLength, maxLength))
                    if (!tested || othersIn(entry, kinds) <= others)
                        expected.push_back(entry);
                std::vector<std::string> seen;
                forEachEntryOfLengthIn(text, minLength, maxLength, &*bytes,
                                       [&](std::string_view entry) { seen.emplace_back(entry); });
                ASSERT_EQ(seen, expected) << "text '" << text << "', kinds '" << kinds << "', others " << others
                                          << ", lengths " << minLength << ".." << maxLength;
            }
        }
    }
}

// More kinds than can be tested cheaply, or more other bytes allowed than
// are counted, leave the test out.
TEST(FastPath, EntryBytesTakesAFewKindsAndOthers)
{
    EXPECT_TRUE(EntryBytes::of("abcdefgh", 0).has_value());
    EXPECT_TRUE(EntryBytes::of("aabbccddeeffgghh", 0).has_value()); // repeats count once
    EXPECT_FALSE(EntryBytes::of("abcdefghi", 0).has_value());
    EXPECT_TRUE(EntryBytes::of("ab", EntryBytes::kMostOthers).has_value());
    EXPECT_FALSE(EntryBytes::of("ab", EntryBytes::kMostOthers + 1).has_value());
}

// Short random texts over a small alphabet that makes matches, near misses
// and line breaks frequent.
std::string randomText(std::mt19937& random, std::size_t maxLength, std::string_view alphabet)
{
    std::uniform_int_distribution<std::size_t> length(0, maxLength);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text(length(random), ' ');
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

TEST(FastPath, PassMatchesThePlainPassOnRandomLists)
{
    std::mt19937 random(20240601);
    for (int round = 0; round < 400; ++round) {
        const std::string text = randomText(random, 120, "aAbB@`\n\n\r\xC1");
        const WordList list = WordList::fromText(text);
        const std::vector<std::string> lines = reference::entries(text);
        const std::string query = randomText(random, 4, "aAbB@`*");
        for (const ModeInfo& info : modes()) {
            if (!reference::perEntry(info.mode))
                continue; // a match of several entries: PhraseModeTest.cpp
            for (const SearchOptions& options : optionVariants()) {
                const Calls plain = plainPass(lines, info.mode, query, options);
                ASSERT_EQ(fastPass(list, info.mode, query, options), plain)
                    << "mode " << info.name << ", query '" << query << "'";
                ASSERT_EQ(unwatchedPass(text, info.mode, query, options), listedAndCounted(plain))
                    << "mode " << info.name << ", list '" << text << "', query '" << query << "' (unwatched)";
            }
        }
        // Each pass on a list that has not made its entry table, with queries
        // long enough that Words tests the entries' bytes too.
        const std::string longQuery = randomText(random, 9, "aAbB@`**");
        for (const ModeInfo& info : modes()) {
            if (!reference::perEntry(info.mode))
                continue; // a match of several entries: PhraseModeTest.cpp
            for (const SearchOptions& options : optionVariants())
                ASSERT_EQ(fastPass(WordList::fromText(text), info.mode, longQuery, options),
                          plainPass(lines, info.mode, longQuery, options))
                    << "mode " << info.name << ", query '" << longQuery << "' (no table)";
        }
    }
}

// The same over lists made of whole UTF-8 letters, their bytes alone, almost
// UTF-8 runs and ASCII, so that entries mix letters of one to four bytes and
// bytes that form none; the queries take letters, lone bytes and blanks.
TEST(FastPath, PassMatchesThePlainPassOnRandomListsOfLettersAndBytes)
{
    const std::vector<std::string> pieces = {"a",
                                             "T",
                                             "t",
                                             "\xC3\xA9",
                                             "\xC3\x89",
                                             "\xC3",
                                             "\xA9",
                                             "\xE2\x82\xAC",
                                             "\xED\xA0\x80",
                                             "\xC0\xAF",
                                             "\xF0\x9F\x98\x80",
                                             "\xE9",
                                             "\n",
                                             "\n"};
    const std::vector<std::string> queryPieces = {"a", "t", "\xC3\xA9", "\xC3", "\xA9", "\xE2\x82\xAC", "\xE9", "*"};
    std::mt19937 random(1250);
    const auto made = [&](const std::vector<std::string>& from, std::size_t most) {
        std::string text;
        for (std::size_t n = random() % (most + 1); n > 0; --n)
            text += from[random() % from.size()];
        return text;
    };
    for (int round = 0; round < 400; ++round) {
        const std::string text = made(pieces, 90);
        const WordList list = WordList::fromText(text);
        const std::vector<std::string> lines = reference::entries(text);
        for (const std::string& query : {made(queryPieces, 4), made(queryPieces, 9)}) {
            for (const ModeInfo& info : modes()) {
                if (!reference::perEntry(info.mode))
                    continue; // a match of several entries: PhraseModeTest.cpp
                for (const SearchOptions& options : optionVariants()) {
                    const Calls plain = plainPass(lines, info.mode, query, options);
                    ASSERT_EQ(fastPass(WordList::fromText(text), info.mode, query, options), plain)
                        << "mode " << info.name << ", list '" << text << "', query '" << query << "' (no table)";
                    ASSERT_EQ(fastPass(list, info.mode, query, options), plain)
                        << "mode " << info.name << ", list '" << text << "', query '" << query << "'";
                    ASSERT_EQ(unwatchedPass(text, info.mode, query, options), listedAndCounted(plain))
                        << "mode " << info.name << ", list '" << text << "', query '" << query << "' (unwatched)";
                }
            }
        }
    }
}

// Patterns read only the entries they can match: those of their length when
// they have no '*' (picked out of the text by their line feeds, the entries
// holding bytes above 0x7F among them by their bytes), otherwise those
// holding their rarest plain byte, or their plain characters at either end,
// or their longest plain run. Patterns of each shape (and random ones) over
// random lists of entries that cross the 64-byte blocks, in both cases, with
// letters of two bytes and lone high bytes, each with and without the entry
// table, under every variant of the options.
TEST(FastPath, PatternPassesMatchThePlainPassOnRandomLists)
{
    const std::vector<std::string> shapes
        = {// No '*': one length.
           "c?t", "??i[sz]e", "#@#@#@", "s?[!a]??", "?????", "x", "?\xc3\xa9", "[!x]", std::string(17, '?'),
           // A rare byte (either case): found with memchr.
           "*x*j*", "*X*", "j*", "*q", "a*x?", "*\xe9*", "*\xc3\xa9*",
           // Plain characters at one end or both.
           "*tion", "tion*", "c*", "*t", "ca*t", "c*ion", "caf\xc3\xa9*",
           // A run inside, and common bytes alone.
           "*ti*", "?*tio*", "*a*", "*a*t*", "[ct]*o*",
           // No plain character.
           "*", "*@*", "?*#"};
    const std::vector<std::string> queryPieces = {"a", "c", "t", "x", "J", "q", "?", "*", "@", "#", "[ct]", "\xc3\xa9"};
    const std::vector<std::string> listPieces = {"a",
                                                 "c",
                                                 "C",
                                                 "t",
                                                 "T",
                                                 "i",
                                                 "o",
                                                 "n",
                                                 "x",
                                                 "X",
                                                 "j",
                                                 "q",
                                                 "\xc3\xa9",
                                                 "\xe9",
                                                 "\xe2\x82\xac",
                                                 "\xf0\x9f\x98\x80",
                                                 "-"};
    std::mt19937 random(424242);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int round = 0; round < 120; ++round) {
        std::string text;
        for (int entries = static_cast<int>(random() % 40); entries > 0; --entries) {
            // Mostly short entries, some long enough to cross a block.
            for (std::size_t n = random() % 4 == 0 ? random() % 70 : random() % 8; n > 0; --n)
                text += random() % 5 == 0 ? "tion" : pick(listPieces);
            text += random() % 6 == 0 ? "\r\n" : "\n";
        }
        if (round % 3 == 0 && !text.empty())
            text.pop_back(); // no break at the end, or a lone CR
        const std::vector<std::string> lines = reference::entries(text);
        const WordList located = WordList::fromText(text);
        if (!located.empty())
            located.at(0);
        std::vector<std::string> queries = shapes;
        for (int i = 0; i < 6; ++i) {
            std::string query;
            for (std::size_t n = random() % 6; n > 0; --n)
                query += pick(queryPieces);
            queries.push_back(query);
        }
        for (const std::string& query : queries) {
            for (const SearchOptions& options : optionVariants()) {
                const Calls plain = plainPass(lines, SearchMode::Pattern, query, options);
                ASSERT_EQ(fastPass(WordList::fromText(text), SearchMode::Pattern, query, options), plain)
                    << "list '" << text << "', pattern '" << query << "' (no table)";
                ASSERT_EQ(fastPass(located, SearchMode::Pattern, query, options), plain)
                    << "list '" << text << "', pattern '" << query << "'";
            }
        }
    }
}

TEST(FastPath, FinderAgreesWithThePlainSearchFromEveryStart)
{
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = randomText(random, 60, "aAbByYzZ@`[{\xC1\xE1");
        // Half the needles are cut from the text, so that long ones are found too.
        std::string needle = randomText(random, 6, "aAbByYzZ@`[{\xC1\xE1");
        if (round % 2 && text.size() > needle.size())
            needle = text.substr(random() % (text.size() - needle.size()), needle.size());
        needle = lowerCase(needle);
        if (needle.empty())
            continue;
        const FoldedFinder finder(needle);
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            const std::size_t plain
                = from > text.size() ? std::string_view::npos : findFolded(std::string_view(text).substr(from), needle);
            const std::size_t expected = plain == std::string_view::npos ? plain : plain + from;
            ASSERT_EQ(finder.find(text, from), expected)
                << "text '" << text << "' needle '" << needle << "' from " << from;
        }
    }
}

// The scan for entries holding a few bytes: found by the first with memchr,
// each entry's bounds and the other bytes then read eight bytes at a time
// back and forth from the hit. Entries on both sides of every word boundary,
// the first and last of the text, letters in both cases and the bytes that
// fold near them ('@' and '`', '[' and '{'), high bytes; one to three bytes.
TEST(FastPath, HoldingBytesScanFindsExactlyTheEntriesHoldingEachByte)
{
    std::mt19937 random(909);
    const std::string alphabet = "aAbBjJ@`[{\xC1\xE1-\n\n";
    const std::string wanted = "abj@`[\xE1-";
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random, 80, alphabet);
        std::string bytes;
        for (std::size_t n = 1 + random() % FragmentScan::kMostHeldBytes; bytes.size() < n;) {
            const char byte = wanted[random() % wanted.size()];
            if (bytes.find(byte) == std::string::npos)
                bytes += byte;
        }
        Calls expected;
        for (const std::string& entry : entriesInBand(text, 0, SIZE_MAX)) {
            const std::string lowered = lowerCase(entry);
            if (std::all_of(bytes.begin(), bytes.end(), [&](char b) { return lowered.find(b) != std::string::npos; }))
                expected.push_back("add " + entry);
        }
        RecordingView view;
        const std::size_t listed = FragmentScan(text, LengthBounds{}).listHoldingBytes(bytes, view);
        ASSERT_EQ(view.calls, expected) << "text '" << text << "', bytes '" << bytes << "'";
        ASSERT_EQ(listed, expected.size());
    }
}

TEST(FastPath, SplitAgreesWithThePlainSplit)
{
    std::mt19937 random(11);
    for (int round = 0; round < 2000; ++round) {
        const std::string text = randomText(random, 60, std::string("ab\n\n\r\0", 6));
        ASSERT_EQ(entriesOf(WordList::fromText(text)), reference::entries(text)) << "text '" << text << "'";
    }
}

} // namespace
} // namespace vededa
