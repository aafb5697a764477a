#pragma once

#include "search/ListLevels.h"
#include "search/MatchSink.h"
#include "search/SearchOptions.h"
#include "search/WordLevels.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa {

// The level options' stages, between a pass and the holding (which keeps only
// listed forms, so anything read from the stored entry is done before it).

// Whether a level is at most `most`: a word without one never is.
inline bool levelAdmits(std::optional<WordLevel> level, WordLevel most) noexcept
{
    return level && *level <= most;
}

// The window's way to an entry's level, one entry at a time: the levels of
// the list searched when they are at hand (`list` null otherwise), else the
// index. The hint for the list's levels is this stage's own, since the
// levels are shared.
class EntryLevels {
public:
    EntryLevels(const LevelIndex& index, const ListLevels* listLevels, const WordList* list) noexcept
        : index_(index), listLevels_(listLevels), list_(list)
    {
    }

    std::optional<WordLevel> of(std::string_view entry) const
    {
        // An entry from elsewhere (none the passes hand on) is still found.
        if (list_ != nullptr && listLevels_->holds(entry))
            return listLevels_->levelOf(*list_, entry, hint_);
        return index_.levelOf(entry);
    }

private:
    const LevelIndex& index_;
    const ListLevels* listLevels_;
    const WordList* list_;
    mutable std::size_t hint_ = 0;
};

// --level's test, one entry at a time: a test of the entry beside the letter
// rules (listMatchesKeeping), so that a pass that counts as it goes (Fill In)
// counts only what it lists.
struct LevelFilter {
    EntryLevels levels;
    WordLevel most;

    bool admits(std::string_view entry) const { return levelAdmits(levels.of(entry), most); }
};

// What the options do to a match whose level is known (those it admits): it
// carries the level on (the key of Commonest first) and, with showLevel, is
// listed with a tab and the level after it. Its length in characters stays
// the listed form's, so that longest first orders as without the level.
class LevelMarks {
public:
    explicit LevelMarks(const SearchOptions& options) : show_(options.showLevel) {}

    bool handOn(const Match& match, std::optional<WordLevel> level, MatchSink& next);

private:
    bool show_;
    std::string listed_;
};

// The window's: each match's level looked up as it comes (the filter, if any,
// is the pass's: LevelFilter), and marked.
class LevelLookup final : public MatchSink {
public:
    LevelLookup(EntryLevels levels, const SearchOptions& options, MatchSink& next)
        : levels_(levels), marks_(options), next_(next)
    {
    }

    bool matched(const Match& match) override { return marks_.handOn(match, levels_.of(match.entry), next_); }

private:
    EntryLevels levels_;
    LevelMarks marks_;
    MatchSink& next_;
};

// The command line's: the matches gathered (their entries and listed forms
// copied, since a piece's text lasts only as long as the piece) and looked up
// many at a time, in one pass over the table each time a batch fills (the
// memory stays bounded however many match) and at the end (finish). Those the
// level filter admits are marked and handed on, in the order they came, and
// counted. The table is waited for at the first lookup, so that it is read
// while the search runs; one that could not be had throws there
// (LevelTableUnavailable), at the latest in finish.
class GatheredLevels final : public MatchSink {
public:
    // A batch's memory: the bytes gathered, what is kept of each match and
    // what levelsOf takes for it. With the hold's own bound (Holding) and the
    // table, a search over any list stays under 64 MB: a batch of Debian's
    // words holds about 100,000 of them, and each batch costs one pass over
    // the table (about a millisecond).
    static constexpr std::size_t kBatchBytes = std::size_t{12} << 20;

    // `batchBytes`: how much memory a batch takes before it is looked up.
    GatheredLevels(const PendingLevelTable& table, const SearchOptions& options, MatchSink& next,
                   std::size_t batchBytes = kBatchBytes)
        : table_(table), most_(options.level), marks_(options), next_(next), batchBytes_(batchBytes)
    {
    }

    bool matched(const Match& match) override;
    // Looks up and hands on what is gathered; false when the next sink said
    // to stop.
    bool finish();
    std::size_t listed() const noexcept { return listed_; }

private:
    // What is kept of a match beside its entry (entries_, which levelsOf
    // takes as they are: no copy of them made for it). For many matches
    // each page of fresh memory costs a page fault, more than the lookups on
    // it.
    struct Held {
        static constexpr std::uint32_t kAsStored = UINT32_MAX;
        static constexpr std::uint32_t kUncounted = UINT32_MAX;
        std::uint32_t listedBytes; // the listed form, just after the entry in bytes_; kAsStored: none
        std::uint32_t counted; // Match::counted; kUncounted when not known (or too large to keep)
    };
    static constexpr std::size_t kBytesPerHeld
        = sizeof(Held) + sizeof(std::string_view) + LevelTable::kLookupBytesPerEntry;

    // Makes room in bytes_ for `bytes` more without moving it (entries_
    // points into it): the batch is looked up first when it would not fit.
    bool makeRoom(std::size_t bytes);

    const PendingLevelTable& table_;
    std::optional<WordLevel> most_;
    LevelMarks marks_;
    MatchSink& next_;
    std::size_t batchBytes_;
    std::string bytes_; // the entries and listed forms, never moved while entries_ points into it
    std::vector<std::string_view> entries_;
    std::vector<Held> held_;
    std::size_t listed_ = 0;
    bool stopped_ = false;
};

} // namespace vededa
