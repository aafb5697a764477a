/*
 * Times a status bar message by filtering the bar's events: expect() starts the clock, and the
 * first paint with the expected text stores the elapsed time.
 */
#include "bench/PaintWatch.h"

#include <QEvent>
#include <QStatusBar>

namespace vededa::bench {

PaintWatch::PaintWatch(QStatusBar& statusBar) : statusBar_(statusBar)
{
    statusBar_.installEventFilter(this);
}

PaintWatch::~PaintWatch()
{
    statusBar_.removeEventFilter(this);
}

void PaintWatch::expect(const QString& text)
{
    expected_ = text;
    seenNs_ = -1;
    clock_.start();
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &statusBar_ && event->type() == QEvent::Paint && !seen() && clock_.isValid()
        && statusBar_.currentMessage() == expected_)
        seenNs_ = clock_.nsecsElapsed();
    // False passes the event on; true would keep the bar from painting.
    return false;
}

} // namespace vededa::bench
