#include "search/ListPieces.h"

#include "search/internal/LineBreaks.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

namespace vededa {

ListPieces::ListPieces(Read read, std::size_t bufferBytes)
    : read_(std::move(read)), buffer_(std::max<std::size_t>(bufferBytes, 1))
{
}

const WordList* ListPieces::next()
{
    piece_ = WordList();
    if (failure_ != Failure::None)
        return nullptr;
    // What followed the last piece (no whole entry) moves to the front.
    std::memmove(buffer_.data(), buffer_.data() + given_, filled_ - given_);
    filled_ -= given_;
    given_ = 0;
    std::size_t searched = 0; // no LF before this
    for (;;) {
        if (textEnded_) {
            if (!readToTheEnd() || filled_ == 0)
                return nullptr;
            given_ = filled_;
            piece_ = WordList::borrowing(std::string_view(buffer_.data(), filled_));
            return &piece_;
        }
        // A piece ends with the last LF there is so far.
        for (std::size_t at = filled_; at > searched; --at) {
            if (buffer_.data()[at - 1] == '\n') {
                given_ = at;
                piece_ = WordList::borrowing(std::string_view(buffer_.data(), given_));
                return &piece_;
            }
        }
        searched = filled_;
        if (!readMore())
            return nullptr;
    }
}

// One read into the room after the text, the buffer first doubled when full;
// its bytes taken through the line rules. False on a failure.
bool ListPieces::readMore()
{
    if (filled_ == buffer_.size()) {
        try {
            ByteBuffer larger(buffer_.size() * 2);
            std::memcpy(larger.data(), buffer_.data(), filled_);
            buffer_ = std::move(larger);
        } catch (const std::bad_alloc&) {
            failure_ = Failure::OutOfMemory;
            return false;
        }
    }
    char* fresh = buffer_.data() + filled_;
    const std::ptrdiff_t got = read_(fresh, buffer_.size() - filled_);
    if (got < 0) {
        failure_ = Failure::Read;
        return false;
    }
    if (got == 0) {
        textEnded_ = true;
        inputEnded_ = true;
        return true;
    }
    auto size = static_cast<std::size_t>(got);
    if (std::exchange(afterCr_, false) && fresh[0] == '\n')
        std::memmove(fresh, fresh + 1, --size);
    const std::size_t stop = findZeroOrCarriageReturnInCache(fresh, size);
    if (stop < size && fresh[stop] == '\r') {
        if (const void* zero = std::memchr(fresh + stop, '\0', size - stop)) {
            size = static_cast<std::size_t>(static_cast<const char*>(zero) - fresh);
            textEnded_ = true;
        }
        afterCr_ = !textEnded_ && fresh[size - 1] == '\r';
        size = normaliseBreaks(fresh, size, stop);
    } else if (stop < size) {
        size = stop;
        textEnded_ = true;
    }
    filled_ += size;
    return true;
}

// The input after the end of the text (past a zero byte) is read and
// dropped, for its failures. False on a failure.
bool ListPieces::readToTheEnd()
{
    while (!inputEnded_) {
        char* room = buffer_.data() + filled_;
        const std::size_t roomBytes = buffer_.size() - filled_;
        char spare[4096];
        const std::ptrdiff_t got = roomBytes >= sizeof spare ? read_(room, roomBytes) : read_(spare, sizeof spare);
        if (got < 0) {
            failure_ = Failure::Read;
            return false;
        }
        inputEnded_ = got == 0;
    }
    return true;
}

} // namespace vededa
