#pragma once

#include "search/PhraseQuery.h"
#include "search/PhraseSearch.h"
#include "search/SearchOptions.h"
#include "search/WordList.h"
#include "search/internal/PhraseCounts.h"
#include "search/internal/PhraseWork.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::phrase {

// Levels as the search orders them: a word without one after every level.
constexpr std::uint16_t kNoLevel = 0x100;

// A word that can be in a phrase of the query: its letters are some of the
// query's.
struct Word {
    // The entry it is taken from: of those that lower-case to it, the first
    // of the commonest.
    std::uint32_t entry = 0;
    // Where that entry starts in the list's text (the list needs no entry
    // table for it).
    std::uint32_t at = 0;
    // The first entry that lower-cases to it: its place in list order.
    std::uint32_t first = 0;
    // Its lower-cased form, in the index's texts.
    std::uint32_t text = 0;
    std::uint16_t bytes = 0;
    std::uint16_t level = kNoLevel;
    std::uint8_t characters = 0;
    // The group it is in.
    std::uint32_t group = 0;
};

// The words made of the same letters, as often each ("listen", "silent").
struct Group {
    // Its words, in list order: words()[firstWord, firstWord + words).
    std::uint32_t firstWord = 0;
    std::uint32_t words = 0;
    // The commonest of its words' levels.
    std::uint16_t commonest = kNoLevel;
    std::uint8_t characters = 0;
};

// The query's words, read from the list once and grouped by their letters.
// Groups are numbered longest first (then by their first word's place in
// the list), so that the search tries long words first and can pass over
// the groups too long or too short for what is left in one step.
//
// Letters are counted in one byte each for each kind of letter the query
// has (PhraseCounts.h): lanes() 64-bit lanes per group.
class PhraseIndex {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // Every entry of `list` whose characters are among the query's (no more
    // of each than it has), with a length `lengths` admits and, given
    // `levelCap`, a level of at most that. Empty entries and entries with a
    // blank are never words. The entries are read straight from the list's
    // text (no entry table is made); each costs one unit of `work`. Nullopt
    // when the work was stopped.
    static std::optional<PhraseIndex> build(const WordList& list, const PhraseQuery& query, const LengthBounds& lengths,
                                            const PhraseLevels& levels, std::optional<std::uint8_t> levelCap,
                                            PhraseWork& work);

    std::size_t letterKinds() const noexcept { return letterKinds_; }
    std::size_t lanes() const noexcept { return lanes_; }
    // The query's letter counts.
    const std::uint64_t* queryCounts() const noexcept { return queryCounts_.data(); }
    const std::uint64_t* counts(std::uint32_t group) const noexcept { return counts_.data() + group * lanes_; }

    const std::vector<Group>& groups() const noexcept { return groups_; }
    const std::vector<Word>& words() const noexcept { return words_; }
    std::string_view text(const Word& word) const noexcept { return {texts_.data() + word.text, word.bytes}; }

    // The group with exactly these counts (lanes() lanes), or kNone.
    std::uint32_t find(const std::uint64_t* counts) const noexcept
    {
        const std::uint64_t mask = slots_.size() - 1;
        for (std::uint64_t slot = countsHash(counts, lanes_) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t held = slots_[slot];
            if (held == 0)
                return kNone;
            if (sameCounts(counts, this->counts(held - 1)))
                return held - 1;
        }
    }

    // The word that lower-cases to `lowered`, or kNone.
    std::uint32_t findWord(std::string_view lowered) const noexcept;

    // Bytes held.
    std::size_t memoryBytes() const noexcept;

private:
    bool sameCounts(const std::uint64_t* a, const std::uint64_t* b) const noexcept
    {
        for (std::size_t i = 0; i < lanes_; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    std::size_t letterKinds_ = 0;
    std::size_t lanes_ = 1;
    std::vector<std::uint64_t> queryCounts_;
    std::vector<std::uint64_t> counts_;
    std::vector<Group> groups_;
    std::vector<Word> words_;
    std::string texts_;
    // Open addressing: group + 1, 0 for an empty slot; a power of two, at
    // least twice the groups.
    std::vector<std::uint32_t> slots_;
};

} // namespace vededa::phrase
