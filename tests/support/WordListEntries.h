#pragma once

#include "search/WordList.h"

#include <string>
#include <vector>

namespace vededa::testing_support {

// Every entry of a loaded list, in order, as copies: what the real loader
// made, to compare with reference::entries of the same bytes.
inline std::vector<std::string> entriesOf(const WordList& list)
{
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < list.count(); ++i)
        entries.emplace_back(list.at(i));
    return entries;
}

} // namespace vededa::testing_support
