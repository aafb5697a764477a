#include "window/ResultWriter.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPoint>
#include <QScrollBar>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

namespace vededa::window {

namespace {

// Between two lines of one paragraph while they are held: lines never hold a
// CR (it ends an entry in the list), so it converts as one character in every
// encoding and then becomes the line separator.
constexpr char kLineBreakHeld = '\r';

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
// listed string must stay one line, so these become a visible stand-in. The
// breaks between the lines of a paragraph become line separators.
void showAsLines(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u == 0x2028 || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            c = ResultWriter::kBreakStandIn;
        else if (u == kLineBreakHeld)
            c = QChar::LineSeparator;
    }
}

} // namespace

// A triple-click selects the paragraph under it, and dragging on extends the
// selection by paragraphs (the text area's own rule). A paragraph here holds
// several lines, so the selection is narrowed to the line clicked, with the
// break after it, and extended by lines, as with a paragraph per line.
class ResultWriter::LineSelection final : public QObject {
public:
    explicit LineSelection(QPlainTextEdit& memo) : memo_(memo) { memo_.viewport()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (delivering_
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
                && type != QEvent::MouseButtonRelease))
            return false;
        const auto* const mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseMove)
            return dragging_ && (mouse->buttons() & Qt::LeftButton) && extendTo(at);
        if (type == QEvent::MouseButtonRelease || mouse->button() != Qt::LeftButton) {
            dragging_ = false;
            return false;
        }
        if (type == QEvent::MouseButtonDblClick) {
            sinceDoubleClick_.start();
            doubleClickAt_ = at;
            return false;
        }
        dragging_ = false;
        // The text area's own test for a third click.
        const bool third = sinceDoubleClick_.isValid()
            && !sinceDoubleClick_.hasExpired(QApplication::doubleClickInterval())
            && (at - doubleClickAt_).manhattanLength() < QApplication::startDragDistance();
        sinceDoubleClick_.invalidate();
        if (!third)
            return false;
        // Where the click fell is found first: selecting the paragraph
        // scrolls its end into view. The area then takes the click (its
        // focus, its paragraph selected).
        const Line line = lineAt(memo_.cursorForPosition(at));
        QScrollBar& bar = *memo_.verticalScrollBar();
        const int scrolled = bar.value();
        delivering_ = true;
        QCoreApplication::sendEvent(watched, event);
        delivering_ = false;
        const QTextCursor selection = memo_.textCursor();
        if (selection.selectionStart() != line.paragraphStart || selection.selectionEnd() != line.paragraphEnd)
            return true; // the click did not select the paragraph
        anchor_ = line;
        dragging_ = true;
        if (line.start != line.paragraphStart || line.end != line.paragraphEnd) {
            select(line.start, line.end);
            bar.setValue(scrolled); // the line clicked stays where it was
        }
        return true;
    }

private:
    // A line of the area and the paragraph holding it, from their first
    // character to past the break after them (none after the area's last).
    struct Line {
        int start = 0;
        int end = 0;
        int paragraphStart = 0;
        int paragraphEnd = 0;
    };

    static Line lineAt(const QTextCursor& at)
    {
        const QTextBlock block = at.block();
        const QString text = block.text();
        const int paragraph = block.position();
        const int paragraphEnd = paragraph + static_cast<int>(text.size()) + (block.next().isValid() ? 1 : 0);
        const int offset = at.positionInBlock();
        const auto start = offset == 0 ? 0 : text.lastIndexOf(QChar::LineSeparator, offset - 1) + 1;
        const auto end = text.indexOf(QChar::LineSeparator, offset);
        return {paragraph + static_cast<int>(start), end < 0 ? paragraphEnd : paragraph + static_cast<int>(end) + 1,
                paragraph, paragraphEnd};
    }

    // From the line first clicked to the line under `at`, whole lines.
    bool extendTo(QPoint at)
    {
        const Line line = lineAt(memo_.cursorForPosition(at));
        if (line.start < anchor_.start)
            select(anchor_.end, line.start);
        else
            select(anchor_.start, line.end);
        return true;
    }

    void select(int anchor, int position)
    {
        QTextCursor selection(memo_.document());
        selection.setPosition(anchor);
        selection.setPosition(position, QTextCursor::KeepAnchor);
        memo_.setTextCursor(selection);
    }

    QPlainTextEdit& memo_;
    QElapsedTimer sinceDoubleClick_;
    QPoint doubleClickAt_;
    Line anchor_;
    bool dragging_ = false;
    bool delivering_ = false;
};

ResultWriter::ResultWriter(QPlainTextEdit& memo) : memo_(memo), lineSelection_(std::make_unique<LineSelection>(memo)) {}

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
    if (memo_.document()->lineCount() >= kLinesFreedElsewhere)
        replaceDocument();
    else
        memo_.clear();
    memoHasLines_ = false;
    shownLast_ = last_ = Paragraph{};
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
    const bool cut = line.size() > kMaxShownLineBytes;
    const std::size_t shown = cut ? cutPosition(line, kMaxShownLineBytes) : line.size();
    startLine(shown);
    pending_ += line.substr(0, shown);
    if (cut) {
        pending_ += " ... (";
        pending_ += std::to_string(line.size() - shown);
        pending_ += " more bytes not shown)";
    }
    ++pendingLines_;
}

// Each line after the first joins the last paragraph while it has room, or
// starts a new one; an empty line still counts as one.
void ResultWriter::startLine(std::size_t shownBytes)
{
    const bool after = memoHasLines_ || pendingLines_ > 0;
    if (pendingParagraphs_.empty() && memoHasLines_)
        pendingParagraphs_.push_back(last_.lines);
    if (after && last_.lines < kLinesPerParagraph && last_.bytes + shownBytes <= kParagraphBytes) {
        pending_ += kLineBreakHeld;
        ++pendingParagraphs_.back();
        ++last_.lines;
        last_.bytes += shownBytes + 1;
        return;
    }
    if (after)
        pending_ += '\n';
    pendingParagraphs_.push_back(1);
    last_ = Paragraph{1, shownBytes};
}

// Each paragraph from `firstBlock` on is told how many lines it holds. The
// area's layout counts a paragraph it has not laid out as one line, and the
// scroll bar is made from that count.
void ResultWriter::countLinesOfParagraphs(int firstBlock)
{
    QTextBlock block = memo_.document()->findBlockByNumber(firstBlock);
    for (const int lines : pendingParagraphs_) {
        block.setLineCount(lines);
        block = block.next();
    }
}

void ResultWriter::flush()
{
    if (pendingLines_ == 0)
        return;
    // Lines never hold LF or CR (those end entries in the list), so a chunk
    // converts exactly as its lines would one by one.
    QString text = textOf(pending_, encoding_);
    showAsLines(text);
    QTextDocument& document = *memo_.document();
    const int firstBlock = document.blockCount() - 1;
    QTextCursor cursor(&document);
    // One edit: the layout hears of it at its end, once each paragraph has
    // been told its lines, and gives the scroll bar the whole count.
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    countLinesOfParagraphs(firstBlock);
    cursor.endEditBlock();
    memoHasLines_ = true;
    shownLast_ = last_;
    discard();
}

void ResultWriter::discard() noexcept
{
    pending_.clear();
    pendingLines_ = 0;
    pendingParagraphs_.clear();
    last_ = shownLast_;
}

} // namespace vededa::window
