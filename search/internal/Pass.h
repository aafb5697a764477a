#pragma once

#include "search/MatchSink.h"
#include "search/Pacer.h"
#include "search/WorkMeter.h"

#include <cstddef>
#include <string_view>

namespace vededa {

class Matcher;
struct LengthBounds;
class StatusLine;
class WordList;

// The one record of whether a run has been told to stop, and the one way to
// it: the last stage before the front end's sink, and the way a pass that
// writes a status as it goes (Fill In) reaches the pacer. Once the sink or
// the pacer has said to stop, every further match and event point is
// answered with a stop at once, so that the pass, the handing on of held
// matches and the summary all end there.
//
// Event points come with matches (the window's sink handles events between
// its chunks of lines) and with work: every pass tells the control of the
// work it does (WorkMeter: the text it scans in slices, the entries it
// walks in blocks, the steps of a long match), and each budget of it spent
// is an event point, so that a window stays live while nothing is found.
// Where nothing watches, the passes tell it nothing in their loops.
class RunControl final : public MatchSink, public WorkMeter {
public:
    // `pacer` may be null: nothing watches (the command line's pieces).
    RunControl(MatchSink& sink, Pacer* pacer) noexcept : sink_(sink), pacer_(pacer) {}

    bool matched(const Match& match) override
    {
        if (stopped_)
            return false;
        stopped_ = !sink_.matched(match);
        return !stopped_;
    }
    bool matchedEntries(std::string_view text) override
    {
        if (stopped_)
            return false;
        stopped_ = !sink_.matchedEntries(text);
        return !stopped_;
    }
    // The status as it stands, then an event point.
    bool status(std::string_view text)
    {
        if (!stopped_ && pacer_ != nullptr) {
            pacer_->setStatus(text);
            stopped_ = !pacer_->processEvents();
        }
        return !stopped_;
    }
    bool eventPoint()
    {
        if (!stopped_ && pacer_ != nullptr)
            stopped_ = !pacer_->processEvents();
        return !stopped_;
    }
    bool stopped() const noexcept { return stopped_; }
    // Whether anything sees the status and the event points: when not, a
    // pass that writes its status as it goes may leave it out.
    bool watched() const noexcept { return pacer_ != nullptr; }
    // This control as the meter a long scan or match tells its work to,
    // when something watches; else null, and they count nothing.
    WorkMeter* meterIfWatched() noexcept { return pacer_ != nullptr ? this : nullptr; }

private:
    bool spent() override { return eventPoint(); }

    MatchSink& sink_;
    Pacer* pacer_;
    bool stopped_ = false;
};

// What one pass works with: the list, the mode's rule with its query, the
// lengths an entry must have to be listed, where the matches go (the first
// stage after the pass), the run's control and the status texts for that
// query. Every way of listing (plain or fast) applies the length bounds
// itself, and stops handing on matches once the sink says so.
struct Pass {
    const WordList& list;
    const Matcher& matcher;
    const LengthBounds& lengths;
    MatchSink& sink;
    RunControl& control;
    StatusLine& status;
};

} // namespace vededa
