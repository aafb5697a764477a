#include "search/TextOps.h"

#include <algorithm>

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

std::string_view trimControlAndBlank(std::string_view text) noexcept
{
    auto isTrimmed = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isTrimmed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace vededa
