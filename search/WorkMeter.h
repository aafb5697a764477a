#pragma once

#include <cstddef>

namespace vededa {

// Work a pass does, told as it goes, and what is done each time a budget of
// it has been spent: how a pass that may run long without listing anything
// (a scan that finds nothing, a long pattern over long entries) still lets a
// window handle its events. The count is kept here, inline, so that telling
// it of work costs a subtraction and a test; only a spent budget calls out.
//
// A unit is about one byte read by a scan or one step of a match (a table
// look-up and a branch), so a budget is a fraction of a millisecond of work,
// well under the 16 ms a window may go between handling its events, even on
// a machine ten times slower.
class WorkMeter {
public:
    static constexpr std::size_t kBudget = std::size_t{1} << 18;

    // Counts `units` of work done; returns whether to go on (false once the
    // run has been told to stop, which a spent budget finds out).
    bool worked(std::size_t units)
    {
        if (units < left_) {
            left_ -= units;
            return true;
        }
        left_ = kBudget;
        return spent();
    }

protected:
    WorkMeter() = default;
    WorkMeter(const WorkMeter&) = default;
    WorkMeter& operator=(const WorkMeter&) = default;
    ~WorkMeter() = default;

    // A budget's worth of work is done: answers whether to go on.
    virtual bool spent() = 0;

private:
    std::size_t left_ = kBudget;
};

} // namespace vededa
