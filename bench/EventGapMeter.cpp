/*
 * Keeps the longest gap between ticks of a zero-interval timer.
 */
#include "bench/EventGapMeter.h"

#include <algorithm>

namespace vededa::bench {

EventGapMeter::EventGapMeter()
{
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
}

void EventGapMeter::start()
{
    longestNs_ = 0;
    clock_.start();
    lastTickNs_ = 0;
    timer_.start();
}

void EventGapMeter::tick()
{
    const qint64 now = clock_.nsecsElapsed();
    longestNs_ = std::max(longestNs_, now - lastTickNs_);
    lastTickNs_ = now;
}

double EventGapMeter::stop()
{
    // Closes the stretch still open; without this tick, a block right before stop() would go
    // uncounted.
    tick();
    timer_.stop();
    return static_cast<double>(longestNs_) / 1e6;
}

} // namespace vededa::bench
