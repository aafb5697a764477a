// The phrase search: a table of cases (what is a word, repeats, entries
// alike but for case, accents, enumerations, the limits, the orders), the
// limits that cannot be searched, stopping at a phrase and at an event
// point, and the count. Random lists against the brute force:
// PhraseDifferentialTest.cpp.

#include "search/PhraseSearch.h"
#include "search/PhraseQuery.h"
#include "search/WordList.h"
#include "search/internal/HeldPhrases.h"
#include "search/internal/PhraseSearchRun.h"
#include "tests/support/PhraseCheck.h"
#include "tests/support/PhraseRecorder.h"
#include "tests/support/ReferencePhrases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

using testing_support::PhraseRecorder;
using Levels = std::vector<std::optional<int>>;

std::string joined(const std::vector<std::string>& entries)
{
    std::string text;
    for (const std::string& entry : entries)
        text += entry + "\n";
    return text;
}

PhraseLevels levelsFrom(const Levels& levels)
{
    return testing_support::phraseLevelsFrom(levels);
}

PhraseQuery queryOf(const std::string& text)
{
    const PhraseQueryReading reading = readPhraseQuery(text);
    EXPECT_TRUE(reading.query) << text << ": " << reading.error;
    return reading.query.value_or(PhraseQuery{});
}

// The phrases in the order found, every one checked against the order it
// should come in: A to Z, or by rarest level then by number of words.
std::vector<std::string> found(const std::vector<std::string>& entries, const std::string& query,
                               const PhraseLimits& limits, const Levels& levels = {})
{
    const WordList list = WordList::fromText(joined(entries));
    PhraseRecorder recorder;
    const PhraseOutcome outcome = findPhrases(list, queryOf(query), limits, recorder, levelsFrom(levels));
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.listed, recorder.taken.size());
    for (std::size_t i = 1; i < recorder.taken.size(); ++i) {
        const PhraseRecorder::Taken& before = recorder.taken[i - 1];
        const PhraseRecorder::Taken& after = recorder.taken[i];
        if (limits.order == PhraseOrder::AToZ) {
            EXPECT_LT(before.text, after.text);
        } else {
            const int levelBefore = before.level ? *before.level : reference::kNoPhraseLevel;
            const int levelAfter = after.level ? *after.level : reference::kNoPhraseLevel;
            EXPECT_TRUE(levelBefore < levelAfter
                        || (levelBefore == levelAfter && before.entries.size() <= after.entries.size()))
                << "'" << before.text << "' before '" << after.text << "'";
        }
    }
    // Counting finds as many without making them.
    PhraseRecorder counting;
    const PhraseCount count = countPhrases(list, queryOf(query), limits, counting, levelsFrom(levels));
    EXPECT_EQ(count.phrases, recorder.taken.size());
    EXPECT_TRUE(counting.taken.empty());
    return recorder.texts();
}

std::vector<std::string> sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The limits of a case, as plain values (a table of std::string members
// trips GCC 12's uninitialised-use warnings).
struct CaseLimits {
    std::optional<std::size_t> words;
    std::size_t min = 0;
    std::size_t max = SIZE_MAX;
    const char* with = "";
    std::optional<std::uint8_t> level;
    PhraseOrder order = PhraseOrder::Commonest;

    operator PhraseLimits() const
    {
        PhraseLimits limits;
        limits.words = words;
        limits.lengths = {min, max};
        limits.with = with;
        limits.level = level;
        limits.order = order;
        return limits;
    }
};

CaseLimits words(std::size_t most)
{
    CaseLimits limits;
    limits.words = most;
    return limits;
}

CaseLimits lengths(std::size_t min, std::size_t max)
{
    CaseLimits limits;
    limits.min = min;
    limits.max = max;
    return limits;
}

CaseLimits with(const char* word)
{
    CaseLimits limits;
    limits.with = word;
    return limits;
}

CaseLimits aToZ()
{
    CaseLimits limits;
    limits.order = PhraseOrder::AToZ;
    return limits;
}

CaseLimits levelAtMost(std::uint8_t level)
{
    CaseLimits limits;
    limits.level = level;
    return limits;
}

const std::vector<std::string> kDormitory
    = {"dirty", "room", "Dormitory", "dirt", "moor", "roomy", "dry", "mo", "or", "it", "tidy", "dorm itory"};
// Aligned with kDormitory.
const Levels kDormitoryLevels = {20, 10, 70, 20, 50, 10, 10, std::nullopt, 10, 10, 10, 10};

struct PhraseCase {
    const char* what;
    std::vector<std::string> entries;
    std::string query;
    CaseLimits limits;
    std::vector<std::string> phrases; // sorted, unless the order is fixed
    Levels levels = {};
    bool ordered = false;
};

const PhraseCase kCases[] = {
    {"each set of words once, up to three, longest word first; an entry with a blank is no word",
     kDormitory,
     "dormitory",
     {},
     {"dirty mo or", "dirty moor", "dirty room", "dormitory", "moor dry it", "room dry it", "roomy dirt"}},
    {"blanks in the query only separate",
     kDormitory,
     " dirty\troom ",
     {},
     {"dirty mo or", "dirty moor", "dirty room", "dormitory", "moor dry it", "room dry it", "roomy dirt"}},
    {"A-Z fold, in the query and in the words", kDormitory, "DORMITORY", words(1), {"dormitory"}},
    {"fewer words first",
     kDormitory,
     "dormitory",
     {},
     // Ties (as found) are not fixed; the blocks are.
     {"dormitory", "dirty moor", "dirty room", "roomy dirt", "dirty mo or", "moor dry it", "room dry it"}},
    {"at most one word", kDormitory, "dormitory", words(1), {"dormitory"}},
    {"at most two", kDormitory, "dormitory", words(2), {"dirty moor", "dirty room", "dormitory", "roomy dirt"}},
    {"an enumeration: its lengths in its order",
     kDormitory,
     "dormitory (5,4)",
     {},
     {"dirty moor", "dirty room", "roomy dirt"}},
    {"the other way round", kDormitory, "dormitory (4,5)", {}, {"dirt roomy", "moor dirty", "room dirty"}},
    {"hyphens, three words", kDormitory, "dormitory (4-3-2)", {}, {"moor dry it", "room dry it"}},
    {"equal lengths in list order", kDormitory, "dormitory(2,5,2)", {}, {"mo dirty or"}},
    {"an enumeration no set has", kDormitory, "dormitory (1,8)", {}, {}},
    {"each word's length bounded", kDormitory, "dormitory", lengths(4, 5), {"dirty moor", "dirty room", "roomy dirt"}},
    {"short words only", kDormitory, "dormitory", lengths(0, 4), {"moor dry it", "room dry it"}},
    {"with a word, as typed", kDormitory, "dormitory", with("DRY"), {"moor dry it", "room dry it"}},
    {"with the whole query", kDormitory, "dormitory", with("dormitory"), {"dormitory"}},
    {"with no word of the list", kDormitory, "dormitory", with("dorm"), {}},
    {"with a word the other letters make no phrase with", kDormitory, "dormitory", with("tidy"), {}},
    {"with a word and an enumeration", kDormitory, "dormitory (2,5,2)", with("or"), {"mo dirty or"}},
    {"with a word of a length the enumeration lacks", kDormitory, "dormitory (5,4)", with("it"), {}},
    {"A to Z",
     kDormitory,
     "dormitory",
     aToZ(),
     {"dirty mo or", "dirty moor", "dirty room", "dormitory", "moor dry it", "room dry it", "roomy dirt"},
     {},
     true},
    {"A to Z with levels: the levels change nothing",
     kDormitory,
     "dormitory",
     aToZ(),
     {"dirty mo or", "dirty moor", "dirty room", "dormitory", "moor dry it", "room dry it", "roomy dirt"},
     kDormitoryLevels,
     true},
    {"by levels: the rarest word's, then fewer words; a word without one last",
     kDormitory,
     "dormitory",
     {},
     {"room dry it", "dirty room", "roomy dirt", "dirty moor", "moor dry it", "dormitory", "dirty mo or"},
     kDormitoryLevels},
    {"only words of at most a level; none without one",
     kDormitory,
     "dormitory",
     levelAtMost(50),
     {"room dry it", "dirty room", "roomy dirt", "dirty moor", "moor dry it"},
     kDormitoryLevels},
    // wxyz is reached after "ab cd" with lengths 1 and 3 to fill (none
    // fits), then after "a bcd" with 2 and 2: not the same dead end.
    {"the letters left, with other lengths to fill",
     {"ab", "cd", "a", "bcd", "wx", "yz", "wy", "xz"},
     "abcdwxyz (2,2,1,3)",
     {},
     {"wx yz a bcd", "wy xz a bcd"}},
    {"a word repeated where the letters allow", {"a", "aa", "b"}, "aab", {}, {"a a b", "aa b"}},
    {"a word three times", {"a", "aa"}, "aaa", {}, {"a a a", "aa a"}},
    {"a word twice, among others", {"do", "od", "d", "o"}, "oodd", words(2), {"do do", "do od", "od od"}},
    {"entries alike but for case are one word",
     {"Cat", "old", "cat", "OLD", "cold", "a", "t"},
     "cat old",
     {},
     {"cat old", "cold a t"}},
    {"a UTF-8 character is one letter, and only its own bytes match it",
     {"caf\xc3\xa9", "ca", "f\xc3\xa9", "caf\xe9", "CAF\xc3\x89", "\xc3\xa9"},
     "\xc3\xa9"
     "fac",
     {},
     {"ca f\xc3\xa9", "caf\xc3\xa9"}},
    {"a byte in no sequence is a letter of its own",
     {"caf\xc3\xa9", "caf\xe9", "\xe9", "caf"},
     "\xe9 FAC",
     {},
     {"caf \xe9", "caf\xe9"}},
    {"every character is a letter",
     {"o'clock", "clock", "o", "'", "oclock"},
     "o'clock",
     {},
     {"clock o '", "o'clock", "oclock '"}},
    {"no entry with a blank", {"ice cream", "ice", "cream", "ice\tcream", "icecream "}, "icecream", {}, {"cream ice"}},
    {"the empty entry is no word", {"", "ab", ""}, "ab", {}, {"ab"}},
    {"a letter no word has", {"ab", "a", "b"}, "abc", {}, {}},
};

TEST(PhraseSearchTest, FindsEachPhraseOnce)
{
    for (const PhraseCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> phrases = found(c.entries, c.query, c.limits, c.levels);
        const bool fixedOrder = c.ordered;
        if (fixedOrder) {
            EXPECT_EQ(phrases, c.phrases);
        } else {
            EXPECT_EQ(sorted(phrases), sorted(c.phrases));
        }
    }
}

TEST(PhraseSearchTest, PhrasesCarryTheirWordsEntriesAndLevels)
{
    const std::vector<std::string> entries = {"Cat", "old", "cat", "OLD", "cold"};
    const WordList list = WordList::fromText(joined(entries));
    PhraseRecorder recorder;
    findPhrases(list, queryOf("cat old"), {}, recorder);
    ASSERT_EQ(recorder.taken.size(), 1u);
    // The first entry of each word, as stored.
    EXPECT_EQ(recorder.taken[0].entries, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(recorder.taken[0].level, std::nullopt);

    // With levels, the word is its commonest entry's: "cat" (10) rather than
    // "Cat" (40); "OLD" and "old" tie, and the first is kept.
    PhraseRecorder levelled;
    findPhrases(list, queryOf("cat old"), {}, levelled, levelsFrom({40, 30, 10, 30, 10}));
    ASSERT_EQ(levelled.taken.size(), 1u);
    EXPECT_EQ(levelled.taken[0].text, "cat old");
    EXPECT_EQ(levelled.taken[0].entries, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(levelled.taken[0].levels, (std::vector<std::optional<std::uint8_t>>{10, 30}));
    EXPECT_EQ(levelled.taken[0].level, 30);

    // The entries as stored are what the words are shown as.
    const std::vector<std::string> accented = {"Caf\xc3\xa9", "Au"};
    const WordList accentedList = WordList::fromText(joined(accented));
    struct EntrySink : PhraseSink {
        std::vector<std::string> entries;
        bool take(const Phrase& phrase) override
        {
            for (const PhraseWord& word : phrase.words)
                entries.emplace_back(word.entry);
            return true;
        }
    } sink;
    findPhrases(accentedList, queryOf("cafe\xcc\x81 au"), {}, sink);
    EXPECT_TRUE(sink.entries.empty()); // a combining accent is a character of its own
    findPhrases(accentedList, queryOf("caf\xc3\xa9 au"), {}, sink);
    EXPECT_EQ(sink.entries, (std::vector<std::string>{"Caf\xc3\xa9", "Au"}));
}

TEST(PhraseSearchTest, ReadsTheListWithoutItsEntryTable)
{
    // The command line reads a list once; the search finds the entries in
    // the text itself.
    const WordList list = WordList::fromText(joined(kDormitory));
    PhraseRecorder recorder;
    findPhrases(list, queryOf("dormitory"), {}, recorder);
    EXPECT_FALSE(recorder.taken.empty());
    EXPECT_FALSE(list.entriesLocated());
}

struct LimitsCase {
    const char* query;
    CaseLimits limits;
    const char* problem;
};

TEST(PhraseSearchTest, LimitsThatCannotBeSearchedAreToldAndFindNothing)
{
    const LimitsCase cases[] = {
        {"dormitory", words(0), "a phrase has at least one word"},
        {"dormitory", words(10), "the query's 9 letters make at most 9 words, not 10"},
        {"dormitory (2,5,2)", words(2), "the enumeration asks for 3 words, more than 2"},
        {"dormitory", with("dirty room"), "the word 'dirty room' holds a blank; a word has none"},
    };
    const WordList list = WordList::fromText(joined(kDormitory));
    for (const LimitsCase& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(phraseLimitsProblem(queryOf(c.query), c.limits), c.problem);
        PhraseRecorder recorder;
        EXPECT_EQ(findPhrases(list, queryOf(c.query), c.limits, recorder).listed, 0u);
        EXPECT_EQ(countPhrases(list, queryOf(c.query), c.limits, recorder).phrases, 0u);
    }
    EXPECT_EQ(phraseLimitsProblem(queryOf("dormitory"), words(9)), "");
    EXPECT_EQ(phraseLimitsProblem(queryOf("dormitory (2,5,2)"), words(3)), "");
    // Not given, the word limit is three, or the query's letters if fewer.
    EXPECT_EQ(found({"a", "b"}, "ab", {}), (std::vector<std::string>{"a b"}));
}

TEST(PhraseSearchTest, StopsAtThePhraseThatSaysNo)
{
    const WordList list = WordList::fromText(joined(kDormitory));
    for (const PhraseOrder order : {PhraseOrder::Commonest, PhraseOrder::AToZ}) {
        PhraseLimits limits;
        limits.order = order;
        PhraseRecorder recorder;
        recorder.stopAtPhrase = 3;
        const PhraseOutcome outcome = findPhrases(list, queryOf("dormitory"), limits, recorder);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(outcome.listed, 3u);
        EXPECT_EQ(recorder.taken.size(), 3u);
        EXPECT_EQ(recorder.callsAfterStop, 0u);
    }
}

// A list where the search has much to try and nothing to find: every
// two-letter word of a-h, and a query that also holds a letter none has.
std::vector<std::string> pairs()
{
    std::vector<std::string> entries;
    for (char a = 'a'; a <= 'h'; ++a) {
        for (char b = 'a'; b <= 'h'; ++b)
            entries.push_back(std::string{a, b});
    }
    return entries;
}

TEST(PhraseSearchTest, ReachesEventPointsAndStopsAtOne)
{
    const std::vector<std::string> entries = pairs();
    const WordList list = WordList::fromText(joined(entries));
    phrase::RunTuning tuning;
    tuning.unitsPerEventPoint = 4;
    // Nothing found, and still event points: reading the list spends a
    // unit an entry, the search one a group tried.
    PhraseRecorder idle;
    const PhraseOutcome none = phrase::findPhrasesWith(list, queryOf("abcdefgh"), words(4), idle, {}, tuning);
    EXPECT_FALSE(none.stopped);
    EXPECT_GT(none.listed, 0u);
    EXPECT_GE(idle.eventPoints, entries.size() / 4);
    PhraseRecorder empty;
    phrase::findPhrasesWith(list, queryOf("abcdefgz"), words(4), empty, {}, tuning);
    EXPECT_TRUE(empty.taken.empty());
    EXPECT_GE(empty.eventPoints, entries.size() / 4);

    for (const std::size_t stopAt : {std::size_t{1}, std::size_t{20}, idle.eventPoints / 2}) {
        SCOPED_TRACE(stopAt);
        PhraseRecorder recorder;
        recorder.stopAtEventPoint = stopAt;
        const PhraseOutcome outcome
            = phrase::findPhrasesWith(list, queryOf("abcdefgh"), words(4), recorder, {}, tuning);
        EXPECT_TRUE(outcome.stopped);
        EXPECT_EQ(recorder.eventPoints, stopAt);
        EXPECT_EQ(recorder.callsAfterStop, 0u);
        EXPECT_LT(recorder.taken.size(), idle.taken.size());
    }
}

TEST(PhraseSearchTest, CountingStopsAtAnEventPoint)
{
    const WordList list = WordList::fromText(joined(pairs()));
    PhraseRecorder recorder;
    recorder.stopAtEventPoint = 1;
    // 64 entries: fewer than an event point's units, so stop in the count
    // itself, with a query whose counting takes long enough.
    const std::string query = "abcdefghabcdefghabcdefghabcdefgh";
    PhraseLimits limits = words(16);
    const PhraseCount count = countPhrases(list, queryOf(query), limits, recorder);
    EXPECT_TRUE(count.stopped);
    EXPECT_EQ(count.phrases, 0u);
    EXPECT_EQ(recorder.eventPoints, 1u);
}

// Held in a budget far too small for them, the phrases still come out in
// order, every one once, over many rounds.
TEST(PhraseSearchTest, HeldPhrasesComeOutInOrderOverRounds)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        std::string text(1, 'w');
        text += std::to_string(i * 7919 % 1000);
        texts.push_back(text);
    }
    std::mt19937 random(7);
    std::shuffle(texts.begin(), texts.end(), random);
    PhraseRecorder recorder;
    phrase::PhraseWork work(recorder);
    phrase::HeldPhrases held(600);
    std::vector<std::string> listed;
    for (bool more = true; more;) {
        held.startRound();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::uint32_t word = static_cast<std::uint32_t>(i);
            ASSERT_TRUE(held.add(texts[i], std::span<const std::uint32_t>(&word, 1), work));
        }
        more = held.finishRound(work, [&](std::span<const std::uint32_t> words) {
            listed.push_back(texts[words[0]]);
            return true;
        });
    }
    EXPECT_GT(held.rounds(), 5u);
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

} // namespace
} // namespace vededa
