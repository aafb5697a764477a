#include "search/internal/LevelStages.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace vededa {

bool LevelMarks::handOn(const Match& match, std::optional<WordLevel> level, MatchSink& next)
{
    Match marked = match;
    marked.level = level;
    if (show_) {
        marked.counted = match.characters();
        listed_.assign(match.listed);
        listed_ += '\t';
        listed_ += levelText(level);
        marked.listed = listed_;
    }
    return next.matched(marked);
}

bool GatheredLevels::makeRoom(std::size_t bytes)
{
    if (bytes_.capacity() - bytes_.size() >= bytes)
        return true;
    if (!entries_.empty() && !finish())
        return false;
    bytes_.reserve(bytes); // one match larger than a batch
    return true;
}

bool GatheredLevels::matched(const Match& match)
{
    if (stopped_)
        return false;
    if (entries_.capacity() == 0) {
        // Room for a whole batch at once: grown by doubling, the last
        // doubling would hold up to twice what the batch uses. Memory not
        // yet written to costs nothing.
        entries_.reserve(batchBytes_ / kBytesPerHeld + 1);
        held_.reserve(entries_.capacity());
        bytes_.reserve(batchBytes_);
    }
    const bool asStored = match.listed.data() == match.entry.data() && match.listed.size() == match.entry.size();
    if (!makeRoom(match.entry.size() + (asStored ? 0 : match.listed.size())))
        return false;
    const char* entry = bytes_.data() + bytes_.size();
    bytes_.append(match.entry);
    entries_.emplace_back(entry, match.entry.size());
    Held held{Held::kAsStored,
              match.counted < Held::kUncounted ? static_cast<std::uint32_t>(match.counted) : Held::kUncounted};
    if (!asStored) {
        if (match.listed.size() >= Held::kAsStored)
            throw std::bad_alloc(); // four gigabytes in one match: beyond any batch
        held.listedBytes = static_cast<std::uint32_t>(match.listed.size());
        bytes_.append(match.listed);
    }
    held_.push_back(held);
    return bytes_.size() + entries_.size() * kBytesPerHeld < batchBytes_ || finish();
}

bool GatheredLevels::finish()
{
    if (stopped_)
        return false;
    const LevelTable& table = table_.table();
    const std::vector<std::optional<WordLevel>> levels = table.levelsOf(entries_);
    for (std::size_t i = 0; i < entries_.size() && !stopped_; ++i) {
        if (most_ && !levelAdmits(levels[i], *most_))
            continue;
        const Held& held = held_[i];
        const std::string_view entry = entries_[i];
        const std::string_view listed = held.listedBytes == Held::kAsStored
            ? entry
            : std::string_view(entry.data() + entry.size(), held.listedBytes);
        const std::size_t counted = held.counted == Held::kUncounted ? Match::kUncounted : held.counted;
        ++listed_;
        stopped_ = !marks_.handOn(Match{entry, listed, counted}, levels[i], next_);
    }
    bytes_.clear();
    entries_.clear();
    held_.clear();
    return !stopped_;
}

} // namespace vededa
