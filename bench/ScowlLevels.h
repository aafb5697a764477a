#pragma once

// Levels for the phrase benches, taken from SCOWL's lists (Debian's scowl
// package, /usr/share/dict/scowl) until the program has its own level table:
// an entry's level is the smallest size of an English or American list of
// words, names, capitalised words, contractions or abbreviations holding it
// exactly as written (10 commonest ... 95 rarest), else none. Only for
// measuring what ordering by level costs; the figures do not depend on
// these being the program's levels.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vededa::bench {

class ScowlLevels {
public:
    static constexpr const char* kFolder = "/usr/share/dict/scowl";

    // Empty when the folder is not there.
    explicit ScowlLevels(const std::filesystem::path& folder = kFolder);

    bool empty() const noexcept { return levels_.empty(); }
    std::optional<std::uint8_t> levelOf(std::string_view entry) const;

private:
    std::unordered_map<std::string, std::uint8_t> levels_;
};

} // namespace vededa::bench
