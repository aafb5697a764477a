#pragma once

#include "search/Modes.h"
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
// Unscramble borrows a working table inside the Matcher while it tests a
// word, so one Matcher must not test words on two threads at once.
class Matcher {
public:
    Matcher(SearchMode mode, std::string_view query);

    const std::string& loweredQuery() const noexcept { return lowered_; }

    bool matches(std::string_view word) const noexcept
    {
        switch (mode_) {
        case SearchMode::Unscramble: return matchesIn<SearchMode::Unscramble>(word);
        case SearchMode::BeginsWith: return matchesIn<SearchMode::BeginsWith>(word);
        case SearchMode::Contains: return matchesIn<SearchMode::Contains>(word);
        case SearchMode::FillIn: return matchesIn<SearchMode::FillIn>(word);
        case SearchMode::EndsWith: return matchesIn<SearchMode::EndsWith>(word);
        }
        return false;
    }

    // The rule of `Mode`, which must be this Matcher's mode; lets a pass pick
    // the rule once instead of for every word.
    template <SearchMode Mode>
    bool matchesIn(std::string_view word) const noexcept
    {
        if constexpr (Mode == SearchMode::Unscramble)
            return unscrambleMatches(word);
        else if constexpr (Mode == SearchMode::BeginsWith)
            return word.size() >= lowered_.size() && equalsFolded(word.substr(0, lowered_.size()), lowered_);
        else if constexpr (Mode == SearchMode::Contains)
            return findFolded(word, lowered_) != std::string_view::npos;
        else if constexpr (Mode == SearchMode::FillIn)
            return fillInMatches(word);
        else
            return word.size() >= lowered_.size() && equalsFolded(word.substr(word.size() - lowered_.size()), lowered_);
    }

    // The string a match is listed as: Unscramble lists the word lower-cased,
    // every other mode lists it exactly as stored. `scratch` is reused across
    // calls to avoid allocating per word.
    std::string_view listedForm(std::string_view word, std::string& scratch) const;

private:
    // An anagram uses every byte of the query exactly as often as the query
    // does, case ignored. Comparing counts (rather than crossing off letters
    // in a copy of the query) keeps '#' an ordinary byte. The counts are
    // taken down while the word is read and put back afterwards, which is
    // cheaper than copying the table for every word of the right length.
    bool unscrambleMatches(std::string_view word) const noexcept
    {
        if (word.empty() || word.size() != lowered_.size())
            return false;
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
    std::string lowered_;
    // Unscramble: how often each byte occurs in the lower-cased query; equal
    // to those counts again whenever no word is being tested.
    mutable std::array<std::int32_t, 256> remaining_{};
};

} // namespace vededa
