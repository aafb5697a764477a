#pragma once

#include "search/PhraseSearch.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vededa::testing_support {

// A phrase sink that keeps what it is given, counts its event points, and
// can ask the search to stop at a given phrase or event point.
class PhraseRecorder : public PhraseSink {
public:
    struct Taken {
        std::string text;
        std::vector<std::size_t> entries;
        std::vector<std::optional<std::uint8_t>> levels;
        std::optional<std::uint8_t> level;
    };

    // Answers no to the phrase with this number (from 1), or the event point.
    std::optional<std::size_t> stopAtPhrase;
    std::optional<std::size_t> stopAtEventPoint;

    std::vector<Taken> taken;
    std::size_t eventPoints = 0;
    // Calls made after answering no: there must be none.
    std::size_t callsAfterStop = 0;

    bool take(const Phrase& phrase) override
    {
        if (stopped_)
            ++callsAfterStop;
        Taken one{std::string(phrase.text), {}, {}, phrase.level};
        for (const PhraseWord& word : phrase.words) {
            one.entries.push_back(word.index);
            one.levels.push_back(word.level);
        }
        taken.push_back(std::move(one));
        stopped_ = stopped_ || (stopAtPhrase && taken.size() == *stopAtPhrase);
        return !stopped_;
    }

    bool eventPoint() override
    {
        if (stopped_)
            ++callsAfterStop;
        ++eventPoints;
        stopped_ = stopped_ || (stopAtEventPoint && eventPoints == *stopAtEventPoint);
        return !stopped_;
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> lines;
        for (const Taken& one : taken)
            lines.push_back(one.text);
        return lines;
    }

private:
    bool stopped_ = false;
};

} // namespace vededa::testing_support
