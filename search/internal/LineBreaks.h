#pragma once

// The line rules' rewriting of a word list's bytes, shared by a list read
// whole (WordList::fromBuffer) and one read in pieces (ListPieces).

#include <cstddef>

namespace vededa {

// Offset of the first zero byte or CR in `text`, or `size` when it holds
// neither. Both end the plain copy of a file's bytes: the text at a zero
// byte, and at a CR the stretch that needs no rewriting.
std::size_t findZeroOrCarriageReturn(const char* text, std::size_t size) noexcept;

// The same for a few dozen kilobytes just read, still in the processor's
// cache (a piece of ListPieces): there two passes of the library's memchr,
// which uses the widest vectors the processor has, take less time than the
// one pass above, which pays where the bytes come from memory.
std::size_t findZeroOrCarriageReturnInCache(const char* text, std::size_t size) noexcept;

// Turns every CR+LF and every lone CR into a single LF, in place, and returns
// the new length. `firstCr` is the offset of the first CR: the text before it
// stays as it is.
std::size_t normaliseBreaks(char* text, std::size_t size, std::size_t firstCr) noexcept;

} // namespace vededa
