#include "search/StatusLine.h"

namespace vededa {

std::string_view StatusLine::rebuild(std::size_t listed)
{
    text_.clear();
    if (listed == 0) {
        text_ += kNoMatchFor;
        text_ += query_;
    } else {
        text_ += kTotalMatchFor;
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

} // namespace vededa
