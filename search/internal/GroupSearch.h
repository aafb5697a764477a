#pragma once

#include "search/internal/PhraseIndex.h"
#include "search/internal/PhraseWork.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vededa::phrase {

// What the runs of one pass may use and must find.
struct PassRules {
    // Only words of at most this level; a group is in the pass when its
    // commonest word is.
    std::uint16_t levelCap = kNoLevel;
    // When given, a run that needs it finds only the sets holding a word of
    // exactly this level.
    std::optional<std::uint16_t> level;
    // The enumeration's lengths (in any order), or empty for words of any
    // length: only groups of these lengths are in the pass.
    std::vector<std::size_t> lengths;
};

// One run: the sets of exactly `words` groups whose letters are `letters`
// (the index's lanes).
struct RunAsk {
    const std::uint64_t* letters = nullptr;
    std::size_t words = 0;
    // The lengths the groups must have, one each (some of the rules'
    // lengths); empty when the rules have none.
    std::span<const std::size_t> lengths;
    // Only the sets holding a group with a word of the rules' level.
    bool needLevel = false;
    // No group longer than this.
    std::size_t longest = SIZE_MAX;
};

// A set of groups found: their numbers, a group as often as it is used, in
// no particular order.
using GroupLeaf = std::function<void(std::span<const std::uint32_t> groups)>;

// The search over the groups of words: every set of groups whose letters
// together are exactly the letters asked for, each set once.
//
// At each step it branches on the rarest letter left (the one the fewest
// groups hold): every set must take a group holding it, and there are few.
// It tries those groups in order, and while it tries the i-th, the ones
// before it that hold the letter are out of reach in everything below (a
// set holding one of them was found through it already), so no set is
// reached twice; a group stays in reach of itself, for repeats. The last
// word is not searched for but looked up: the letters left are a group or
// nothing. Groups too long or too short for the letters and words left are
// passed over in one step (they are numbered longest first), and a step
// whose letters have been found to lead nowhere, with as many words left and
// nothing out of reach, is not searched again (a fixed table, emptied when
// half full).
class GroupSearch {
public:
    virtual ~GroupSearch() = default;

    // Over the groups of `index`, reaching `work`'s event points as it goes.
    static std::unique_ptr<GroupSearch> make(const PhraseIndex& index, PhraseWork& work);

    // The rules for the runs that follow. False when the work was stopped.
    virtual bool prepare(const PassRules& rules) = 0;
    // Every set `ask` asks for among the groups of the pass, each given to
    // `leaf`. False when the work was stopped.
    virtual bool run(const RunAsk& ask, const GroupLeaf& leaf) = 0;
};

} // namespace vededa::phrase
