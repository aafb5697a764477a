#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vededa {

// Fill In as a search of the whole list's text at once, for a query of plain
// ASCII. A matching entry of plain ASCII has exactly the query's bytes (a
// '*' any one of them) between two LFs (or the text's ends), so the finder
// tests sixteen possible starts at once for the LF before, the LF after and
// up to two of the query's plain bytes (A-Z folded), and compares the rest
// only where those agree; no table of where entries start, and the entries of
// other lengths are passed over unread. An entry holding a byte above 0x7F
// may have as many characters in up to four times as many bytes: those are
// found apart (by their high bytes, which most lists hold few of) and left
// to the rule.
class FillInScan {
public:
    // Whether `lowered` (the lower-cased query) can be searched this way: not
    // empty, plain ASCII, no LF.
    static bool applies(std::string_view lowered) noexcept;

    FillInScan(std::string_view text, std::string_view lowered);

    // Calls `visit(entry)`, in list order, with every entry that may match:
    // those of the query's length in bytes that agree with it byte by byte
    // ('*' any byte, A-Z folded), and those holding a byte above 0x7F whose
    // length in bytes allows as many characters as the query (more bytes
    // than it, up to four times as many). Whether one of those matches is
    // for the rule to say; every other entry cannot.
    template <class Visit>
    void forEachCandidate(Visit&& visit) const
    {
        const std::size_t length = query_.size();
        std::size_t plain = nextPlain(0);
        Span high = nextHigh(0);
        while (plain != npos || high.begin != npos) {
            if (plain < high.begin) {
                visit(text_.substr(plain, length));
                plain = nextPlain(plain + length + 1);
            } else {
                visit(text_.substr(high.begin, high.end - high.begin));
                high = nextHigh(high.end + 1);
            }
        }
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;
    struct Span {
        std::size_t begin;
        std::size_t end;
    };

    // The start of the first entry at or after `from` (0, or just past an
    // LF) of the query's length in bytes that agrees with it; npos if none.
    std::size_t nextPlain(std::size_t from) const noexcept;
    // The first entry at or after `from` holding a byte above 0x7F of more
    // bytes than the query, up to four times as many; npos if none.
    Span nextHigh(std::size_t from) const noexcept;
    // Whether the query's length from `start` is an entry that agrees with
    // the query byte by byte (its ends are checked by the caller).
    bool agreesAt(std::size_t start) const noexcept;

    std::string_view text_;
    std::string query_;
    // The plain bytes the finder tests besides the LFs: where in the query
    // (the first and the last that are not '*'; the LF before the entry,
    // at -1, when there are none), and each one's case bit for letters.
    std::ptrdiff_t firstTested_ = -1;
    std::ptrdiff_t lastTested_ = -1;
    unsigned char firstFold_ = 0;
    unsigned char lastFold_ = 0;
};

} // namespace vededa
