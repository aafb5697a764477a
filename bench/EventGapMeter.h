#pragma once

#include <QElapsedTimer>
#include <QTimer>

namespace vededa::bench {

// Measures the longest stretch in which the event loop did not run: a timer
// with no interval fires every time waiting events are handled, so the
// longest time between two firings (or from start to the first, or from the
// last to stop) is the longest the window could not answer the user.
class EventGapMeter {
public:
    EventGapMeter();

    void start();
    // Returns the longest stretch in milliseconds since start().
    double stop();

private:
    void tick();

    QTimer timer_;
    QElapsedTimer clock_;
    qint64 lastTickNs_ = 0;
    qint64 longestNs_ = 0;
};

} // namespace vededa::bench
