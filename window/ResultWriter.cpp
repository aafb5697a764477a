#include "window/ResultWriter.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace vededa::window {

namespace {

// Where to cut `line` so that no more than `limit` bytes remain and no
// multi-byte character is split (UTF-8 continuation bytes are 10xxxxxx).
std::size_t cutPosition(std::string_view line, std::size_t limit) noexcept
{
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace

void ResultWriter::clear()
{
    discard();
    memo_.clear();
    memoHasLines_ = false;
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
    const QString text = QString::fromLocal8Bit(pending_.data(), static_cast<qsizetype>(pending_.size()));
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
