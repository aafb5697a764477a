#include "window/WindowView.h"

#include "search/SearchRun.h"
#include "search/StatusLine.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include <exception>
#include <string>
#include <thread>
#include <utility>

namespace vededa::window {

namespace {

// While a search runs, waiting events are handled at most about once per
// frame: often enough that the status visibly counts and input stays live,
// rarely enough that handling them costs little next to the search itself.
constexpr qint64 kEventIntervalMs = 16;
// Lines put into the result area in one step. Inserting this many takes well
// under a millisecond, so even a search listing the whole list handles events
// many times a second.
constexpr std::size_t kLinesPerChunk = 4096;
// ...or fewer when the lines are long, so one insertion never grows huge.
constexpr std::size_t kBytesPerChunk = 1024 * 1024;

} // namespace

WindowView::WindowView(QPlainTextEdit& results, QStatusBar& status)
    : memo_(results), statusBar_(status), results_(results)
{
}

// What one pass is shown with, from its start to its end however it ends.
class WindowView::Showing {
public:
    explicit Showing(WindowView& view) : view_(view)
    {
        view_.dropping_ = false;
        view_.clearWhenDone_ = false;
        view_.stopped_ = false;
        view_.shownLines_ = false;
        // Typing into the result area would mix with the lines being listed.
        view_.memo_.setReadOnly(true);
        // Listed lines are not edits to undo, and an undo record of a whole
        // list would double its memory.
        view_.memo_.document()->setUndoRedoEnabled(false);
        view_.sinceEvents_.invalidate();
    }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

    // When the run failed, showing what it held is tried, and a failure of
    // that is not let to replace the run's own.
    ~Showing()
    {
        if (std::uncaught_exceptions() > unwinding_) {
            try {
                end();
            } catch (...) {
                giveBack();
            }
        }
    }

    void end()
    {
        if (view_.dropping_) {
            view_.results_.discard();
            view_.statusPending_ = false;
            if (std::exchange(view_.clearWhenDone_, false)) {
                view_.results_.clear();
                view_.statusBar_.clearMessage();
            }
        } else {
            view_.showPendingOutput();
        }
        giveBack();
    }

private:
    void giveBack()
    {
        view_.memo_.setReadOnly(false);
        view_.memo_.document()->setUndoRedoEnabled(true);
    }

    WindowView& view_;
    const int unwinding_ = std::uncaught_exceptions();
};

std::size_t WindowView::run(const WordList& list, const Query& query, std::size_t mostListed)
{
    Showing showing(*this);
    mostListed_ = mostListed;
    listed_ = 0;
    capped_ = false;
    SearchRun run(list, *this);
    std::size_t listed = run.run(query);
    // The run took the cap's stop as any other and wrote no summary: this
    // one says what was listed, and that there is more.
    if (capped_ && !dropping_) {
        listed = mostListed;
        setStatus(statusMessage(query.text(), listed) + " (the first " + std::to_string(listed)
                  + "; narrow the search for more)");
    }
    stopped_ = (run.stopped() && !capped_) || dropping_;
    showing.end();
    return listed;
}

void WindowView::showPendingOutput()
{
    results_.flush();
    if (statusPending_) {
        statusBar_.showMessage(textOf(pendingStatus_, encoding_));
        statusPending_ = false;
    }
}

void WindowView::handleEventsNow()
{
    showPendingOutput();
    QApplication::processEvents();
    sinceEvents_.start();
}

bool WindowView::eventsAreDue() const
{
    return !sinceEvents_.isValid() || sinceEvents_.hasExpired(kEventIntervalMs);
}

void WindowView::clearResults()
{
    results_.clear();
}

bool WindowView::matched(const Match& match)
{
    if (dropping_)
        return false;
    if (listed_ == mostListed_) {
        capped_ = true;
        return false;
    }
    ++listed_;
    results_.add(match.listed);
    if (results_.pendingLines() < kLinesPerChunk && results_.pendingBytes() < kBytesPerChunk)
        return true;
    results_.flush();
    // The first lines are shown at once, however soon after the last events.
    if (eventsAreDue() || !shownLines_) {
        shownLines_ = true;
        handleEventsNow();
    }
    return !dropping_;
}

void WindowView::setStatus(std::string_view text)
{
    if (dropping_)
        return;
    pendingStatus_.assign(text);
    statusPending_ = true;
}

bool WindowView::processEvents()
{
    if (!dropping_ && eventsAreDue())
        handleEventsNow();
    return !dropping_;
}

// After the pause, a large result area left by the pass before may still be
// being freed on its own thread: the pass waits for it, handling events,
// since freeing it (which takes the process's memory map) would hold up every
// page the pass fills meanwhile, for up to a tenth of a second at once.
void WindowView::pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
    while (!dropping_ && !results_.freedWithin(std::chrono::milliseconds(kEventIntervalMs)))
        processEvents();
}

} // namespace vededa::window
