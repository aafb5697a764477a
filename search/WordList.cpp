#include "WordList.h"

#include <algorithm>
#include <cstring>

namespace vededa {

namespace {

// Turns every CR+LF and every lone CR into a single LF, in place, and returns
// the new length. Text without CR is left untouched at the cost of one scan.
std::size_t normaliseBreaks(char* text, std::size_t size)
{
    char* cr = static_cast<char*>(std::memchr(text, '\r', size));
    if (cr == nullptr)
        return size;
    const char* in = cr;
    const char* end = text + size;
    char* out = cr;
    while (in < end) {
        const char c = *in++;
        if (c == '\r') {
            *out++ = '\n';
            if (in < end && *in == '\n')
                ++in;
        } else {
            *out++ = c;
        }
    }
    return static_cast<std::size_t>(out - text);
}

} // namespace

WordList WordList::fromBuffer(std::unique_ptr<char[]> data, std::size_t size)
{
    WordList list;
    if (data == nullptr || size == 0)
        return list;
    list.allocated_ = size;

    if (const void* zero = std::memchr(data.get(), '\0', size))
        size = static_cast<std::size_t>(static_cast<const char*>(zero) - data.get());
    if (!fitsOffsets(size))
        return list;
    size = normaliseBreaks(data.get(), size);

    const char* text = data.get();
    const char* end = text + size;
    const bool endsWithBreak = size > 0 && end[-1] == '\n';
    const std::size_t breaks = static_cast<std::size_t>(std::count(text, end, '\n'));
    const std::size_t entries = breaks + (size > 0 && !endsWithBreak ? 1 : 0);

    // Counted first so the table is allocated once at its exact size.
    list.starts_.reserve(entries);
    const char* cursor = text;
    while (cursor < end) {
        list.starts_.push_back(static_cast<std::uint32_t>(cursor - text));
        const void* lf = std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor));
        cursor = lf ? static_cast<const char*>(lf) + 1 : end;
    }
    list.lastEnd_ = endsWithBreak ? size - 1 : size;
    list.data_ = std::move(data);
    return list;
}

WordList WordList::fromText(std::string_view text)
{
    if (text.empty())
        return {};
    auto data = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(data.get(), text.data(), text.size());
    return fromBuffer(std::move(data), text.size());
}

std::size_t WordList::memoryBytes() const noexcept
{
    return allocated_ + starts_.capacity() * sizeof(std::uint32_t);
}

} // namespace vededa
