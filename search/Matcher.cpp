#include "search/Matcher.h"

namespace vededa {

Matcher::Matcher(SearchMode mode, std::string_view query) : mode_(mode), lowered_(lowerCase(query))
{
    for (char c : lowered_)
        ++remaining_[static_cast<unsigned char>(c)];
}

std::string_view Matcher::listedForm(std::string_view word, std::string& scratch) const
{
    if (mode_ != SearchMode::Unscramble)
        return word;
    scratch.assign(word);
    for (char& c : scratch)
        c = lowerAscii(c);
    return scratch;
}

} // namespace vededa
