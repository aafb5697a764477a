#include "search/LetterRules.h"

#include "search/TextOps.h"

#include <algorithm>

namespace vededa {

namespace {

// The characters of `text`, A-Z lower-cased, each once with how often it
// occurs, in the order first met.
std::vector<std::pair<std::string, std::size_t>> countedCharacters(std::string_view text)
{
    std::vector<std::pair<std::string, std::size_t>> counted;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterBytes(text.data() + at, text.data() + text.size());
        const std::string character = lowerCase(text.substr(at, length));
        at += length;
        const auto known
            = std::find_if(counted.begin(), counted.end(), [&](const auto& entry) { return entry.first == character; });
        if (known == counted.end())
            counted.emplace_back(character, 1);
        else
            ++known->second;
    }
    return counted;
}

// How often `character` (lower-cased) occurs in `entry` as a whole character.
std::size_t occurrences(std::string_view entry, std::string_view character, bool entryHasHighByte) noexcept
{
    std::size_t count = 0;
    // A longer character cannot occur in such an entry, so its count stays 0, below any needed
    // count.
    if (!entryHasHighByte) {
        // Every byte is a character; only a one-byte character can be there.
        if (character.size() == 1) {
            for (const char c : entry)
                count += lowerAscii(c) == character[0] ? 1u : 0u;
        }
        return count;
    }
    for (std::size_t at = 0; at < entry.size();) {
        const std::size_t length = characterBytes(entry.data() + at, entry.data() + entry.size());
        // Stepping by whole characters keeps a byte inside a longer sequence from counting as a
        // one-byte character.
        if (length == character.size() && equalsFolded(entry.substr(at, length), character))
            ++count;
        at += length;
    }
    return count;
}

} // namespace

std::variant<LetterRules, LetterRules::HadAndLacked> LetterRules::make(std::string_view has, std::string_view lacks)
{
    LetterRules rules;
    rules.needed_ = countedCharacters(has);
    for (const auto& counted : countedCharacters(lacks)) {
        const std::string& character = counted.first;
        const bool needed = std::any_of(rules.needed_.begin(), rules.needed_.end(),
                                        [&](const auto& entry) { return entry.first == character; });
        if (needed)
            return HadAndLacked{character};
        if (character.size() == 1) {
            rules.lackedByte_[static_cast<unsigned char>(character[0])] = true;
            rules.lackedBytes_ += character;
        } else {
            rules.lackedSequences_.push_back(character);
        }
    }
    return rules;
}

bool LetterRules::admits(std::string_view entry) const noexcept
{
    const bool high = holdsHighByte(entry);
    // lackedBytes_ only tells whether any single byte is lacked; the test itself is one lookup in
    // lackedByte_, so both must be filled together.
    if (!lackedBytes_.empty() || !lackedSequences_.empty()) {
        for (std::size_t at = 0; at < entry.size();) {
            const std::size_t length = high ? characterBytes(entry.data() + at, entry.data() + entry.size()) : 1;
            if (length == 1) {
                // In an entry with high bytes, a byte that forms no sequence also has length 1 and
                // is looked up here.
                if (lackedByte_[static_cast<unsigned char>(lowerAscii(entry[at]))])
                    return false;
            } else if (std::find(lackedSequences_.begin(), lackedSequences_.end(), entry.substr(at, length))
                       != lackedSequences_.end()) {
                return false;
            }
            at += length;
        }
    }
    // With has "Aab" the needs are a twice and b once: "banana" passes with three and one, "bat"
    // fails with a single a. Without needs this is true.
    return std::all_of(needed_.begin(), needed_.end(),
                       [&](const auto& needed) { return occurrences(entry, needed.first, high) >= needed.second; });
}

} // namespace vededa
