#pragma once

#include "search/WordLevels.h"
#include "search/WordList.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vededa {

// The level of every entry of one list, looked up in the index once, so that a
// search that needs them all (Commonest first over the whole list) reads one
// byte per entry instead of asking the index for each match: the index costs
// two or three cache misses a lookup (30 ns), which over 663,473 matches was
// a third of the search; reading the byte in list order costs 1.2 ns. One
// byte per entry, in list order.
//
// Made for one list and valid only for it: isFor tells. The object is shared
// between searches (and threads) and never changes; a stage that looks up
// entries in list order keeps its own hint (the last entry's number), so each
// lookup costs a few nanoseconds.
class ListLevels {
public:
    // Looks up every entry of `list` in `index`: about 38 ns an entry (25 ms
    // for 663,473, 250 ms for 6.6 million), so the window makes it off its
    // user-interface thread. The
    // entries are found in the list's text itself, so this touches none of
    // the list's tables made on first use, and may run while another thread
    // searches the same list. Throws std::bad_alloc when memory runs out.
    ListLevels(const WordList& list, const LevelIndex& index);

    // Whether these are the levels of `list`: the same list, over the same
    // text. A list loaded again is another list, and gets levels of its own.
    bool isFor(const WordList& list) const noexcept;

    // Whether `entry` lies in the text of the list these are for, so that
    // levelOf can find it there.
    bool holds(std::string_view entry) const noexcept
    {
        return entry.data() >= text_ && entry.data() < text_ + bytes_ && !entry.empty();
    }

    // The level of `entry`, an entry of `list` (isFor) as the list hands it
    // out (holds). `hint`: the number of the entry last looked up by this
    // caller (0 at first), set to this entry's.
    std::optional<WordLevel> levelOf(const WordList& list, std::string_view entry, std::size_t& hint) const
    {
        hint = list.indexOfEntryAt(static_cast<std::size_t>(entry.data() - text_), hint);
        const std::uint8_t level = levels_[hint];
        return level == kNone ? std::nullopt : std::optional<WordLevel>(level);
    }

    std::size_t count() const noexcept { return levels_.size(); }
    // Bytes held: one per entry.
    std::size_t memoryBytes() const noexcept { return levels_.capacity(); }

private:
    // No level of kWordLevels.
    static constexpr std::uint8_t kNone = 0;

    const WordList* list_;
    const char* text_;
    std::size_t bytes_;
    std::vector<std::uint8_t> levels_;
};

} // namespace vededa
