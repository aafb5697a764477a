// The letter rules (has, lacks): a table of cases, the conflict, and random
// rules over random entries compared with the plain second version.

#include "search/LetterRules.h"
#include "tests/support/ReferencePattern.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <variant>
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
        const auto made = LetterRules::make(c.has, c.lacks);
        const auto* rules = std::get_if<LetterRules>(&made);
        ASSERT_TRUE(rules) << c.has << " / " << c.lacks;
        for (const std::string& entry : c.admitted)
            EXPECT_TRUE(rules->admits(entry)) << c.has << " / " << c.lacks << " should admit " << entry;
        for (const std::string& entry : c.refused)
            EXPECT_FALSE(rules->admits(entry)) << c.has << " / " << c.lacks << " should refuse " << entry;
    }
}

// The rules made from `has` and `lacks`, which the test expects can be.
LetterRules rulesOf(std::string_view has, std::string_view lacks)
{
    return std::get<LetterRules>(LetterRules::make(has, lacks));
}

// The character both had and lacked, or "" when the rules can be made.
std::string hadAndLacked(std::string_view has, std::string_view lacks)
{
    const auto rules = LetterRules::make(has, lacks);
    const auto* both = std::get_if<LetterRules::HadAndLacked>(&rules);
    return both != nullptr ? both->character : std::string();
}

TEST(LetterRules, NoneWithoutAnyLetter)
{
    EXPECT_TRUE(rulesOf("", "").none());
    EXPECT_FALSE(rulesOf("a", "").none());
    EXPECT_FALSE(rulesOf("", "\xc3\xa9").none());
}

TEST(LetterRules, ACharacterBothHadAndLackedIsNamed)
{
    EXPECT_EQ(hadAndLacked("stare", "xT"), "t");
    EXPECT_EQ(hadAndLacked("caf\xc3\xa9", "\xc3\xa9"), "\xc3\xa9");
    EXPECT_EQ(hadAndLacked("caf\xc3\xa9", "\xc3"), "");
}

TEST(LetterRules, AgreeWithThePlainVersionOnRandomRules)
{
    const std::vector<std::string> letters
        = {"a", "A", "b", "t", "T", "e", "\xc3\xa9", "\xc3\x89", "\xe9", "\xc3", "\xa9", "\xf0\x9f\x98\x80"};
    std::mt19937 random(1216);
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
        const auto made = LetterRules::make(has, lacks);
        const auto* rules = std::get_if<LetterRules>(&made);
        const std::string entry = text(8);
        const auto expected = reference::lettersAdmit(has, lacks, entry);
        ASSERT_EQ(rules != nullptr, expected.has_value()) << has << " / " << lacks;
        if (rules == nullptr)
            continue;
        ASSERT_EQ(rules->admits(entry), *expected) << has << " / " << lacks << " / " << entry;
        ++compared;
        admitted += *expected ? 1u : 0u;
    }
    EXPECT_GT(admitted, compared / 20);
    EXPECT_LT(admitted, compared - compared / 20);
}

} // namespace
} // namespace vededa
