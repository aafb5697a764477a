#pragma once

#include <cstddef>
#include <string_view>

namespace vededa {

class SearchView;

// Contains, Begins With and Ends With as searches of the whole list at once.
// The list's text holds every entry followed by a single LF (the last one by
// the end of the text), so for a fragment without LF:
//   - an entry contains it exactly when an occurrence in the text lies in
//     that entry, since no occurrence can span an LF;
//   - an entry begins with it exactly when it follows the start of the text
//     or an LF;
//   - an entry ends with it exactly when an LF or the end of the text follows.
// Finding those occurrences with FoldedFinder skips the entries that cannot
// match eight bytes at a time, needs no table of where entries start, and
// lists the same strings in the same order as testing entry by entry.
class FragmentScan {
public:
    // Whether `lowered` (the lower-cased query) can be searched this way: not
    // empty (the empty query has rules of its own) and without LF.
    static bool applies(std::string_view lowered) noexcept;

    explicit FragmentScan(std::string_view text) noexcept : text_(text) {}

    // Each lists the matching entries through `view` in list order and
    // returns how many it listed.
    std::size_t listContaining(std::string_view lowered, SearchView& view) const;
    std::size_t listBeginningWith(std::string_view lowered, SearchView& view) const;
    std::size_t listEndingWith(std::string_view lowered, SearchView& view) const;

private:
    std::size_t entryBegin(std::size_t inside) const noexcept;
    std::size_t entryEnd(std::size_t inside) const noexcept;
    void listEntry(std::size_t begin, std::size_t end, SearchView& view) const;

    std::string_view text_;
};

} // namespace vededa
