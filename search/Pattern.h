#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa {

class WorkMeter;

// A pattern as crossword and word-game tools write them, matched against a
// whole entry, one character at a time (a character being one well-formed
// UTF-8 sequence, otherwise one byte):
//   ? . _      exactly one character
//   *          any run of characters, none included
//   [abc]      one character of the set; ranges [a-f]; [!abc] or [^abc] one
//              character not in it; letters in a set match either case
//   @          one vowel (a e i o u); # one consonant (the other 21 letters)
//   \c         c itself, whatever it is
// Every other character matches itself, the letters A-Z in either case.
class Pattern {
public:
    // The pattern, or nullopt with `error` saying what is wrong and where
    // (the character's position, from 1): "'[' at 3 is never closed".
    static std::optional<Pattern> parse(std::string_view text, std::string& error);

    bool matches(std::string_view entry) const noexcept;
    // The same for an entry that holds no byte above 0x7F, whose characters
    // are its bytes: each element then takes a byte by a table made once.
    bool matchesAscii(std::string_view entry) const noexcept;
    // The same two, telling `meter` of their steps as they go: a long pattern
    // over a long entry takes up to as many as their lengths multiplied (a
    // pattern of 100,000 characters over an entry of 200 KB, seconds). Once
    // the meter says to stop they answer no at once. Not noexcept: what a
    // meter does when its budget is spent (a window's event handlers) may
    // throw.
    bool matches(std::string_view entry, WorkMeter& meter) const;
    bool matchesAscii(std::string_view entry, WorkMeter& meter) const;
    // Whether those two count anything: not for a pattern whose segments
    // (the runs between its '*'s) are short, since a match then takes at
    // most a few steps for each byte of the entry, which the pass counts.
    bool countsSteps() const noexcept { return countsSteps_; }

    // What a pass may use to skip entries without matching them whole:
    // the number of characters every match has, when the pattern has no
    // '*'; and the longest run of plain characters (lower-cased, A-Z folded)
    // that every match holds as a whole, empty when there is none.
    std::optional<std::size_t> fixedLength() const noexcept { return fixedLength_; }
    const std::string& longestPlainRun() const noexcept { return longestPlainRun_; }
    // True when the pattern is nothing but one-character wildcards ('?', '.',
    // '_'): it then matches exactly the entries of fixedLength() characters.
    bool onlyAnyCharacter() const noexcept { return onlyAnyCharacter_; }
    // The plain characters every match begins with and those it ends with
    // (lower-cased, A-Z folded): the run of plain elements at each end, empty
    // when the pattern starts or ends otherwise. For a pattern of nothing but
    // plain characters, both are the whole pattern.
    const std::string& leadingPlain() const noexcept { return leadingPlain_; }
    const std::string& trailingPlain() const noexcept { return trailingPlain_; }
    // The bytes of all its plain characters (lower-cased, A-Z folded, each
    // once): every match holds each of them, in either case.
    const std::string& plainBytes() const noexcept { return plainBytes_; }

private:
    enum class Kind : std::uint8_t { Plain, Any, Set, Vowel, Consonant, Star };

    // A set's characters by their value: a UTF-8 sequence's code point, or a
    // lone byte's value above every code point, so the two never meet.
    struct Range {
        std::uint32_t first;
        std::uint32_t last;
    };

    struct Element {
        Kind kind;
        // Plain: the character's bytes, A-Z lower-cased.
        std::string plain = {};
        // Set: its ranges, and whether it matches what is outside them.
        std::vector<Range> ranges = {};
        bool negated = false;
    };

    // For entries of plain ASCII: the elements other than '*' in order, in
    // runs between the '*'s, each a table of the 128 bytes it takes.
    struct Segment {
        std::size_t first; // its first element's place among those tables
        std::size_t length;
    };

    bool matchesOne(const Element& element, std::string_view character) const noexcept;
    // The two matches, `steps(n)` told of each n steps and answering whether
    // to go on (Pattern.cpp: one that counts nothing, one that tells a meter).
    template <class Steps>
    bool walk(std::string_view entry, Steps& steps) const;
    template <class Steps>
    bool bySegments(std::string_view entry, Steps& steps) const;
    void noteShortcuts();
    void makeAsciiTables();
    bool segmentAt(const Segment& segment, const unsigned char* at) const noexcept
    {
        const std::uint8_t* table = asciiTables_.data() + segment.first * 128;
        for (std::size_t i = 0; i < segment.length; ++i, table += 128) {
            if (table[at[i]] == 0)
                return false;
        }
        return true;
    }
    // How many of the segment's elements, from its first, the bytes at `at`
    // match: its length when they match it whole.
    std::size_t agreeingAt(const Segment& segment, const unsigned char* at) const noexcept
    {
        const std::uint8_t* table = asciiTables_.data() + segment.first * 128;
        for (std::size_t i = 0; i < segment.length; ++i, table += 128) {
            if (table[at[i]] == 0)
                return i;
        }
        return segment.length;
    }

    std::vector<Element> elements_;
    std::optional<std::size_t> fixedLength_;
    std::string longestPlainRun_;
    std::string leadingPlain_;
    std::string trailingPlain_;
    std::string plainBytes_;
    bool onlyAnyCharacter_ = false;
    // The segments: before the first '*', between each two, after the last
    // (the first and last empty when a '*' starts or ends the pattern); one
    // alone without '*'.
    std::vector<Segment> segments_;
    std::vector<std::uint8_t> asciiTables_;
    // countsSteps(): a match goes back at most a segment's length for each
    // character of the entry.
    bool countsSteps_ = false;
};

} // namespace vededa
