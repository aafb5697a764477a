#include "search/TextOps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vededa {

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), lowerAscii);
    return out;
}

std::size_t findFolded(std::string_view text, std::string_view lowered) noexcept
{
    if (lowered.empty() || lowered.size() > text.size())
        return std::string_view::npos;
    const std::size_t last = text.size() - lowered.size();
    for (std::size_t start = 0; start <= last; ++start) {
        if (equalsFolded(text.substr(start, lowered.size()), lowered))
            return start;
    }
    return std::string_view::npos;
}

namespace {

template <class Trimmed>
std::string_view trimWhile(std::string_view text, Trimmed isTrimmed) noexcept
{
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string_view trimControlAndBlank(std::string_view text) noexcept
{
    return trimWhile(text, [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::string_view trimControlAndBlankKeeping(std::string_view text, char kept) noexcept
{
    return trimWhile(text, [kept](char c) { return static_cast<unsigned char>(c) <= 32 && c != kept; });
}

bool isValidUtf8(std::string_view text) noexcept
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = at + text.size();
    while (at < end) {
        // Word lists are mostly ASCII: eight bytes at a time while they are.
        if (end - at >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, 8);
            if ((eight & 0x8080808080808080u) == 0) {
                at += 8;
                continue;
            }
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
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
            return false;
        }
        if (static_cast<std::size_t>(end - at) < length || at[1] < lowest || at[1] > highest)
            return false;
        for (std::size_t i = 2; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        at += length;
    }
    return true;
}

} // namespace vededa
