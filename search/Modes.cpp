#include "search/Modes.h"

#include "search/Matcher.h"
#include "search/SearchRun.h"
#include "search/SearchView.h"
#include "search/TextOps.h"
#include "search/WordList.h"
#include "search/internal/FragmentScan.h"

#include <array>

namespace vededa {

namespace {

// The plain pass: every entry through the mode's rule, chosen once for the
// whole pass so that the rule is inlined into the loop.
template <SearchMode Mode>
std::size_t listByRule(const Pass& pass)
{
    const Matcher& matcher = pass.matcher;
    SearchView& view = pass.view;
    const bool statusPerWord = modeInfo(Mode).statusAfterEachWordOfQueryLength;
    const std::size_t queryLength = matcher.loweredQuery().size();
    std::size_t listed = 0;
    std::string scratch;
    pass.list.forEachEntry([&](std::string_view word) {
        if (matcher.matchesIn<Mode>(word)) {
            view.addResult(matcher.listedForm(word, scratch));
            ++listed;
        }
        if (statusPerWord && word.size() == queryLength) {
            view.setStatus(pass.status.text(listed));
            view.processEvents();
        }
    });
    return listed;
}

// Contains, Begins With and Ends With search the list's text as a whole.
std::optional<std::size_t> listContainingFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text()).listContaining(lowered, pass.view);
}

std::optional<std::size_t> listBeginningWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text()).listBeginningWith(lowered, pass.view);
}

std::optional<std::size_t> listEndingWithFast(const Pass& pass)
{
    const std::string_view lowered = pass.matcher.loweredQuery();
    if (!FragmentScan::applies(lowered))
        return std::nullopt;
    return FragmentScan(pass.list.text()).listEndingWith(lowered, pass.view);
}

using enum SearchMode;

constexpr std::array kModes = {
    ModeInfo{Unscramble,
             "unscramble",
             {"Unscramble", "Unscramble", 27, 65, 86, 17},
             &listByRule<Unscramble>,
             nullptr,
             false},
    ModeInfo{BeginsWith,
             "beginswith",
             {"BeginsWith", "Begins With ", 27, 88, 86, 17},
             &listByRule<BeginsWith>,
             &listBeginningWithFast,
             false},
    ModeInfo{Contains,
             "contains",
             {"Contains", "Contains", 27, 111, 75, 17},
             &listByRule<Contains>,
             &listContainingFast,
             false},
    ModeInfo{FillIn, "fillin", {"FillIn", "Fill In", 131, 65, 59, 17}, &listByRule<FillIn>, nullptr, true},
    ModeInfo{EndsWith,
             "endswith",
             {"EndsWith", "Ends With", 131, 88, 78, 17},
             &listByRule<EndsWith>,
             &listEndingWithFast,
             false},
};

} // namespace

std::span<const ModeInfo> modes() noexcept
{
    return kModes;
}

const ModeInfo& modeInfo(SearchMode mode) noexcept
{
    for (const ModeInfo& info : kModes) {
        if (info.mode == mode)
            return info;
    }
    return kModes.front(); // unreachable: every mode has its entry
}

const ModeInfo* modeNamed(std::string_view name) noexcept
{
    const std::string lowered = lowerCase(name);
    for (const ModeInfo& info : kModes) {
        if (info.name == lowered)
            return &info;
    }
    return nullptr;
}

} // namespace vededa
