#include "search/WordList.h"

#include "search/TextOps.h"
#include "search/internal/LineBreaks.h"
#include "search/internal/Swar.h"

#include <cstring>

namespace vededa {

namespace {

// Writes where each entry of `text` starts: at 0 and after every LF among
// its first `scanned` bytes. Eight bytes are tested at a time, so the cost is
// per line found rather than a call per line.
void writeEntryStarts(const char* text, std::size_t scanned, std::uint32_t* out)
{
    using namespace swar;
    constexpr std::uint64_t lineFeeds = repeated('\n');
    *out++ = 0;
    std::size_t at = 0;
    for (; at + 8 <= scanned; at += 8) {
        std::uint64_t flags = zeroBytes(load(text + at) ^ lineFeeds);
        while (flags != 0) {
            const std::size_t offset = firstFlagged(flags);
            *out++ = static_cast<std::uint32_t>(at + offset + 1);
            flags = withoutFirst(flags, offset);
        }
    }
    for (; at < scanned; ++at) {
        if (text[at] == '\n')
            *out++ = static_cast<std::uint32_t>(at + 1);
    }
}

} // namespace

WordList WordList::fromBuffer(ByteBuffer bytes)
{
    WordList list;
    std::size_t size = bytes.size();
    if (size == 0)
        return list;

    char* text = bytes.data();
    const std::size_t stop = findZeroOrCarriageReturn(text, size);
    if (stop < size && text[stop] == '\r') {
        if (const void* zero = std::memchr(text + stop, '\0', size - stop))
            size = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
        if (!fitsOffsets(size))
            return list;
        size = normaliseBreaks(text, size, stop);
    } else {
        size = stop;
        if (!fitsOffsets(size))
            return list;
    }
    if (size == 0)
        return list;
    list = borrowing(std::string_view(text, size));
    list.text_ = std::move(bytes); // the block stays where it is
    return list;
}

WordList WordList::borrowing(std::string_view text)
{
    WordList list;
    if (text.empty())
        return list;
    list.data_ = text.data();
    list.lastEnd_ = text.back() == '\n' ? text.size() - 1 : text.size();
    list.empty_ = false;
    list.count_ = kNotCounted;
    return list;
}

// Every LF of text() ends one entry and starts the next, and the last entry
// ends where text() does.
std::size_t WordList::countEntries() const noexcept
{
    return empty_ ? 0 : swar::countLineFeeds(data_, lastEnd_) + 1;
}

// Every LF before lastEnd_ ends one entry and starts the next (a final LF is
// at lastEnd_ itself), so the table is exactly count() long: counted first so
// that it is allocated once at its exact size.
void WordList::findEntryStarts() const
{
    starts_ = LargeBuffer<std::uint32_t>(count());
    writeEntryStarts(data_, lastEnd_, starts_.data());
}

WordList WordList::fromText(std::string_view text)
{
    return fromBuffer(ByteBuffer(text.begin(), text.end()));
}

const WordList::HighByteEntry* WordList::highByteEntries() const
{
    if (highByteEntries_.empty()) {
        const std::size_t entries = count();
        const std::uint32_t* starts = entryStarts();
        const std::string_view text = this->text();
        std::size_t index = 0;
        std::size_t from = 0;
        std::size_t high = 0;
        while (entries > 0 && (high = findHighByte(text, from)) != std::string_view::npos) {
            while (index + 1 < entries && starts[index + 1] <= high)
                ++index;
            const std::size_t end = index + 1 < entries ? starts[index + 1] - 1 : lastEnd_;
            highByteEntries_.push_back(
                {static_cast<std::uint32_t>(index),
                 static_cast<std::uint32_t>(characterCount(text.substr(starts[index], end - starts[index])))});
            from = end + 1;
            if (from >= text.size())
                break;
        }
        highByteEntries_.push_back({static_cast<std::uint32_t>(entries), 0});
    }
    return highByteEntries_.data();
}

std::size_t WordList::memoryBytes() const noexcept
{
    return text_.capacity() + starts_.capacity() * sizeof(std::uint32_t)
        + highByteEntries_.capacity() * sizeof(HighByteEntry);
}

} // namespace vededa
