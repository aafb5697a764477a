#pragma once

// A plain second version of the pattern language and of the letter rules
// (has, lacks), for the tests and the fuzz targets to compare the real ones
// with. Patterns: the pattern and the entry cut into
// characters first, then a table of which pattern tails match which entry
// tails (dynamic programming), slow and obvious. Nothing of search/ is used.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vededa::reference {

// One character: a well-formed UTF-8 sequence (checked against the table of
// well-formed byte sequences), otherwise a single byte.
inline std::vector<std::string> patternCharacters(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u; };
        const unsigned lead = b(i);
        std::size_t take = 1;
        const auto cont
            = [&](std::size_t k, unsigned lo, unsigned hi) { return k < text.size() && b(k) >= lo && b(k) <= hi; };
        if (lead >= 0xC2 && lead <= 0xDF && cont(i + 1, 0x80, 0xBF))
            take = 2;
        else if (lead == 0xE0 && cont(i + 1, 0xA0, 0xBF) && cont(i + 2, 0x80, 0xBF))
            take = 3;
        else if (((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) && cont(i + 1, 0x80, 0xBF)
                 && cont(i + 2, 0x80, 0xBF))
            take = 3;
        else if (lead == 0xED && cont(i + 1, 0x80, 0x9F) && cont(i + 2, 0x80, 0xBF))
            take = 3;
        else if (lead == 0xF0 && cont(i + 1, 0x90, 0xBF) && cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF))
            take = 4;
        else if (lead >= 0xF1 && lead <= 0xF3 && cont(i + 1, 0x80, 0xBF) && cont(i + 2, 0x80, 0xBF)
                 && cont(i + 3, 0x80, 0xBF))
            take = 4;
        else if (lead == 0xF4 && cont(i + 1, 0x80, 0x8F) && cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF))
            take = 4;
        out.emplace_back(text.substr(i, take));
        i += take;
    }
    return out;
}

// A character's place in order: the code point of a sequence; a lone byte
// after every code point.
inline std::uint32_t patternOrder(const std::string& c)
{
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(c[k])); };
    if (c.size() == 1)
        return b(0) < 0x80 ? b(0) : 0x110000 + b(0);
    std::uint32_t value = c.size() == 2 ? (b(0) & 0x1F) : c.size() == 3 ? (b(0) & 0x0F) : (b(0) & 0x07);
    for (std::size_t k = 1; k < c.size(); ++k)
        value = value * 64 + (b(k) & 0x3F);
    return value;
}

inline std::string patternFold(const std::string& c)
{
    if (c.size() == 1 && c[0] >= 'A' && c[0] <= 'Z')
        return std::string(1, static_cast<char>(c[0] - 'A' + 'a'));
    return c;
}

struct PatternToken {
    enum Kind { Literal, One, Many, Vowel, Consonant, Set } kind;
    std::string literal = {};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges = {};
    bool negated = false;
};

// The tokens, or nullopt when the pattern cannot be read.
inline std::optional<std::vector<PatternToken>> parsePattern(std::string_view text)
{
    const std::vector<std::string> c = patternCharacters(text);
    std::vector<PatternToken> tokens;
    std::size_t i = 0;
    while (i < c.size()) {
        const std::string& x = c[i];
        if (x == "\\") {
            if (i + 1 == c.size())
                return std::nullopt;
            tokens.push_back({PatternToken::Literal, patternFold(c[i + 1])});
            i += 2;
        } else if (x == "?" || x == "." || x == "_") {
            tokens.push_back({PatternToken::One});
            ++i;
        } else if (x == "*") {
            tokens.push_back({PatternToken::Many});
            ++i;
        } else if (x == "@") {
            tokens.push_back({PatternToken::Vowel});
            ++i;
        } else if (x == "#") {
            tokens.push_back({PatternToken::Consonant});
            ++i;
        } else if (x == "[") {
            PatternToken set{PatternToken::Set};
            ++i;
            if (i < c.size() && (c[i] == "!" || c[i] == "^")) {
                set.negated = true;
                ++i;
            }
            // The set's members, escapes undone, each marked whether it
            // was a '-' as written.
            std::vector<std::pair<std::string, bool>> members;
            bool closed = false;
            while (i < c.size()) {
                if (c[i] == "]") {
                    closed = true;
                    ++i;
                    break;
                }
                if (c[i] == "\\") {
                    if (i + 1 == c.size())
                        return std::nullopt;
                    members.push_back({c[i + 1], false});
                    i += 2;
                } else {
                    members.push_back({c[i], c[i] == "-"});
                    ++i;
                }
            }
            if (!closed || members.empty())
                return std::nullopt;
            for (std::size_t m = 0; m < members.size(); ++m) {
                if (m + 2 < members.size() && members[m + 1].second) {
                    const std::uint32_t lo = patternOrder(members[m].first);
                    const std::uint32_t hi = patternOrder(members[m + 2].first);
                    if (hi < lo)
                        return std::nullopt;
                    set.ranges.push_back({lo, hi});
                    m += 2;
                } else {
                    const std::uint32_t v = patternOrder(members[m].first);
                    set.ranges.push_back({v, v});
                }
            }
            tokens.push_back(set);
        } else {
            tokens.push_back({PatternToken::Literal, patternFold(x)});
            ++i;
        }
    }
    return tokens;
}

inline bool tokenTakes(const PatternToken& t, const std::string& ch)
{
    const std::string folded = patternFold(ch);
    const bool letter = folded.size() == 1 && folded[0] >= 'a' && folded[0] <= 'z';
    const bool vowel = letter && std::string_view("aeiou").find(folded[0]) != std::string_view::npos;
    switch (t.kind) {
    case PatternToken::Literal: return folded == t.literal;
    case PatternToken::One: return true;
    case PatternToken::Vowel: return vowel;
    case PatternToken::Consonant: return letter && !vowel;
    case PatternToken::Set: {
        std::vector<std::uint32_t> values = {patternOrder(ch)};
        if (letter) {
            values.push_back(static_cast<unsigned char>(folded[0]));
            values.push_back(static_cast<unsigned char>(folded[0] - 'a' + 'A'));
        }
        bool in = false;
        for (const auto& [lo, hi] : t.ranges)
            for (const std::uint32_t v : values)
                in = in || (v >= lo && v <= hi);
        return in != t.negated;
    }
    case PatternToken::Many: break;
    }
    return false;
}

// Whether the whole entry matches the whole pattern; nullopt when the
// pattern cannot be read.
inline std::optional<bool> patternMatches(std::string_view pattern, std::string_view entry)
{
    const auto tokens = parsePattern(pattern);
    if (!tokens)
        return std::nullopt;
    const std::vector<std::string> e = patternCharacters(entry);
    const std::size_t n = tokens->size();
    const std::size_t m = e.size();
    // can[i][j]: tokens from i on match characters from j on.
    std::vector<std::vector<bool>> can(n + 1, std::vector<bool>(m + 1, false));
    can[n][m] = true;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m + 1; j-- > 0;) {
            const PatternToken& t = (*tokens)[i];
            if (t.kind == PatternToken::Many)
                can[i][j] = can[i + 1][j] || (j < m && can[i][j + 1]);
            else
                can[i][j] = j < m && tokenTakes(t, e[j]) && can[i + 1][j + 1];
        }
    }
    return can[0][0];
}

// The letter rules: every character of `has` occurs in the entry at least
// as often as in `has`, and no character of `lacks` occurs in it (A-Z folded).
// nullopt when a character is in both.
inline std::optional<bool> lettersAdmit(std::string_view has, std::string_view lacks, std::string_view entry)
{
    std::vector<std::string> needed;
    for (const std::string& c : patternCharacters(has))
        needed.push_back(patternFold(c));
    std::vector<std::string> lacked;
    for (const std::string& c : patternCharacters(lacks))
        lacked.push_back(patternFold(c));
    for (const std::string& c : lacked) {
        for (const std::string& n : needed) {
            if (c == n)
                return std::nullopt;
        }
    }
    std::vector<std::string> letters;
    for (const std::string& c : patternCharacters(entry))
        letters.push_back(patternFold(c));
    for (const std::string& c : lacked) {
        for (const std::string& l : letters) {
            if (l == c)
                return false;
        }
    }
    for (const std::string& c : needed) {
        std::size_t wanted = 0;
        std::size_t there = 0;
        for (const std::string& n : needed)
            wanted += n == c ? 1u : 0u;
        for (const std::string& l : letters)
            there += l == c ? 1u : 0u;
        if (there < wanted)
            return false;
    }
    return true;
}

} // namespace vededa::reference
