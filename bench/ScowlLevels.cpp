#include "bench/ScowlLevels.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace vededa::bench {

namespace {

bool isLevelList(const std::string& stem)
{
    static const char* const kKinds[] = {"english-words",        "american-words",        "english-upper",
                                         "american-upper",       "english-proper-names",  "american-proper-names",
                                         "english-contractions", "english-abbreviations", "american-abbreviations"};
    return std::find(std::begin(kKinds), std::end(kKinds), stem) != std::end(kKinds);
}

} // namespace

ScowlLevels::ScowlLevels(const std::filesystem::path& folder)
{
    std::error_code error;
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = file.path().filename().string();
        const std::size_t dot = name.rfind('.');
        if (dot == std::string::npos || !isLevelList(name.substr(0, dot)))
            continue;
        const int size = std::atoi(name.c_str() + dot + 1);
        if (size <= 0 || size > 95)
            continue;
        std::ifstream in(file.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            const auto [at, added] = levels_.emplace(line, static_cast<std::uint8_t>(size));
            if (!added)
                at->second = std::min(at->second, static_cast<std::uint8_t>(size));
        }
    }
}

std::optional<std::uint8_t> ScowlLevels::levelOf(std::string_view entry) const
{
    const auto found = levels_.find(std::string(entry));
    if (found == levels_.end())
        return std::nullopt;
    return found->second;
}

} // namespace vededa::bench
