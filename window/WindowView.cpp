#include "window/WindowView.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextDocument>

#include <thread>

namespace vededa::window {

namespace {

// While a search runs, waiting events are handled at most about once per
// frame: often enough that the status visibly counts and input stays live,
// rarely enough that handling them costs little next to the search itself.
constexpr qint64 kEventIntervalMs = 16;
// Lines put into the result area in one step. Inserting this many takes a few
// milliseconds, so even a search listing the whole list handles events many
// times a second.
constexpr std::size_t kLinesPerChunk = 4096;
// ...or fewer when the lines are long, so one insertion never grows huge.
constexpr std::size_t kBytesPerChunk = 1024 * 1024;

} // namespace

WindowView::WindowView(QPlainTextEdit& results, QStatusBar& status) noexcept
    : memo_(results), statusBar_(status), results_(results)
{
}

void WindowView::beginPass()
{
    dropping_ = false;
    // Typing into the result area would mix with the lines being listed.
    memo_.setReadOnly(true);
    // Listed lines are not edits to undo, and an undo record of a whole list
    // would double its memory.
    memo_.document()->setUndoRedoEnabled(false);
    sinceEvents_.invalidate();
}

void WindowView::endPass()
{
    if (dropping_) {
        results_.discard();
        statusPending_ = false;
    } else {
        showPendingOutput();
    }
    memo_.setReadOnly(false);
    memo_.document()->setUndoRedoEnabled(true);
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

void WindowView::addResult(std::string_view line)
{
    if (dropping_)
        return;
    results_.add(line);
    if (results_.pendingLines() < kLinesPerChunk && results_.pendingBytes() < kBytesPerChunk)
        return;
    results_.flush();
    if (eventsAreDue())
        handleEventsNow();
}

void WindowView::setStatus(std::string_view text)
{
    pendingStatus_.assign(text);
    statusPending_ = true;
}

void WindowView::processEvents()
{
    if (!dropping_ && eventsAreDue())
        handleEventsNow();
}

void WindowView::pause(std::chrono::milliseconds duration)
{
    std::this_thread::sleep_for(duration);
}

} // namespace vededa::window
