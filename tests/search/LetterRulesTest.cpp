// The letter rules (has, lacks): a table of cases, the conflict, and random
// rules over random entries compared with the plain second version.

#include "search/LetterRules.h"
#include "tests/support/ReferencePattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vededa {
namespace {

// One row of the table: `has` and `lacks` go to LetterRules::make as they stand, and the rules it
// gives must admit every entry in `admitted` and refuse every one in `refused`.
struct LettersCase {
    const char* has;
    const char* lacks;
    std::vector<std::string> admitted;
    std::vector<std::string> refused;
};

// Repeats in `has` count: "aa" admits "banana" but refuses "bat", which has a single a. ASCII case
// is folded on both sides, so "tca" admits "ACTOR", while an accented capital is a different
// character from its small form. With "a" and "rtn" together, "stare" falls to its r and t, and
// "soul" to its missing a.
const LettersCase kCases[] = {
    {"", "", {"", "anything"}, {}},
    {"tca", "", {"cat", "ACTOR", "tactic"}, {"at", "dog"}},
    {"aa", "", {"banana", "AbA"}, {"bat", "a"}},
    {"", "rtn", {"peas", "", "SOLE"}, {"stare", "Tin", "n"}},
    {"a", "rtn", {"salve"}, {"stare", "soul"}},
    // Characters, not bytes: é is one, and its bytes stand for nothing else.
    {"\xc3\xa9", "", {"caf\xc3\xa9"}, {"cafe", "caf\xe9", "caf\xc3"}},
    {"\xc3\xa9\xc3\xa9", "", {"\xc3\xa9t\xc3\xa9"}, {"\xc3\xa9t\xc3"}},
    {"", "\xc3\xa9", {"cafe", "caf\xc3\x89"}, {"CAF\xc3\xa9"}},
    {"", "\xc3", {"caf\xc3\xa9"}, {"caf\xc3"}},
    {"\xe9", "", {"caf\xe9"}, {"caf\xc3\xa9"}},
};

TEST(LetterRules, AdmitsTheirTableOfCases)
{
    for (const LettersCase& c : kCases) {
        std::string both;
        const auto rules = LetterRules::make(c.has, c.lacks, both);
        // The rules are dereferenced below, so a row that gives none has to end the test here.
        ASSERT_TRUE(rules) << c.has << " / " << c.lacks;
        for (const std::string& entry : c.admitted)
            EXPECT_TRUE(rules->admits(entry)) << c.has << " / " << c.lacks << " should admit " << entry;
        for (const std::string& entry : c.refused)
            EXPECT_FALSE(rules->admits(entry)) << c.has << " / " << c.lacks << " should refuse " << entry;
    }
}

// One letter on either side is enough to make the rules count as present. The results are
// dereferenced unchecked, which holds because a conflict needs a letter on both sides.
TEST(LetterRules, NoneWithoutAnyLetter)
{
    std::string both;
    EXPECT_TRUE(LetterRules::make("", "", both)->none());
    EXPECT_FALSE(LetterRules::make("a", "", both)->none());
    EXPECT_FALSE(LetterRules::make("", "\xc3\xa9", both)->none());
}

// The character is reported in its folded form: "stare" against "xT" gives "t", and x, being only
// lacked, is no conflict. A lone \xc3 does not clash with the é that begins with the same byte.
TEST(LetterRules, ACharacterBothHadAndLackedIsNamed)
{
    std::string both;
    EXPECT_FALSE(LetterRules::make("stare", "xT", both));
    EXPECT_EQ(both, "t");
    EXPECT_FALSE(LetterRules::make("caf\xc3\xa9", "\xc3\xa9", both));
    EXPECT_EQ(both, "\xc3\xa9");
    EXPECT_TRUE(LetterRules::make("caf\xc3\xa9", "\xc3", both));
}

TEST(LetterRules, AgreeWithThePlainVersionOnRandomRules)
{
    // Chosen to collide often: both cases of a letter, and the lone bytes \xc3 and \xa9, which
    // become an é when they happen to be drawn one after the other.
    const std::vector<std::string> letters
        = {"a", "A", "b", "t", "T", "e", "\xc3\xa9", "\xc3\x89", "\xe9", "\xc3", "\xa9", "\xf0\x9f\x98\x80"};
    std::mt19937 random(1216);
    // Joins 0 to `most` pieces, so the text can be longer than `most` in bytes. The fixed seed
    // gives the same sequence of draws on each run of a given build.
    const auto text = [&](int most) {
        std::string made;
        for (int n = std::uniform_int_distribution<int>(0, most)(random); n > 0; --n)
            made += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        return made;
    };
    std::size_t admitted = 0;
    std::size_t compared = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string has = text(3);
        const std::string lacks = text(2);
        std::string both;
        const auto rules = LetterRules::make(has, lacks, both);
        const std::string entry = text(8);
        const auto expected = reference::lettersAdmit(has, lacks, entry);
        ASSERT_EQ(rules.has_value(), expected.has_value()) << has << " / " << lacks;
        // A conflict leaves nothing to match with; that both versions saw it was checked just
        // above, and the round stays out of `compared`.
        if (!rules)
            continue;
        ASSERT_EQ(rules->admits(entry), *expected) << has << " / " << lacks << " / " << entry;
        ++compared;
        admitted += *expected ? 1u : 0u;
    }
    // Guards against a run that proves little because nearly every answer was the same. With 2000
    // rounds compared, between 101 and 1899 must have been admitted.
    EXPECT_GT(admitted, compared / 20);
    EXPECT_LT(admitted, compared - compared / 20);
}

} // namespace
} // namespace vededa
