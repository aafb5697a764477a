#include "search/Matcher.h"

#include <algorithm>
#include <cstring>

namespace vededa {

namespace {

// One number for a character of one to four bytes: its bytes in order. A
// lead byte is never a continuation byte, so no two characters share one.
std::uint32_t characterCode(const char* at, std::size_t bytes) noexcept
{
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        code = code << 8 | static_cast<unsigned char>(at[i]);
    return code;
}

} // namespace

Matcher::Matcher(const Query& compiled)
    : query_(&compiled), mode_(compiled.mode()), listsLowerCased_(compiled.info().listsLowerCased),
      pattern_(compiled.pattern()), lowered_(lowerCase(compiled.text()))
{
    const SearchMode mode = mode_;
    const std::string_view query = compiled.text();
    const SearchOptions& options = compiled.options();
    // The blank is recognised as typed, before folding: `--blank A` makes
    // 'A' a blank and leaves 'a' a letter. It is a character of one byte; a
    // byte inside a longer character is no blank.
    const bool blanks = options.blank && modeInfo(mode).takesBlank;
    const char* const end = lowered_.data() + lowered_.size();
    for (std::size_t i = 0; i < lowered_.size();) {
        const char* const at = lowered_.data() + i;
        const std::size_t bytes = characterBytes(at, end);
        ++queryCharacters_;
        if (bytes == 1 && blanks && query[i] == *options.blank) {
            ++blanks_;
        } else {
            drawnBytes_ += bytes;
            for (std::size_t b = 0; b < bytes; ++b)
                drawable_[static_cast<unsigned char>(at[b])] = true;
            if (bytes == 1 && static_cast<unsigned char>(*at) < 0x80) {
                ++remaining_[static_cast<unsigned char>(*at)];
            } else {
                const std::uint32_t code = characterCode(at, bytes);
                const auto known = std::find_if(characterCounts_.begin(), characterCounts_.end(),
                                                [code](const auto& count) { return count.first == code; });
                if (known == characterCounts_.end())
                    characterCounts_.emplace_back(code, 1);
                else
                    ++known->second;
            }
        }
        i += bytes;
    }
    countsLeft_ = characterCounts_; // its room, so that copying into it never allocates
    if (pattern_ != nullptr) {
        patternLength_ = pattern_->fixedLength().value_or(kAnyLength);
        patternOnlyAny_ = pattern_->onlyAnyCharacter();
    }
}

bool Matcher::matchesByCharacter(std::string_view word) const noexcept
{
    switch (mode_) {
    case SearchMode::Unscramble:
        return word.size() >= fewestBytes() && word.size() <= mostBytes() && drawnByCharacter(word, true);
    case SearchMode::Words: return !word.empty() && word.size() <= mostBytes() && drawnByCharacter(word, false);
    case SearchMode::FillIn:
        // A character takes one to four bytes.
        return word.size() >= queryCharacters_ && word.size() <= 4 * queryCharacters_ && sameCharactersFillingIn(word);
    case SearchMode::BeginsWith: return matchesAsciiIn<SearchMode::BeginsWith>(word);
    case SearchMode::Contains: return matchesAsciiIn<SearchMode::Contains>(word);
    case SearchMode::EndsWith: return matchesAsciiIn<SearchMode::EndsWith>(word);
    case SearchMode::Pattern: return pattern_->matches(word);
    case SearchMode::Phrases: return false;
    }
    return false;
}

// The ASCII characters are counted down in the byte table (and put back), as
// drawnFromQuery does; the others in a copy of their few counts.
bool Matcher::drawnByCharacter(std::string_view word, bool allUsed) const noexcept
{
    std::copy(characterCounts_.begin(), characterCounts_.end(), countsLeft_.begin());
    std::size_t blanksLeft = blanks_;
    std::size_t characters = 0;
    bool enough = true;
    const char* const begin = word.data();
    const char* const end = begin + word.size();
    const char* at = begin;
    while (at < end) {
        const auto byte = static_cast<unsigned char>(lowerAscii(*at));
        std::size_t bytes = 1;
        if (byte < 0x80) {
            std::int32_t& left = remaining_[byte];
            if (left <= 0) {
                if (blanksLeft == 0) {
                    enough = false;
                    break;
                }
                --blanksLeft;
            }
            --left;
        } else {
            bytes = characterBytes(at, end);
            const std::uint32_t code = characterCode(at, bytes);
            const auto known = std::find_if(countsLeft_.begin(), countsLeft_.end(),
                                            [code](const auto& count) { return count.first == code; });
            if (known != countsLeft_.end() && known->second > 0) {
                --known->second;
            } else if (blanksLeft > 0) {
                --blanksLeft;
            } else {
                enough = false;
                break;
            }
        }
        ++characters;
        at += bytes;
    }
    for (const char* taken = begin; taken < at; ++taken) {
        if (static_cast<unsigned char>(*taken) < 0x80)
            ++remaining_[static_cast<unsigned char>(lowerAscii(*taken))];
    }
    return enough && (!allUsed || characters == queryCharacters_);
}

bool Matcher::sameCharactersFillingIn(std::string_view word) const noexcept
{
    const char* q = lowered_.data();
    const char* const queryEnd = q + lowered_.size();
    const char* w = word.data();
    const char* const wordEnd = w + word.size();
    while (q < queryEnd && w < wordEnd) {
        const std::size_t queryBytes = characterBytes(q, queryEnd);
        const std::size_t wordBytes = characterBytes(w, wordEnd);
        if (queryBytes != 1 || *q != '*') {
            if (queryBytes != wordBytes)
                return false;
            if (queryBytes == 1 ? lowerAscii(*w) != *q : std::memcmp(q, w, queryBytes) != 0)
                return false;
        }
        q += queryBytes;
        w += wordBytes;
    }
    return q == queryEnd && w == wordEnd;
}

} // namespace vededa
