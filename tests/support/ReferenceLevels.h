#pragma once

// A plain second reading of the level table's format (search/WordLevels.h),
// for the tests and the fuzz targets to compare the real one with: line by
// line, one byte at a time, each rule written out as it is stated. Nothing of
// search/ is used.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::reference {

struct LevelsRead {
    std::size_t badLine = 0; // the first line that breaks a rule (from 1); 0 when none does
    std::size_t words = 0; // word lines
    std::map<std::string, int> levels; // each word's smallest level
};

inline LevelsRead readLevels(std::string_view text)
{
    const std::vector<int> known = {10, 20, 35, 40, 50, 55, 60, 70, 80, 95};
    std::vector<std::string> lines;
    std::string line;
    bool ended = true; // the last line ended in LF
    for (const char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            ended = true;
        } else {
            line += c;
            ended = false;
        }
    }
    LevelsRead read;
    int level = 0; // 0 before the first level line
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        bool control = false;
        for (const char c : l)
            control = control || static_cast<unsigned char>(c) < 0x20;
        bool fault = control || l.empty();
        if (!fault && l[0] == '[') {
            int named = -1;
            for (const int k : known)
                if (l.size() == 4 && l.front() == '[' && l.back() == ']' && l.substr(1, 2) == std::to_string(k))
                    named = k;
            fault = named <= level; // not a level, or not above the one before
            level = named;
        } else if (!fault && l[0] != '#') {
            fault = level == 0; // a word before the first level line
            if (!fault) {
                ++read.words;
                read.levels.emplace(l, level); // a word met again keeps its first level
            }
        }
        if (fault) {
            read.badLine = i + 1;
            return read;
        }
    }
    if (!ended) // the last line has no line end
        read.badLine = lines.size() + 1;
    else if (level == 0) // no level line at all
        read.badLine = lines.empty() ? 1 : lines.size();
    return read;
}

} // namespace vededa::reference
