#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

// Every string here is a plain sequence of bytes; only the 26 ASCII capitals
// are folded, so accented letters and other high bytes compare exactly.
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

// True when `text` is well-formed UTF-8: no stray continuation byte, no
// sequence cut short, no overlong form, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text) noexcept;

// Removes every byte of value 32 or less from both ends, the way the Find
// command cleans up what was typed.
std::string_view trimControlAndBlank(std::string_view text) noexcept;

// The same, but `kept` stays wherever it is: the command line's blank
// character (a blank tile typed at the query's end is part of the query).
std::string_view trimControlAndBlankKeeping(std::string_view text, char kept) noexcept;

} // namespace vededa
