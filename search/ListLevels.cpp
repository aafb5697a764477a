#include "search/ListLevels.h"

#include <algorithm>
#include <cstring>

namespace vededa {

ListLevels::ListLevels(const WordList& list, const LevelIndex& index)
    : list_(&list), text_(list.text().data()), bytes_(list.text().size())
{
    if (list.empty())
        return;
    // Every LF of text() ends one entry and starts the next; the last entry
    // ends where the text does (WordList's own rule).
    const std::string_view text = list.text();
    levels_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (;;) {
        const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
        const std::size_t end
            = found == nullptr ? text.size() : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        const std::optional<WordLevel> level = index.levelOf(text.substr(start, end - start));
        levels_.push_back(level ? *level : kNone);
        if (found == nullptr)
            break;
        start = end + 1;
    }
}

bool ListLevels::isFor(const WordList& list) const noexcept
{
    return list_ == &list && text_ == list.text().data() && bytes_ == list.text().size();
}

} // namespace vededa
