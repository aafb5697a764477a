#pragma once

#include "window/ListText.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class QPlainTextEdit;
class QThread;

namespace vededa::window {

// Collects the lines a search lists and puts them into the result area in
// large chunks: one text conversion and one insertion per chunk instead of one
// per line, which is what keeps a list of hundreds of thousands of lines
// quick to show.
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

    // A result area of at least this many lines takes long to empty: its
    // document frees its lines one by one (160 ms for 6.6 million). It is
    // given a fresh document instead, and the old one is freed on a thread
    // of its own.
    static constexpr int kLinesFreedElsewhere = 100000;

    explicit ResultWriter(QPlainTextEdit& memo) noexcept;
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
    void replaceDocument();

    QPlainTextEdit& memo_;
    // Frees the document the result area had before, when it was large.
    std::unique_ptr<QThread> freeing_;
    ListEncoding encoding_ = ListEncoding::Utf8;
    std::string pending_;
    std::size_t pendingLines_ = 0;
    bool memoHasLines_ = false;
};

} // namespace vededa::window
