#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

// The summary's two openings, owned here for both programs and every place
// the window writes a summary itself (an answer found before any search).
inline constexpr std::string_view kNoMatchFor = "No match found for: ";
inline constexpr std::string_view kTotalMatchFor = "Total match found for: ";

// The status texts of one query: "No match found for: Q" when nothing was
// listed, otherwise "Total match found for: Q = N". Fill In writes the count
// after every word of the query's length, so the text is only rebuilt when the
// count has changed.
class StatusLine {
public:
    explicit StatusLine(std::string_view query) : query_(query) {}

    // Inline while the count stands: Fill In asks after every word of the
    // query's length, and the count mostly has not changed.
    std::string_view text(std::size_t listed)
    {
        if (built_ && listed == builtFor_)
            return text_;
        return rebuild(listed);
    }

private:
    std::string_view rebuild(std::size_t listed);

    std::string_view query_;
    std::string text_;
    bool built_ = false;
    std::size_t builtFor_ = 0;
};

// The summary for `query` when `listed` strings were listed.
std::string statusMessage(std::string_view query, std::size_t listed);

} // namespace vededa
