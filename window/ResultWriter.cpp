#include "ResultWriter.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace vededa::window {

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
    pending_ += line;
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
