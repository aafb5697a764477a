#pragma once

#include "SearchMode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vededa {

// One mode's rule with its query prepared once, so that testing a word costs
// no allocation and no repeated lower-casing of the query.
class Matcher {
public:
    Matcher(SearchMode mode, std::string_view query);

    SearchMode mode() const noexcept { return mode_; }
    const std::string& loweredQuery() const noexcept { return lowered_; }

    bool matches(std::string_view word) const noexcept;

    // The string a match is listed as: Unscramble lists the word lower-cased,
    // every other mode lists it exactly as stored. `scratch` is reused across
    // calls to avoid allocating per word.
    std::string_view listedForm(std::string_view word, std::string& scratch) const;

private:
    bool unscrambleMatches(std::string_view word) const noexcept;
    bool beginsWithMatches(std::string_view word) const noexcept;
    bool containsMatches(std::string_view word) const noexcept;
    bool fillInMatches(std::string_view word) const noexcept;
    bool endsWithMatches(std::string_view word) const noexcept;

    SearchMode mode_;
    std::string lowered_;
    // Unscramble: how often each byte occurs in the lower-cased query.
    std::array<std::uint32_t, 256> letterCounts_{};
};

} // namespace vededa
