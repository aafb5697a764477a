#include "search/internal/PatternPass.h"

#include "search/Matcher.h"
#include "search/Pattern.h"
#include "search/SearchView.h"
#include "search/WordList.h"
#include "search/internal/FragmentScan.h"
#include "search/internal/Passes.h"

namespace vededa {

namespace {

// Passes on the entries the scan finds that the whole pattern matches.
class PatternFilter final : public SearchView {
public:
    PatternFilter(const Pattern& pattern, SearchView& view) noexcept : pattern_(pattern), view_(view) {}

    void clearResults() override { view_.clearResults(); }
    void addResult(std::string_view line) override
    {
        if (pattern_.matches(line)) {
            view_.addResult(line);
            ++listed_;
        }
    }
    void setStatus(std::string_view text) override { view_.setStatus(text); }
    bool processEvents() override { return view_.processEvents(); }
    void pause(std::chrono::milliseconds duration) override { view_.pause(duration); }

    std::size_t listed() const noexcept { return listed_; }

private:
    const Pattern& pattern_;
    SearchView& view_;
    std::size_t listed_ = 0;
};

} // namespace

std::optional<std::size_t> listPatternFast(const Pass& pass)
{
    const Pattern* pattern = pass.matcher.pattern();
    // A run of one character is in too many entries to be worth the scan;
    // the plain pass's test of each entry's length does better for those.
    if (pattern == nullptr || pattern->longestPlainRun().size() < 2
        || !FragmentScan::applies(pattern->longestPlainRun()))
        return std::nullopt;
    PatternFilter filter(*pattern, pass.view);
    FragmentScan(pass.list.text(), pass.lengths).listContaining(pattern->longestPlainRun(), filter);
    return filter.listed();
}

} // namespace vededa
