#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace vededa::testing_support {

// Two ways for a test to act while a search pass handles events. They differ
// in where the action can run, so each test picks the one it needs.

// Runs `action` once at each point where posted events are delivered, until
// it is destroyed: every run posts the next one, which Qt holds back to the
// following delivery, so one event point never sees two runs. For probes that
// count or inspect what each event point shows.
class OncePerPostedEvents : public QObject {
public:
    explicit OncePerPostedEvents(std::function<void()> action) : action_(std::move(action)) { post(); }

private:
    // Queued calls to a destroyed object are dropped, so this stops with it.
    void post()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                action_();
                post();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> action_;
};

// Runs `action` whenever an event loop looks at its timers, until it is
// destroyed: a zero-interval timer is due at every such point, in the pass's
// own event handling and in the event loop of any modal box opened meanwhile.
// For a simulated user who keeps clicking whatever loop is running.
class OnEveryTimerCheck {
public:
    explicit OnEveryTimerCheck(std::function<void()> action)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, std::move(action));
        timer_.start();
    }

private:
    QTimer timer_;
};

} // namespace vededa::testing_support
