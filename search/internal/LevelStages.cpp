#include "search/internal/LevelStages.h"

#include <cstdint>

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

bool GatheredLevels::matched(const Match& match)
{
    if (stopped_)
        return false;
    if (held_.empty() && held_.capacity() == 0) {
        // Room for a whole batch at once: grown by doubling, the last
        // doubling would hold up to twice what the batch uses. Memory not
        // yet written to costs nothing.
        held_.reserve(batchBytes_ / kBytesPerHeld + 1);
        entries_.reserve(held_.capacity());
        bytes_.reserve(batchBytes_);
    }
    Held held{bytes_.size(), match.entry.size(), SIZE_MAX, match.listed.size(), match.counted};
    bytes_.append(match.entry);
    if (match.listed.data() != match.entry.data() || match.listed.size() != match.entry.size()) {
        held.listed = bytes_.size();
        bytes_.append(match.listed);
    }
    held_.push_back(held);
    return bytes_.size() + held_.size() * kBytesPerHeld < batchBytes_ || finish();
}

bool GatheredLevels::finish()
{
    if (stopped_)
        return false;
    const LevelTable& table = table_.table();
    const std::string_view bytes = bytes_;
    std::vector<std::string_view>& entries = entries_;
    entries.clear();
    for (const Held& held : held_)
        entries.push_back(bytes.substr(held.entry, held.entryBytes));
    const std::vector<std::optional<WordLevel>> levels = table.levelsOf(entries);
    for (std::size_t i = 0; i < held_.size() && !stopped_; ++i) {
        if (most_ && !levelAdmits(levels[i], *most_))
            continue;
        const Held& held = held_[i];
        const std::string_view listed
            = held.listed == SIZE_MAX ? entries[i] : bytes.substr(held.listed, held.listedBytes);
        ++listed_;
        stopped_ = !marks_.handOn(Match{entries[i], listed, held.counted}, levels[i], next_);
    }
    bytes_.clear();
    held_.clear();
    return !stopped_;
}

} // namespace vededa
