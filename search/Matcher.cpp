#include "Matcher.h"

#include "TextOps.h"

namespace vededa {

Matcher::Matcher(SearchMode mode, std::string_view query)
    : mode_(mode), lowered_(lowerCase(query))
{
    for (char c : lowered_)
        ++letterCounts_[static_cast<unsigned char>(c)];
}

bool Matcher::matches(std::string_view word) const noexcept
{
    switch (mode_) {
    case SearchMode::Unscramble: return unscrambleMatches(word);
    case SearchMode::BeginsWith: return beginsWithMatches(word);
    case SearchMode::Contains: return containsMatches(word);
    case SearchMode::FillIn: return fillInMatches(word);
    case SearchMode::EndsWith: return endsWithMatches(word);
    }
    return false;
}

std::string_view Matcher::listedForm(std::string_view word, std::string& scratch) const
{
    if (mode_ != SearchMode::Unscramble)
        return word;
    scratch.assign(word);
    for (char& c : scratch)
        c = lowerAscii(c);
    return scratch;
}

// An anagram uses every byte of the query exactly as often as the query does,
// case ignored. Comparing counts (rather than crossing off letters in a copy
// of the query) keeps '#' an ordinary byte.
bool Matcher::unscrambleMatches(std::string_view word) const noexcept
{
    if (word.empty() || word.size() != lowered_.size())
        return false;
    std::array<std::uint32_t, 256> remaining = letterCounts_;
    for (char c : word) {
        std::uint32_t& left = remaining[static_cast<unsigned char>(lowerAscii(c))];
        if (left == 0)
            return false;
        --left;
    }
    return true;
}

bool Matcher::beginsWithMatches(std::string_view word) const noexcept
{
    return word.size() >= lowered_.size()
        && equalsFolded(word.substr(0, lowered_.size()), lowered_);
}

bool Matcher::endsWithMatches(std::string_view word) const noexcept
{
    return word.size() >= lowered_.size()
        && equalsFolded(word.substr(word.size() - lowered_.size()), lowered_);
}

bool Matcher::containsMatches(std::string_view word) const noexcept
{
    return findFolded(word, lowered_) != std::string_view::npos;
}

// '*' in the query stands for exactly one byte of any value; every other
// position must agree with case ignored.
bool Matcher::fillInMatches(std::string_view word) const noexcept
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

} // namespace vededa
