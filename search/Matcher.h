#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"
#include "search/TextOps.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    // Of the options only the blank matters here, and only in the modes that
    // take blanks; length bounds belong to the pass.
    Matcher(SearchMode mode, std::string_view query, const SearchOptions& options = {});

    const std::string& loweredQuery() const noexcept { return lowered_; }

    // Unscramble and Words: the bytes a matching entry may hold (lower-cased:
    // the query's bytes but its blanks, once each), and how many other bytes
    // it may hold (one for each blank).
    std::string drawableBytes() const
    {
        std::string bytes;
        for (std::size_t byte = 0; byte < remaining_.size(); ++byte) {
            if (remaining_[byte] > 0)
                bytes += static_cast<char>(byte);
        }
        return bytes;
    }
    std::size_t blanks() const noexcept { return blanks_; }

    bool matches(std::string_view word) const noexcept
    {
        switch (mode_) {
        case SearchMode::Unscramble: return matchesIn<SearchMode::Unscramble>(word);
        case SearchMode::BeginsWith: return matchesIn<SearchMode::BeginsWith>(word);
        case SearchMode::Contains: return matchesIn<SearchMode::Contains>(word);
        case SearchMode::FillIn: return matchesIn<SearchMode::FillIn>(word);
        case SearchMode::EndsWith: return matchesIn<SearchMode::EndsWith>(word);
        case SearchMode::Words: return matchesIn<SearchMode::Words>(word);
        }
        return false;
    }

    // The rule of `Mode`, which must be this Matcher's mode; lets a pass pick
    // the rule once instead of for every word.
    template <SearchMode Mode>
    bool matchesIn(std::string_view word) const noexcept
    {
        if constexpr (Mode == SearchMode::Unscramble)
            return !word.empty() && word.size() == lowered_.size() && drawnFromQuery(word);
        else if constexpr (Mode == SearchMode::Words)
            return !word.empty() && word.size() <= lowered_.size() && drawnFromQuery(word);
        else if constexpr (Mode == SearchMode::BeginsWith)
            return word.size() >= lowered_.size() && equalsFolded(word.substr(0, lowered_.size()), lowered_);
        else if constexpr (Mode == SearchMode::Contains)
            return findFolded(word, lowered_) != std::string_view::npos;
        else if constexpr (Mode == SearchMode::FillIn)
            return fillInMatches(word);
        else if constexpr (Mode == SearchMode::EndsWith)
            return word.size() >= lowered_.size() && equalsFolded(word.substr(word.size() - lowered_.size()), lowered_);
        else
            static_assert(Mode != Mode, "every mode needs its rule here");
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
    // Whether the word's lower-cased bytes can all be drawn from the query's,
    // each query byte used at most once, a blank standing in for any byte
    // the query lacks. For a word as long as the query (Unscramble) that
    // means an anagram. Comparing counts (rather than crossing off letters in
    // a copy of the query) keeps '#' an ordinary byte. The counts are taken
    // down while the word is read and put back afterwards, which is cheaper
    // than copying the table for every word; a byte the query has run out of
    // still takes its count below zero when a blank covers it, so putting
    // back is the same for every byte read.
    bool drawnFromQuery(std::string_view word) const noexcept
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
    bool drawnWithoutBlanks(std::string_view word) const noexcept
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

    // '*' in the query stands for exactly one byte of any value; every other
    // position must agree with case ignored.
    bool fillInMatches(std::string_view word) const noexcept
    {
        if (word.size() != lowered_.size())
            return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char q = lowered_[i];
            if (q != '*' && lowerAscii(word[i]) != q)
                return false;
        }
        return true;
    }

    SearchMode mode_;
    bool listsLowerCased_;
    std::string lowered_;
    // Unscramble and Words: how many blanks the query holds, and how often
    // each other byte occurs in the lower-cased query; equal to those counts
    // again whenever no word is being tested.
    std::size_t blanks_ = 0;
    mutable std::array<std::int32_t, 256> remaining_{};
};

} // namespace vededa
