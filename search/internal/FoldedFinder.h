#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vededa {

// Finds a lower-cased needle in a long text with A-Z folded, eight bytes at a
// time: each step tests eight positions at once for the needle's first, second
// and last bytes (in either case) and compares the whole needle only where
// all three agree. Plain 64-bit arithmetic, no processor-specific
// instructions.
class FoldedFinder {
public:
    // `lowered` must be lower-cased already and not empty.
    explicit FoldedFinder(std::string_view lowered);

    // Position of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view text, std::size_t from) const noexcept;

private:
    bool matchesAt(const char* at) const noexcept;
    std::size_t findTail(std::string_view text, std::size_t from) const noexcept;

    std::string needle_;
    // Byte b stands for needle byte q when (b | fold) == q: the fold sets the
    // case bit only where q is a letter a-z, so 'A' and 'a' both give 'a'
    // while '@' stays apart from '`'. Each value repeats over eight bytes.
    std::uint64_t firstFold_ = 0;
    std::uint64_t firstWanted_ = 0;
    std::uint64_t secondFold_ = 0;
    std::uint64_t secondWanted_ = 0;
    std::uint64_t lastFold_ = 0;
    std::uint64_t lastWanted_ = 0;
    // Offsets of the second and last bytes tested (0 when the needle is too
    // short to have them: testing the first byte again changes nothing).
    std::size_t secondOffset_ = 0;
    std::size_t lastOffset_ = 0;
};

} // namespace vededa
