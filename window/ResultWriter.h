#pragma once

#include "window/ListText.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QPlainTextEdit;
class QThread;

namespace vededa::window {

// Collects the lines a search lists and puts them into the result area in
// large chunks: one text conversion and one insertion per chunk instead of one
// per line, which is what keeps a list of hundreds of thousands of lines
// quick to show.
//
// The lines go into the area's document several to a paragraph, ended by line
// separators (U+2028) within it: the document keeps its paragraphs in
// balanced trees, so one paragraph per line made each line cost more the
// longer the list (6.6 million lines took 12.7 times what 663,473 did) and
// took most of the time of showing them. A line separator is shown, copied
// and saved as a line break, each paragraph is told how many lines it holds
// (the scroll bar counts them before it lays a paragraph out), and a
// triple-click still selects one line.
class ResultWriter {
public:
    // A listed string longer than this is shown cut, with a note of how much
    // was left out. Laying out one line costs the text area far more than
    // its length (a 200 MB line would stall the window for many minutes and
    // take gigabytes); no real word comes near this size.
    static constexpr std::size_t kMaxShownLineBytes = 64 * 1024;
    // Shown in place of a character that would break a listed string onto a
    // second line of the result area (a line or paragraph separator).
    static constexpr char16_t kBreakStandIn = u'\uFFFD';

    // A result area of at least this many lines takes a while to empty: its
    // document frees its paragraphs one by one and gives their memory back
    // (13 ms for 6.6 million lines; 148 ms when each line was a paragraph).
    // It is given a fresh document instead, and the old one is freed on a
    // thread of its own.
    static constexpr int kLinesFreedElsewhere = 100000;

    // Lines after the first join the last paragraph while it holds fewer
    // than this many lines and they keep it within kParagraphBytes: a
    // paragraph is laid out whole when any of it is shown or edited, so a
    // long line stays one of its own, as before.
    static constexpr int kLinesPerParagraph = 64;
    static constexpr std::size_t kParagraphBytes = 4096;

    explicit ResultWriter(QPlainTextEdit& memo);
    // Waits until a document being freed elsewhere is gone.
    ~ResultWriter();
    ResultWriter(const ResultWriter&) = delete;
    ResultWriter& operator=(const ResultWriter&) = delete;

    // How the listed bytes are shown: as the list they come from is encoded.
    void setEncoding(ListEncoding encoding) noexcept { encoding_ = encoding; }

    // Empties the result area and drops anything not yet shown. The area
    // stays what it was (its font, wrapping, undo and read-only state).
    void clear();
    void add(std::string_view line);
    // Puts the lines held so far into the result area.
    void flush();
    // Forgets the lines held so far without showing them.
    void discard() noexcept;

    // Waits at most `most` for the document this area had before to be
    // freed; whether it is (or there is none). Until it is, the memory going
    // back to the system holds up a pass filling new pages.
    bool freedWithin(std::chrono::milliseconds most);

    std::size_t pendingLines() const noexcept { return pendingLines_; }
    std::size_t pendingBytes() const noexcept { return pending_.size(); }

private:
    class LineSelection;
    struct Paragraph {
        int lines = 0;
        std::size_t bytes = 0;
    };

    void replaceDocument();
    void startLine(std::size_t shownBytes);
    void countLinesOfParagraphs(int firstBlock);

    QPlainTextEdit& memo_;
    // A triple-click, and a drag after it, select lines, not paragraphs.
    std::unique_ptr<LineSelection> lineSelection_;
    // Frees the document the result area had before, when it was large.
    std::unique_ptr<QThread> freeing_;
    ListEncoding encoding_ = ListEncoding::Utf8;
    std::string pending_;
    std::size_t pendingLines_ = 0;
    // The lines of each paragraph the held lines go into, the first the
    // area's last when they join it.
    std::vector<int> pendingParagraphs_;
    // The area's last paragraph as shown, and with the held lines.
    Paragraph shownLast_;
    Paragraph last_;
    bool memoHasLines_ = false;
};

} // namespace vededa::window
