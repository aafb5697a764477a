// Fuzz target: a whole search pass. The input is a query, a zero byte, then
// arbitrary bytes as the word list file. Every mode's pass (SearchRun, with
// its shortcuts over the whole text) must report through the view exactly
// what the plain rules in Reference.h give entry by entry: the listed strings
// in list order, the status text, and Fill In's status and event handling
// after every word of the query's length.

#include "fuzz/FuzzCheck.h"
#include "fuzz/Reference.h"
#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "tests/RecordingView.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace vededa;
using fuzzing::fuzzCheck;
using testing_support::RecordingView;

std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The view calls the pass must make, worked out from the plain rules.
std::vector<std::string> expectedCalls(SearchMode mode, const std::vector<std::string>& entries,
                                       const std::string& query)
{
    std::vector<std::string> calls = {"clear", "status ", "pause 20", "events"};
    std::size_t listed = 0;
    for (const std::string& entry : entries) {
        if (reference::matches(mode, entry, query)) {
            calls.push_back("add " + reference::listed(mode, entry));
            ++listed;
        }
        if (mode == SearchMode::FillIn && entry.size() == query.size()) {
            calls.push_back("status " + reference::status(query, listed));
            calls.push_back("events");
        }
    }
    if (mode != SearchMode::FillIn) {
        calls.push_back("status " + reference::status(query, listed));
        calls.push_back("events");
    }
    return calls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    if (split == std::string_view::npos)
        return 0;
    const std::string query(input.substr(0, split));
    const std::string_view file = input.substr(split + 1);

    const std::vector<std::string> entries = reference::entries(file);
    const WordList list = WordList::fromText(file);
    for (const ModeInfo& info : modes()) {
        const SearchMode mode = info.mode;
        RecordingView view;
        SearchRun(list, view).run(mode, query);
        fuzzCheck(view.calls == expectedCalls(mode, entries, query), "pass differs from the plain rules",
                  joined(view.calls), joined(expectedCalls(mode, entries, query)));
    }
    return 0;
}
