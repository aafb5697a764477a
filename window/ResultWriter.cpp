#include "window/ResultWriter.h"

#include <QDeadlineTimer>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace vededa::window {

namespace {

// Where to cut `line` so that no more than `limit` bytes remain and no UTF-8
// character is split. A character is at most four bytes long, so its start is
// at most three bytes back; where there is none (the bytes are not UTF-8 at
// all) the cut stays at the limit, rather than wandering back over the line.
std::size_t cutPosition(std::string_view line, std::size_t limit) noexcept
{
    for (std::size_t back = 0; back <= 3 && back <= limit; ++back) {
        const auto byte = static_cast<unsigned char>(line[limit - back]);
        if ((byte & 0xC0) != 0x80) // not a continuation byte (10xxxxxx)
            return byte >= 0xC0 ? limit - back : limit;
    }
    return limit;
}

// The result area is a text document, which starts a new paragraph at U+2029
// and at its own frame marks U+FDD0 and U+FDD1, and a new line at U+2028: one
// listed string must stay one line, so these become a visible stand-in.
void replaceLineBreakingCharacters(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            c = ResultWriter::kBreakStandIn;
    }
}

} // namespace

ResultWriter::ResultWriter(QPlainTextEdit& memo) noexcept : memo_(memo) {}

ResultWriter::~ResultWriter()
{
    if (freeing_)
        freeing_->wait();
}

bool ResultWriter::freedWithin(std::chrono::milliseconds most)
{
    return !freeing_ || freeing_->wait(QDeadlineTimer(most));
}

void ResultWriter::clear()
{
    discard();
    if (memo_.document()->blockCount() >= kLinesFreedElsewhere)
        replaceDocument();
    else
        memo_.clear();
    memoHasLines_ = false;
}

// The fresh document takes the old one's settings; the result area then
// lays it out as it did the old one (its wrapping is the area's own). The
// old one is taken from the area's ownership first, or the area would free
// it here and now.
void ResultWriter::replaceDocument()
{
    QTextDocument* const old = memo_.document();
    auto* const fresh = new QTextDocument(old->parent());
    fresh->setDocumentLayout(new QPlainTextDocumentLayout(fresh));
    fresh->setDefaultFont(old->defaultFont());
    fresh->setDefaultTextOption(old->defaultTextOption());
    fresh->setDocumentMargin(old->documentMargin());
    fresh->setIndentWidth(old->indentWidth());
    fresh->setUseDesignMetrics(old->useDesignMetrics());
    fresh->setMaximumBlockCount(old->maximumBlockCount());
    fresh->setDefaultCursorMoveStyle(old->defaultCursorMoveStyle());
    fresh->setUndoRedoEnabled(old->isUndoRedoEnabled());
    old->setParent(nullptr);
    memo_.setDocument(fresh);
    if (freeing_)
        freeing_->wait();
    freeing_.reset(QThread::create([old] { delete old; }));
    old->moveToThread(freeing_.get());
    freeing_->start(QThread::LowPriority);
}

void ResultWriter::add(std::string_view line)
{
    // Each line after the first starts a new paragraph; an empty line still
    // counts as one.
    if (memoHasLines_ || pendingLines_ > 0)
        pending_ += '\n';
    if (line.size() <= kMaxShownLineBytes) {
        pending_ += line;
    } else {
        const std::size_t cut = cutPosition(line, kMaxShownLineBytes);
        pending_ += line.substr(0, cut);
        pending_ += " ... (";
        pending_ += std::to_string(line.size() - cut);
        pending_ += " more bytes not shown)";
    }
    ++pendingLines_;
}

void ResultWriter::flush()
{
    if (pendingLines_ == 0)
        return;
    // Lines never hold LF or CR (those end entries in the list), so a chunk
    // converts exactly as its lines would one by one.
    QString text = textOf(pending_, encoding_);
    replaceLineBreakingCharacters(text);
    QTextCursor cursor(memo_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    memoHasLines_ = true;
    discard();
}

void ResultWriter::discard() noexcept
{
    pending_.clear();
    pendingLines_ = 0;
}

} // namespace vededa::window
