#pragma once

#include "search/Modes.h"
#include "search/Pattern.h"
#include "search/Query.h"
#include "search/SearchOptions.h"
#include "search/TextOps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vededa {

// The match rules: for one word of the list and the query, whether the word
// matches and in what form it is listed. These plain rules are the definition
// of every mode; each shortcut a pass takes (the whole-text scans in
// search/internal, anything faster added later) is checked against them by the
// differential tests and the fuzzers.
//
// One mode's rule with its query prepared once, so that testing a word costs
// no allocation and no repeated lower-casing of the query. The rules are
// inline: a pass calls one of them for every entry of a large list.
//
// Unscramble and Words borrow a working table inside the Matcher while they
// test a word, so one Matcher must not test words on two threads at once.
class Matcher {
public:
    // The query's mode and text and, of its options, only the blank (in the
    // modes that take blanks); length bounds and letter rules belong to the
    // pass. The query must outlive the matcher, which borrows its pattern.
    explicit Matcher(const Query& query);
    explicit Matcher(Query&&) = delete;

    SearchMode mode() const noexcept { return mode_; }
    // The query the matcher was made from: what a pass that is no rule over
    // one entry (Phrases) takes instead.
    const Query& query() const noexcept { return *query_; }
    const std::string& loweredQuery() const noexcept { return lowered_; }
    // Pattern: the query read as a pattern; null in the other modes.
    const Pattern* pattern() const noexcept { return pattern_; }
    // How many characters the query holds, its blanks included.
    std::size_t queryCharacters() const noexcept { return queryCharacters_; }

    // Unscramble and Words: the bytes a matching entry's characters drawn from
    // the query are made of (lower-cased: the bytes of the query's characters
    // but its blanks, once each), and how many other characters it may hold
    // (one for each blank).
    std::string drawableBytes() const
    {
        std::string bytes;
        for (std::size_t byte = 0; byte < drawable_.size(); ++byte) {
            if (drawable_[byte])
                bytes += static_cast<char>(byte);
        }
        return bytes;
    }
    std::size_t blanks() const noexcept { return blanks_; }
    // Unscramble and Words: the fewest and the most bytes a matching entry
    // that holds a byte above 0x7F can have. Its characters are the query's
    // (as many bytes each), one for each blank aside, and a character takes
    // one to four bytes.
    std::size_t fewestBytes() const noexcept { return mode_ == SearchMode::Unscramble ? drawnBytes_ + blanks_ : 1; }
    std::size_t mostBytes() const noexcept { return drawnBytes_ + 4 * blanks_; }

    bool matches(std::string_view word) const noexcept
    {
        switch (mode_) {
        case SearchMode::Unscramble: return matchesIn<SearchMode::Unscramble>(word);
        case SearchMode::BeginsWith: return matchesIn<SearchMode::BeginsWith>(word);
        case SearchMode::Contains: return matchesIn<SearchMode::Contains>(word);
        case SearchMode::FillIn: return matchesIn<SearchMode::FillIn>(word);
        case SearchMode::EndsWith: return matchesIn<SearchMode::EndsWith>(word);
        case SearchMode::Words: return matchesIn<SearchMode::Words>(word);
        case SearchMode::Pattern: return matchesIn<SearchMode::Pattern>(word);
        case SearchMode::Phrases: return false; // see matchesByCharacter
        }
        return false;
    }

    // The rule of `Mode`, which must be this Matcher's mode; lets a pass pick
    // the rule once instead of for every word. A word without bytes above
    // 0x7F is all characters of one byte, and takes the rule byte by byte;
    // only the others are read character by character.
    template <SearchMode Mode>
    bool matchesIn(std::string_view word) const noexcept
    {
        if constexpr (Mode == SearchMode::BeginsWith || Mode == SearchMode::Contains || Mode == SearchMode::EndsWith)
            return matchesAsciiIn<Mode>(word); // byte runs, whatever the bytes
        else
            return holdsHighByte(word) ? matchesByCharacter(word) : matchesAsciiIn<Mode>(word);
    }

    // The same for a word that holds no byte above 0x7F, which a pass that
    // knows it may call directly. Always inlined, as the rules it calls are:
    // the compiler's guess left calls in the passes' loops, which made them
    // up to twice as slow.
    template <SearchMode Mode>
    [[gnu::always_inline]] bool matchesAsciiIn(std::string_view word) const noexcept
    {
        if constexpr (Mode == SearchMode::Unscramble)
            return !word.empty() && word.size() == queryCharacters_ && drawnFromQuery(word);
        else if constexpr (Mode == SearchMode::Words)
            return !word.empty() && word.size() <= queryCharacters_ && drawnFromQuery(word);
        else if constexpr (Mode == SearchMode::BeginsWith)
            return word.size() >= lowered_.size() && equalsFolded(word.substr(0, lowered_.size()), lowered_);
        else if constexpr (Mode == SearchMode::Contains)
            return findFolded(word, lowered_) != std::string_view::npos;
        else if constexpr (Mode == SearchMode::FillIn)
            // A query holding bytes above 0x7F differs from such a word there.
            return word.size() == lowered_.size() && sameBytesFillingIn(word);
        else if constexpr (Mode == SearchMode::EndsWith)
            return word.size() >= lowered_.size() && equalsFolded(word.substr(word.size() - lowered_.size()), lowered_);
        else if constexpr (Mode == SearchMode::Pattern)
            // A word of plain ASCII has as many characters as bytes, which a
            // pattern without '*' fixes.
            return (patternLength_ == kAnyLength || word.size() == patternLength_)
                && (patternOnlyAny_ || pattern_->matchesAscii(word));
        else
            static_assert(Mode != Mode, "every mode needs its rule here");
    }

    // Unscramble, Words, Fill In and Pattern, for a word that holds a byte
    // above 0x7F: character by character. (Begins With, Contains and Ends
    // With match byte runs. A phrase is a set of entries, never one: no
    // entry matches in Phrases, whose pass is the phrase search itself.)
    bool matchesByCharacter(std::string_view word) const noexcept;

    // Pattern: the rule of matchesIn<SearchMode::Pattern>, the pattern's
    // steps told to `meter` (a long pattern over a long entry takes many);
    // no once the meter says to stop.
    bool matchesPatternCounted(std::string_view word, WorkMeter& meter) const
    {
        return holdsHighByte(word) ? pattern_->matches(word, meter) : matchesPatternAsciiCounted(word, meter);
    }
    // The same for a word that holds no byte above 0x7F.
    bool matchesPatternAsciiCounted(std::string_view word, WorkMeter& meter) const
    {
        return (patternLength_ == kAnyLength || word.size() == patternLength_)
            && (patternOnlyAny_ || pattern_->matchesAscii(word, meter));
    }

    // The string a match is listed as: lower-cased in the modes that say so
    // (Unscramble, Words), exactly as stored in the others. `scratch` is reused across
    // calls to avoid allocating per word.
    bool listsLowerCased() const noexcept { return listsLowerCased_; }

    std::string_view listedForm(std::string_view word, std::string& scratch) const
    {
        if (!listsLowerCased_)
            return word;
        scratch.assign(word);
        for (char& c : scratch)
            c = lowerAscii(c);
        return scratch;
    }

private:
    // Whether the word's lower-cased bytes can all be drawn from the query's
    // characters of one byte below 0x80, each used at most once, a blank
    // standing in for any byte the query lacks; for a word of plain ASCII.
    // For such a word as long as the query (Unscramble) that means an
    // anagram. Comparing counts (rather than crossing off letters in a copy
    // of the query) keeps '#' an ordinary byte. The counts are taken down
    // while the word is read and put back afterwards, which is cheaper than
    // copying the table for every word; a byte the query has run out of still
    // takes its count below zero when a blank covers it, so putting back is
    // the same for every byte read.
    [[gnu::always_inline]] bool drawnFromQuery(std::string_view word) const noexcept
    {
        if (blanks_ == 0)
            return drawnWithoutBlanks(word);
        std::size_t used = 0;
        std::size_t blanksLeft = blanks_;
        bool enough = true;
        for (; used < word.size(); ++used) {
            std::int32_t& left = remaining_[static_cast<unsigned char>(lowerAscii(word[used]))];
            if (left <= 0) {
                if (blanksLeft == 0) {
                    enough = false;
                    break;
                }
                --blanksLeft;
            }
            --left;
        }
        for (std::size_t i = 0; i < used; ++i)
            ++remaining_[static_cast<unsigned char>(lowerAscii(word[i]))];
        return enough;
    }

    // The same without blanks: every byte of the word must still be left.
    [[gnu::always_inline]] bool drawnWithoutBlanks(std::string_view word) const noexcept
    {
        std::size_t used = 0;
        bool enough = true;
        for (; used < word.size(); ++used) {
            std::int32_t& left = remaining_[static_cast<unsigned char>(lowerAscii(word[used]))];
            if (left == 0) {
                enough = false;
                break;
            }
            --left;
        }
        for (std::size_t i = 0; i < used; ++i)
            ++remaining_[static_cast<unsigned char>(lowerAscii(word[i]))];
        return enough;
    }

    // The same character by character, for a word that holds bytes above
    // 0x7F: each of its lower-cased characters crossed off a copy of the
    // query's counts, or covered by a blank; with `allUsed`, the word must
    // hold as many characters as the query.
    bool drawnByCharacter(std::string_view word, bool allUsed) const noexcept;

    // Fill In: '*' in the query stands for exactly one character of any
    // value; every other character must agree with case ignored. Byte by
    // byte for a word without bytes above 0x7F (each byte a character), as
    // long as the query.
    bool sameBytesFillingIn(std::string_view word) const noexcept
    {
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char q = lowered_[i];
            if (q != '*' && lowerAscii(word[i]) != q)
                return false;
        }
        return true;
    }
    bool sameCharactersFillingIn(std::string_view word) const noexcept;

    const Query* query_;
    SearchMode mode_;
    bool listsLowerCased_;
    // Pattern: the query read as a pattern (Query::compile refuses one that
    // cannot be read), and what every entry is tested for first, kept here
    // so that testing it costs no read through the pattern.
    const Pattern* pattern_ = nullptr;
    static constexpr std::size_t kAnyLength = SIZE_MAX;
    std::size_t patternLength_ = kAnyLength;
    bool patternOnlyAny_ = false;
    std::string lowered_;
    std::size_t queryCharacters_ = 0;
    // Unscramble and Words: how many blanks the query holds; how many bytes
    // its other characters take; which bytes they are made of; how often
    // each ASCII byte occurs among them (equal to those counts again
    // whenever no word is being tested); and how often each of the others
    // occurs, by its bytes (characterCode), for the words read character by
    // character, with a copy to take down.
    std::size_t blanks_ = 0;
    std::size_t drawnBytes_ = 0;
    std::array<bool, 256> drawable_{};
    mutable std::array<std::int32_t, 256> remaining_{};
    std::vector<std::pair<std::uint32_t, std::int32_t>> characterCounts_;
    mutable std::vector<std::pair<std::uint32_t, std::int32_t>> countsLeft_;
};

} // namespace vededa
