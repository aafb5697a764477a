#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vededa {

// The letter rules that narrow any mode's matches, the way word-game players
// note what they know: the entry must hold each of some characters at least
// as often as given ("has"), and none of others ("lacks"). Characters are
// whole UTF-8 sequences where the bytes form one, otherwise single bytes; the
// letters A-Z match either case.
class LetterRules {
public:
    LetterRules() = default;

    // A character both had and lacked (A-Z lower-cased), which no entry
    // could keep: the rules cannot be made.
    struct HadAndLacked {
        std::string character;
    };
    static std::variant<LetterRules, HadAndLacked> make(std::string_view has, std::string_view lacks);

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

} // namespace vededa
