#include "search/SearchRun.h"

#include "search/Matcher.h"
#include "search/SearchView.h"
#include "search/WordList.h"

namespace vededa {

std::string_view StatusLine::rebuild(std::size_t listed)
{
    text_.clear();
    if (listed == 0) {
        text_ += "No match found for: ";
        text_ += query_;
    } else {
        text_ += "Total match found for: ";
        text_ += query_;
        text_ += " = ";
        text_ += std::to_string(listed);
    }
    built_ = true;
    builtFor_ = listed;
    return text_;
}

std::string statusMessage(std::string_view query, std::size_t listed)
{
    return std::string(StatusLine(query).text(listed));
}

std::size_t SearchRun::run(SearchMode mode, std::string_view query, const SearchOptions& options)
{
    const ModeInfo& info = modeInfo(mode);
    const Matcher matcher(mode, query, options);
    StatusLine status(query);

    view_.clearResults();
    view_.setStatus({});
    view_.pause(kPauseBeforeScan);
    view_.processEvents();

    const Pass pass{list_, matcher, options.lengths, view_, status};
    std::optional<std::size_t> listed;
    if (info.fast != nullptr)
        listed = info.fast(pass);
    if (!listed)
        listed = info.plain(pass);

    if (!info.statusAfterEachWordOfQueryLength) {
        view_.setStatus(status.text(*listed));
        view_.processEvents();
    }
    return *listed;
}

} // namespace vededa
