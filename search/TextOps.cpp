/*
 * Byte-level text work: ASCII case folding, trimming, UTF-8 checking and character counting. The
 * functions keep no state, and trimming returns views into the caller's text, which must outlive
 * them. Long scans test the top bit of many bytes at once and leave multi-byte sequences to the
 * header's inline helpers.
 */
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
    // The last start where the needle still fits: 5 bytes of text and a needle of 2 give starts 0
    // to 3. The size check above keeps this subtraction from wrapping.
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
    // As unsigned char, bytes above 0x7F are 128 or more and stay; as negative signed values they
    // would be trimmed.
    return trimWhile(text, [](char c) { return static_cast<unsigned char>(c) <= 32; });
}

std::string_view trimControlAndBlankKeeping(std::string_view text, char kept) noexcept
{
    return trimWhile(text, [kept](char c) { return static_cast<unsigned char>(c) <= 32 && c != kept; });
}

bool isValidUtf8(std::string_view text) noexcept
{
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        // Word lists are mostly ASCII: eight bytes at a time while they are.
        if (end - at >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, 8);
            // The mask keeps each byte's top bit, so zero means all eight are ASCII.
            if ((eight & 0x8080808080808080u) == 0) {
                at += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(*at) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = utf8SequenceBytes(at, end);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::size_t characterCountWithHighBytes(std::string_view text) noexcept
{
    const char* at = text.data();
    const char* const end = at + text.size();
    std::size_t count = 0;
    while (at < end) {
        // Moves at least one byte even on malformed input, so the loop ends: C3 A9 counts once,
        // and so does a lone C3.
        at += characterBytes(at, end);
        ++count;
    }
    return count;
}

std::size_t findHighByte(std::string_view text, std::size_t from) noexcept
{
    std::size_t at = from;
    for (; at + 32 <= text.size(); at += 32) {
        std::uint64_t eight[4];
        std::memcpy(eight, text.data() + at, sizeof eight);
        if (((eight[0] | eight[1] | eight[2] | eight[3]) & 0x8080808080808080u) != 0)
            break;
    }
    // Pins down the byte within the block that broke the loop above, or checks a tail of under 32
    // bytes.
    for (; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) >= 0x80)
            return at;
    }
    return std::string_view::npos;
}

std::string messageWithReason(std::string_view prefix, std::string_view reason)
{
    std::string message(prefix);
    message += ". ";
    message += reason;
    message += '.';
    return message;
}

} // namespace vededa
