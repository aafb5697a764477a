#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vededa {

struct SearchOptions;

// The letter rules that narrow any mode's matches, the way word-game players
// note what they know: the entry must hold each of some characters at least
// as often as given ("has"), and none of others ("lacks"). Characters are
// whole UTF-8 sequences where the bytes form one, otherwise single bytes; the
// letters A-Z match either case.
class LetterRules {
public:
    LetterRules() = default;

    // The rules, or nullopt when a character is both had and lacked, which
    // no entry could satisfy; `both` is then that character (as typed).
    static std::optional<LetterRules> make(std::string_view has, std::string_view lacks, std::string& both);

    // True when there is no rule: every entry is admitted.
    bool none() const noexcept { return needed_.empty() && lackedBytes_.empty() && lackedSequences_.empty(); }

    bool admits(std::string_view entry) const noexcept;

private:
    // Each character needed, A-Z lower-cased, with how often.
    std::vector<std::pair<std::string, std::size_t>> needed_;
    // Characters lacked: single bytes (A-Z lower-cased) by their value, and
    // longer sequences as they are.
    std::array<bool, 256> lackedByte_{};
    std::string lackedBytes_;
    std::vector<std::string> lackedSequences_;
};

// The letter rules a search's options ask for (SearchOptions::has, lacks);
// nullopt when no entry can keep them.
std::optional<LetterRules> letterRulesOf(const SearchOptions& options);

} // namespace vededa
