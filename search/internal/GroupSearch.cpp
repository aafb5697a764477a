#include "search/internal/GroupSearch.h"

#include "search/internal/PhraseCounts.h"

#include <algorithm>
#include <array>

namespace vededa::phrase {

namespace {

// Steps that led to no set: their letters and what else they had to meet
// (words left, or the enumeration's lengths left, and whether a word of the
// pass's level was still needed). A fixed table, emptied when half full, so
// that it never takes more than its first allocation.
template <std::size_t Lanes>
class DeadEnds {
public:
    static constexpr std::size_t kSlots = 1u << 15;

    void clear()
    {
        if (used_ > 0)
            std::fill(slots_.begin(), slots_.end(), Slot{});
        used_ = 0;
    }

    bool holds(const Counts<Lanes>& letters, std::uint64_t rest) const noexcept
    {
        if (slots_.empty())
            return false;
        for (std::size_t slot = hashOf(letters, rest);; slot = (slot + 1) & (kSlots - 1)) {
            const Slot& held = slots_[slot];
            if (held.rest == 0)
                return false;
            if (held.rest == rest + 1 && held.letters == letters)
                return true;
        }
    }

    void add(const Counts<Lanes>& letters, std::uint64_t rest)
    {
        if (slots_.empty())
            slots_.resize(kSlots);
        if (used_ >= kSlots / 2)
            clear();
        std::size_t slot = hashOf(letters, rest);
        while (slots_[slot].rest != 0)
            slot = (slot + 1) & (kSlots - 1);
        slots_[slot] = {letters, rest + 1};
        ++used_;
    }

private:
    struct Slot {
        Counts<Lanes> letters{};
        std::uint64_t rest = 0; // 0: empty; else what else was met, plus 1
    };

    static std::size_t hashOf(const Counts<Lanes>& letters, std::uint64_t rest) noexcept
    {
        return static_cast<std::size_t>(countsHash(letters.lane.data(), Lanes) ^ (rest * 0x9E3779B97F4A7C15u))
            & (kSlots - 1);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

template <std::size_t Lanes>
class GroupSearchOf final : public GroupSearch {
    using C = Counts<Lanes>;

public:
    GroupSearchOf(const PhraseIndex& index, PhraseWork& work)
        : index_(index), work_(work), groups_(index.groups()), kinds_(index.letterKinds())
    {
    }

    bool prepare(const PassRules& rules) override
    {
        const std::size_t count = groups_.size();
        active_.assign(count, 0);
        hot_.assign(count, 0);
        enumerated_ = !rules.lengths.empty();
        std::array<std::uint8_t, PhraseQuery::kMaxLetters + 1> lengths{};
        for (const std::size_t length : rules.lengths)
            ++lengths[length];
        // The enumeration's lengths left as one number, for the table of
        // dead ends: a digit for each length, of as many values as the
        // length has places.
        radix_.fill(0);
        std::uint64_t place = 1;
        for (std::size_t length = 1; length < lengths.size(); ++length) {
            if (lengths[length] > 0) {
                radix_[length] = place;
                place *= lengths[length] + 1u;
            }
        }
        minLength_ = SIZE_MAX;
        maxLength_ = 0;
        for (auto& letter : byLetter_)
            letter.clear();
        byLetter_.resize(kinds_);
        for (std::uint32_t g = 0; g < count; ++g) {
            const Group& group = groups_[g];
            if (group.commonest > rules.levelCap || (enumerated_ && lengths[group.characters] == 0))
                continue;
            active_[g] = 1;
            if (rules.level) {
                const auto first = index_.words().begin() + group.firstWord;
                hot_[g] = std::any_of(first, first + group.words,
                                      [&](const Word& word) { return word.level == *rules.level; });
            }
            minLength_ = std::min<std::size_t>(minLength_, group.characters);
            maxLength_ = std::max<std::size_t>(maxLength_, group.characters);
            const C counts = C::from(index_.counts(g));
            for (std::size_t letter = 0; letter < kinds_; ++letter) {
                if (counts.at(letter) > 0)
                    byLetter_[letter].push_back(g);
            }
            if (!work_.spend(static_cast<std::uint32_t>(kinds_)))
                return false;
        }
        deadEnds_.clear();
        return true;
    }

    bool run(const RunAsk& ask, const GroupLeaf& leaf) override
    {
        leaf_ = &leaf;
        frames_.clear();
        chosen_.clear();
        lengthsLeft_.fill(0);
        for (const std::size_t length : ask.lengths)
            ++lengthsLeft_[length];
        longest_ = std::min(maxLength_, ask.longest);
        const C counts = C::from(ask.letters);
        std::size_t total = 0;
        for (std::size_t letter = 0; letter < kinds_; ++letter)
            total += counts.at(letter);
        if (ask.words == 0) {
            if (total == 0 && !ask.needLevel)
                leaf(chosen_);
        } else if (total > 0 && minLength_ <= longest_) {
            step(counts, ask.words, total, ask.needLevel, 0);
        }
        leaf_ = nullptr;
        return !work_.stopped();
    }

private:
    // A group out of reach below a step: one that holds `letter` and comes
    // before `bound`.
    struct Frame {
        std::uint32_t letter;
        std::uint32_t bound;
    };

    bool outOfReach(std::uint32_t group, const C& counts, const Frame* frames, std::size_t count) const noexcept
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (group < frames[i].bound && counts.at(frames[i].letter) > 0)
                return true;
        }
        return false;
    }

    // The last word: the letters left are one group, or no set is here.
    bool last(const C& left, std::size_t letters, bool needLevel)
    {
        if (letters < minLength_ || letters > longest_ || (enumerated_ && lengthsLeft_[letters] == 0))
            return false;
        const std::uint32_t group = index_.find(left.lane.data());
        if (group == PhraseIndex::kNone || !active_[group] || (needLevel && !hot_[group])
            || outOfReach(group, left, frames_.data(), frames_.size()))
            return false;
        chosen_.push_back(group);
        (*leaf_)(chosen_);
        chosen_.pop_back();
        return true;
    }

    std::uint64_t restKey(std::size_t words, bool needLevel) const noexcept
    {
        std::uint64_t rest = words;
        if (enumerated_) {
            rest = 0;
            for (std::size_t length = 1; length < lengthsLeft_.size(); ++length)
                rest += radix_[length] * lengthsLeft_[length];
        }
        // The cap on lengths too: a dead end under one may not be under another.
        return (rest * 2 + (needLevel ? 1 : 0)) * (PhraseQuery::kMaxLetters + 1) + longest_;
    }

    // Every set of `words` groups making `left` (`letters` of them) within
    // reach; whether any was found.
    bool step(const C& left, std::size_t words, std::size_t letters, bool needLevel, std::size_t depth)
    {
        if (words == 1)
            return last(left, letters, needLevel);
        if (letters > words * longest_ || letters < words * minLength_)
            return false;

        // The frames that matter here: those whose letter is left.
        std::array<Frame, PhraseQuery::kMaxLetters> relevant;
        std::size_t relevantCount = 0;
        for (const Frame& frame : frames_) {
            if (left.at(frame.letter) > 0)
                relevant[relevantCount++] = frame;
        }
        // A step with nothing out of reach finds every set of its letters,
        // so when it finds none there is none.
        const bool remembered = relevantCount == 0 && depth >= 2;
        const std::uint64_t rest = remembered ? restKey(words, needLevel) : 0;
        if (remembered && deadEnds_.holds(left, rest))
            return false;

        std::size_t rarest = kinds_;
        for (std::size_t letter = 0; letter < kinds_; ++letter) {
            if (left.at(letter) > 0 && (rarest == kinds_ || byLetter_[letter].size() < byLetter_[rarest].size()))
                rarest = letter;
        }
        const std::vector<std::uint32_t>& holding = byLetter_[rarest];

        // This word's length leaves the others room: at least minLength_
        // and at most longest_ each.
        const std::size_t others = words - 1;
        const std::size_t longest = std::min(longest_, letters - others * minLength_);
        const std::size_t shortest = letters > others * longest_ ? letters - others * longest_ : 1;
        auto from = std::partition_point(holding.begin(), holding.end(),
                                         [&](std::uint32_t g) { return groups_[g].characters > longest; });
        // The groups before the bounds of frames on this letter are out of
        // reach; the other frames are checked group by group.
        std::uint32_t bound = 0;
        std::size_t otherCount = 0;
        std::array<Frame, PhraseQuery::kMaxLetters> other;
        for (std::size_t i = 0; i < relevantCount; ++i) {
            if (relevant[i].letter == rarest)
                bound = std::max(bound, relevant[i].bound);
            else
                other[otherCount++] = relevant[i];
        }
        if (bound > 0)
            from = std::max(from, std::lower_bound(holding.begin(), holding.end(), bound));

        bool found = false;
        for (auto at = from; at != holding.end(); ++at) {
            const std::uint32_t g = *at;
            const std::size_t length = groups_[g].characters;
            if (length < shortest)
                break;
            if (!work_.spend(1))
                return found;
            const C counts = C::from(index_.counts(g));
            if (!left.holds(counts) || (enumerated_ && lengthsLeft_[length] == 0)
                || outOfReach(g, counts, other.data(), otherCount))
                continue;
            frames_.push_back({static_cast<std::uint32_t>(rarest), g});
            chosen_.push_back(g);
            --lengthsLeft_[length];
            found |= step(left.minus(counts), others, letters - length, needLevel && !hot_[g], depth + 1);
            ++lengthsLeft_[length];
            chosen_.pop_back();
            frames_.pop_back();
            if (work_.stopped())
                return found;
        }
        if (remembered && !found)
            deadEnds_.add(left, rest);
        return found;
    }

    const PhraseIndex& index_;
    PhraseWork& work_;
    const std::vector<Group>& groups_;
    std::size_t kinds_;
    const GroupLeaf* leaf_ = nullptr;

    std::vector<std::uint8_t> active_;
    std::vector<std::uint8_t> hot_;
    // The groups of the pass holding each letter, in order.
    std::vector<std::vector<std::uint32_t>> byLetter_;
    std::size_t minLength_ = SIZE_MAX;
    std::size_t maxLength_ = 0;
    // The run's longest group.
    std::size_t longest_ = 0;
    bool enumerated_ = false;
    std::array<std::uint8_t, PhraseQuery::kMaxLetters + 1> lengthsLeft_{};
    std::array<std::uint64_t, PhraseQuery::kMaxLetters + 1> radix_{};

    std::vector<Frame> frames_;
    std::vector<std::uint32_t> chosen_;
    DeadEnds<Lanes> deadEnds_;
};

} // namespace

std::unique_ptr<GroupSearch> GroupSearch::make(const PhraseIndex& index, PhraseWork& work)
{
    switch (index.lanes()) {
    case 1: return std::make_unique<GroupSearchOf<1>>(index, work);
    case 2: return std::make_unique<GroupSearchOf<2>>(index, work);
    case 3: return std::make_unique<GroupSearchOf<3>>(index, work);
    case 4: return std::make_unique<GroupSearchOf<4>>(index, work);
    default: return std::make_unique<GroupSearchOf<kMaxLanes>>(index, work);
    }
}

} // namespace vededa::phrase
