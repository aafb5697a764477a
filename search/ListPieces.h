#pragma once

#include "search/LargeBuffer.h"
#include "search/WordList.h"

#include <cstddef>
#include <functional>

namespace vededa {

// A word list read piece by piece through one buffer, for a search that
// looks at each entry once: the command line's. Holding the whole list means
// a block the size of the file, which the system has to clear, the read has
// to fill from memory rather than cache, and the search then reads back from
// memory again; this buffer is reused, stays in the cache, and costs none of
// that.
//
// Each piece is one or more whole entries, following those of the piece
// before; together they are exactly the entries WordList::fromBuffer makes of
// all the bytes (a CR+LF split between two reads is one break, a zero byte
// ends the text). The buffer grows to hold an entry longer than itself.
class ListPieces {
public:
    // At most `room` bytes into `into`: how many, 0 at the end, -1 on failure.
    using Read = std::function<std::ptrdiff_t(char* into, std::size_t room)>;

    // Large enough that the work per piece is lost in the work per entry,
    // small enough to stay in the processor's cache.
    static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

    enum class Failure { None, Read, OutOfMemory };

    explicit ListPieces(Read read, std::size_t bufferBytes = kBufferBytes);

    // The next piece: valid until the next call. Null at the end of the list,
    // and after a failure (failure() says which). The end comes only after
    // all the input has been read, past a zero byte too, so that a read
    // failing anywhere fails the list as it does a list read whole.
    const WordList* next();
    Failure failure() const noexcept { return failure_; }

private:
    bool readMore();
    bool readToTheEnd();

    Read read_;
    ByteBuffer buffer_;
    std::size_t filled_ = 0; // text in the buffer, its line breaks already rewritten
    std::size_t given_ = 0; // the text before this went out with the last piece
    bool textEnded_ = false; // at a zero byte or the end of the input
    bool inputEnded_ = false;
    bool afterCr_ = false; // the last byte read was a CR, so an LF next is part of its break
    Failure failure_ = Failure::None;
    WordList piece_;
};

} // namespace vededa
