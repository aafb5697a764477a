#include "search/internal/FragmentScan.h"

#include "search/SearchView.h"
#include "search/TextOps.h"
#include "search/internal/FoldedFinder.h"

#include <string>

namespace vededa {

namespace {
constexpr auto npos = std::string_view::npos;
}

bool FragmentScan::applies(std::string_view lowered) noexcept
{
    return !lowered.empty() && lowered.find('\n') == npos;
}

// Where the entry holding text position `inside` begins: after the LF before
// it, or at the start of the text.
std::size_t FragmentScan::entryBegin(std::size_t inside) const noexcept
{
    const std::size_t lineFeed = inside == 0 ? npos : text_.rfind('\n', inside - 1);
    return lineFeed == npos ? 0 : lineFeed + 1;
}

// Where the entry holding text position `inside` ends: at the LF after it, or
// at the end of the text.
std::size_t FragmentScan::entryEnd(std::size_t inside) const noexcept
{
    const std::size_t lineFeed = text_.find('\n', inside);
    return lineFeed == npos ? text_.size() : lineFeed;
}

void FragmentScan::listEntry(std::size_t begin, std::size_t end, SearchView& view) const
{
    view.addResult(text_.substr(begin, end - begin));
}

std::size_t FragmentScan::listContaining(std::string_view lowered, SearchView& view) const
{
    const FoldedFinder finder(lowered);
    std::size_t listed = 0;
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = entryEnd(hit);
        listEntry(entryBegin(hit), end, view);
        ++listed;
        // The rest of this entry need not be searched: it is listed once.
        hit = end == text_.size() ? npos : finder.find(text_, end + 1);
    }
    return listed;
}

std::size_t FragmentScan::listBeginningWith(std::string_view lowered, SearchView& view) const
{
    std::size_t listed = 0;
    if (text_.size() >= lowered.size() && equalsFolded(text_.substr(0, lowered.size()), lowered)) {
        listEntry(0, entryEnd(0), view);
        ++listed;
    }
    // Appended rather than "\n" + lowered, which GCC 12 at -O3 flags with a
    // false -Wrestrict inside std::string.
    std::string needle(1, '\n');
    needle += lowered;
    const FoldedFinder finder(needle);
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = entryEnd(hit + 1);
        listEntry(hit + 1, end, view);
        ++listed;
        // The LF that ends this entry may start the next match.
        hit = finder.find(text_, end);
    }
    return listed;
}

std::size_t FragmentScan::listEndingWith(std::string_view lowered, SearchView& view) const
{
    std::size_t listed = 0;
    const FoldedFinder finder(std::string(lowered) + "\n");
    for (std::size_t hit = finder.find(text_, 0); hit != npos;) {
        const std::size_t end = hit + lowered.size();
        listEntry(entryBegin(hit), end, view);
        ++listed;
        hit = finder.find(text_, end + 1);
    }
    // The last entry has no LF after it in the text.
    const std::size_t lastBegin = entryBegin(text_.size());
    const std::string_view last = text_.substr(lastBegin);
    if (last.size() >= lowered.size() && equalsFolded(last.substr(last.size() - lowered.size()), lowered)) {
        listEntry(lastBegin, text_.size(), view);
        ++listed;
    }
    return listed;
}

} // namespace vededa
