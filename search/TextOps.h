#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vededa {

// Only the 26 ASCII capitals are folded, so accented letters and other high
// bytes compare exactly.
constexpr char lowerAscii(char c) noexcept
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerCase(std::string_view text);

// True when `text` equals `lowered` with A-Z folded; `lowered` must already be
// lower-cased. Inline: the prefix and suffix rules call it for every entry.
inline bool equalsFolded(std::string_view text, std::string_view lowered) noexcept
{
    if (text.size() != lowered.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lowered[i])
            return false;
    }
    return true;
}

// Position of the first case-folded occurrence of `lowered` in `text`, or
// npos. An empty needle is never found, matching the classic "find-first"
// string routine the rules are written against.
std::size_t findFolded(std::string_view text, std::string_view lowered) noexcept;

// Characters. A character is one well-formed UTF-8 sequence where the bytes
// form one, and otherwise one byte: a UTF-8 list counts letters ("caf\xC3\xA9"
// is four), a Windows-1252 list (where almost no run of bytes is well-formed
// UTF-8) counts bytes. Lengths, Fill In's '*', the letters Unscramble and
// Words draw on and the blank are all counted in characters.

// How many bytes the well-formed UTF-8 sequence of two to four bytes at `at`
// takes, or 0 when the bytes from `at` to `end` do not start one (an ASCII
// byte, a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, anything above U+10FFFF).
inline std::size_t utf8SequenceBytes(const char* at, const char* end) noexcept
{
    const auto lead = static_cast<unsigned char>(*at);
    std::size_t length = 0;
    unsigned char lowest = 0x80; // the second byte's bounds, against overlong forms,
    unsigned char highest = 0xBF; // surrogates and values past U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = lead == 0xE0 ? 0xA0 : 0x80;
        highest = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = lead == 0xF0 ? 0x90 : 0x80;
        highest = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) < length)
        return 0;
    const auto second = static_cast<unsigned char>(at[1]);
    if (second < lowest || second > highest)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// How many bytes the character at `at` (before `end`) takes: 1 to 4.
inline std::size_t characterBytes(const char* at, const char* end) noexcept
{
    if (static_cast<unsigned char>(*at) < 0x80)
        return 1;
    const std::size_t sequence = utf8SequenceBytes(at, end);
    return sequence == 0 ? 1 : sequence;
}

// Whether `text` holds a byte above 0x7F, eight bytes at a time (the first
// and last eight overlapping, four and four below that). Without one every
// byte is a character.
inline bool holdsHighByte(std::string_view text) noexcept
{
    const char* const at = text.data();
    const std::size_t size = text.size();
    if (size >= 8) {
        std::uint64_t first;
        std::uint64_t last;
        std::memcpy(&first, at, 8);
        std::memcpy(&last, at + size - 8, 8);
        std::uint64_t bits = first | last;
        for (std::size_t i = 8; i + 8 < size; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at + i, 8);
            bits |= eight;
        }
        return (bits & 0x8080808080808080u) != 0;
    }
    if (size >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, at, 4);
        std::memcpy(&last, at + size - 4, 4);
        return ((first | last) & 0x80808080u) != 0;
    }
    unsigned bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        bits |= static_cast<unsigned char>(at[i]);
    return (bits & 0x80u) != 0;
}

// The characters of a text that holds a byte above 0x7F.
std::size_t characterCountWithHighBytes(std::string_view text) noexcept;

inline std::size_t characterCount(std::string_view text) noexcept
{
    return holdsHighByte(text) ? characterCountWithHighBytes(text) : text.size();
}

// Where the first byte above 0x7F at or after `from` is, or npos.
std::size_t findHighByte(std::string_view text, std::size_t from) noexcept;

// True when `text` is well-formed UTF-8: every byte above 0x7F is part of a
// well-formed sequence.
bool isValidUtf8(std::string_view text) noexcept;

// "PREFIX. REASON.": what could not be done, then the reason (the system's
// own words, or "Out of memory"). Every failure to reach a list, or the
// program's own folder, is told so.
std::string messageWithReason(std::string_view prefix, std::string_view reason);

// Removes every byte of value 32 or less from both ends, the way the Find
// command cleans up what was typed.
std::string_view trimControlAndBlank(std::string_view text) noexcept;

// The same, but `kept` stays wherever it is: the command line's blank
// character (a blank tile typed at the query's end is part of the query).
std::string_view trimControlAndBlankKeeping(std::string_view text, char kept) noexcept;

} // namespace vededa
