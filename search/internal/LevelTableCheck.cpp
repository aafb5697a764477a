#include "search/internal/LevelTableCheck.h"

#include "search/internal/LevelScan.h"

#include <array>
#include <string>

namespace vededa {

namespace {

using namespace levelscan;

// What one stretch of the check found: its lines, comments and level lines,
// and the first offset in it that breaks a rule; the messages are written once
// the stretches are done, with the line numbers counted then.
struct PartCheck {
    enum class Fault { None, Control, EmptyLine, NotALevel, LevelOrder };
    struct LevelLine {
        std::size_t at;
        WordLevel level;
    };

    std::size_t lines = 0;
    std::size_t comments = 0;
    // Those before the fault: rising, so at most one of each level.
    std::array<LevelLine, kWordLevels.size()> levels{};
    std::size_t levelCount = 0;
    Fault fault = Fault::None;
    std::size_t faultAt = 0;
};

// The format's checks (WordLevels.h), the first line that breaks one ending
// the parse. The comments before the first level line are read line by line.
// From the first level line on, the table is cut into stretches (as levelsOf
// cuts it), each checked sixteen bytes at a time: a block that holds no byte
// below 0x20 but line ends, and no line beginning with '[', '#' or its own
// line end, passes; that is nearly all of the table, its words. Only the few
// stretches that hold a level line or a comment, or break a rule, are read
// again byte by byte.
class Checker {
public:
    // The lines of `text` that end in a line end are checked; a last line
    // without one is a fault of its own, told unless a line before it breaks
    // a rule.
    explicit Checker(std::string_view text) : whole_(text), text_(text.substr(0, text.rfind(kLineEnd) + 1)) {}

    std::optional<LevelTableError> check(std::vector<LevelTableCheck::Section>& sections, std::size_t& words)
    {
        std::optional<LevelTableError> error = checkLines(sections, words);
        if (text_.size() == whole_.size() || (error && !endedBeforeALevel_))
            return error;
        return LevelTableError{lineNumberAt(whole_, whole_.size() - 1),
                               "no line end after the last line (is the table cut short?)"};
    }

private:
    std::optional<LevelTableError> endsBeforeALevel(std::size_t offset)
    {
        endedBeforeALevel_ = true;
        return errorAt(offset, "the table ends before its first level line");
    }

    std::optional<LevelTableError> checkLines(std::vector<LevelTableCheck::Section>& sections, std::size_t& words)
    {
        if (text_.empty())
            return endsBeforeALevel(0);
        std::size_t lines = 0;
        std::size_t comments = 0;
        std::size_t at = 0;
        while (at < text_.size() && text_[at] == '#') {
            const std::size_t end = text_.find(kLineEnd, at);
            if (const std::size_t control = firstControl(at, end); control != end)
                return controlAt(control);
            ++comments;
            ++lines;
            at = end + 1;
        }
        if (at == text_.size())
            return endsBeforeALevel(at - 1);
        const std::size_t end = text_.find(kLineEnd, at);
        if (const std::size_t control = firstControl(at, end); control != end)
            return controlAt(control);
        if (text_[at] != '[')
            return errorAt(at, at == end ? "an empty line" : "a word before the first level line");
        const std::optional<WordLevel> first = levelIn(text_.substr(at, end - at));
        if (!first)
            return notALevelAt(at);
        sections.push_back({static_cast<std::uint32_t>(end + 1), *first});
        ++lines;

        // One thread: threads of its own made the check of Debian's table
        // take longer in a new process (0.62 ms against 0.40, medians), their
        // start costing more than they saved.
        const std::vector<std::size_t> bounds = stretchBounds(text_, end + 1);
        std::vector<PartCheck> parts;
        for (std::size_t part = 0; part + 1 < bounds.size(); ++part) {
            checkPart(bounds[part], bounds[part + 1], parts.emplace_back());
            if (parts.back().fault != PartCheck::Fault::None)
                break;
        }
        // In order: each part's level lines after the level before them, then
        // its own fault; the first that fails is the first line that breaks
        // a rule.
        for (const PartCheck& part : parts) {
            for (std::size_t i = 0; i < part.levelCount; ++i) {
                const PartCheck::LevelLine line = part.levels[i];
                if (line.level <= sections.back().level)
                    return orderAt(line.at, line.level, sections.back().level);
                const std::size_t lineEnd = text_.find(kLineEnd, line.at);
                sections.push_back({static_cast<std::uint32_t>(lineEnd + 1), line.level});
            }
            if (auto error = faultOf(part))
                return error;
            lines += part.lines;
            comments += part.comments;
        }
        words = lines - comments - sections.size();
        return std::nullopt;
    }

    std::optional<LevelTableError> errorAt(std::size_t offset, std::string what) const
    {
        return LevelTableError{lineNumberAt(text_, offset), std::move(what)};
    }

    std::optional<LevelTableError> controlAt(std::size_t offset) const
    {
        constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(text_[offset]);
        std::string what = "a control character (byte 0x";
        what += kHex[byte >> 4];
        what += kHex[byte & 0xF];
        what += byte == '\r' ? ", a CR: lines end in LF alone)" : ")";
        return errorAt(offset, std::move(what));
    }

    std::optional<LevelTableError> notALevelAt(std::size_t at) const
    {
        const std::string_view line = text_.substr(at, text_.find(kLineEnd, at) - at);
        std::string what;
        const bool showable
            = line.size() <= 12 && std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
        if (showable)
            what.append("\"").append(line).append("\" is");
        else
            what.append("a line beginning with [ is");
        what.append(" not a level line (one of [10] [20] [35] [40] [50] [55] [60] [70] [80] [95])");
        return errorAt(at, std::move(what));
    }

    std::optional<LevelTableError> orderAt(std::size_t at, WordLevel level, WordLevel before) const
    {
        std::string what = "level ";
        what.append(std::to_string(level)).append(" after level ").append(std::to_string(before));
        what.append(" (the levels rise, each once, the commonest first)");
        return errorAt(at, std::move(what));
    }

    std::optional<LevelTableError> faultOf(const PartCheck& part) const
    {
        switch (part.fault) {
        case PartCheck::Fault::None: return std::nullopt;
        case PartCheck::Fault::Control: return controlAt(part.faultAt);
        case PartCheck::Fault::EmptyLine: return errorAt(part.faultAt, "an empty line");
        case PartCheck::Fault::NotALevel: return notALevelAt(part.faultAt);
        case PartCheck::Fault::LevelOrder:
            return orderAt(part.faultAt, *levelIn(lineAt(part.faultAt)), part.levels[part.levelCount - 1].level);
        }
        return std::nullopt;
    }

    std::string_view lineAt(std::size_t at) const { return text_.substr(at, text_.find(kLineEnd, at) - at); }

    std::size_t firstControl(std::size_t from, std::size_t to) const noexcept
    {
        for (std::size_t at = from; at < to; ++at)
            if (static_cast<unsigned char>(text_[at]) < 0x20)
                return at;
        return to;
    }

    // `text_[from, to)`, from a line's start (after the first level line) to
    // just after a line end, in stretches small enough that a byte counting
    // line ends cannot overflow.
    void checkPart(std::size_t from, std::size_t to, PartCheck& part) const noexcept
    {
        constexpr std::size_t kStretch = 255 * 16;
        for (std::size_t at = from; at < to && part.fault == PartCheck::Fault::None; at += kStretch) {
            const std::size_t stretchEnd = std::min(at + kStretch, to);
            if (!plain(at, stretchEnd, part))
                checkSlowly(at, stretchEnd, part);
        }
    }

    // Whether `text_[from, to)` holds nothing to look at closer; its line ends
    // are counted either way. `from` is at least 1: the byte before it tells
    // whether it begins a line.
    bool plain(std::size_t from, std::size_t to, PartCheck& part) const noexcept
    {
        const char* base = text_.data();
        const Bytes16 lineEnds = splat16(kLineEnd);
        const Bytes16 space = splat16(0x20);
        const Bytes16 open = splat16('[');
        const Bytes16 hash = splat16('#');
        Bytes16 closer{};
        Bytes16 ends{};
        std::size_t at = from;
        for (; at + 16 <= to; at += 16) {
            const Bytes16 bytes = load16(base + at);
            const Bytes16 isEnd = bytes == lineEnds;
            const Bytes16 startsLine = load16(base + at - 1) == lineEnds;
            closer |= ((bytes < space) & ~isEnd) | (startsLine & (isEnd | (bytes == open) | (bytes == hash)));
            ends -= isEnd; // all ones: one more line end in that byte's count
        }
        unsigned char counts[16];
        std::memcpy(counts, &ends, sizeof counts);
        for (const unsigned char count : counts)
            part.lines += count;
        bool quiet = !anySet(closer);
        for (; at < to; ++at) {
            const auto byte = static_cast<unsigned char>(base[at]);
            part.lines += byte == kLineEnd;
            const bool startsLine = base[at - 1] == kLineEnd;
            if ((byte < 0x20 && byte != kLineEnd) || (startsLine && (byte == kLineEnd || byte == '[' || byte == '#')))
                quiet = false;
        }
        return quiet;
    }

    // The same stretch byte by byte: the lines that begin with '#' or '[' in
    // it, and the first byte that breaks a rule.
    void checkSlowly(std::size_t from, std::size_t to, PartCheck& part) const noexcept
    {
        const auto fault = [&](PartCheck::Fault kind, std::size_t at) {
            part.fault = kind;
            part.faultAt = at;
        };
        for (std::size_t at = from; at < to; ++at) {
            const char byte = text_[at];
            if (static_cast<unsigned char>(byte) < 0x20 && byte != kLineEnd)
                return fault(PartCheck::Fault::Control, at);
            if (text_[at - 1] != kLineEnd)
                continue;
            if (byte == kLineEnd)
                return fault(PartCheck::Fault::EmptyLine, at);
            if (byte == '#') {
                ++part.comments;
            } else if (byte == '[') {
                const std::optional<WordLevel> level = levelIn(lineAt(at));
                if (!level)
                    return fault(PartCheck::Fault::NotALevel, at);
                if (part.levelCount > 0 && *level <= part.levels[part.levelCount - 1].level)
                    return fault(PartCheck::Fault::LevelOrder, at);
                part.levels[part.levelCount++] = {at, *level};
            }
        }
    }

    // The level "[LEVEL]" names, if it is one of kWordLevels.
    static std::optional<WordLevel> levelIn(std::string_view line) noexcept
    {
        if (line.size() != 4 || line[0] != '[' || line[3] != ']' || line[1] < '0' || line[1] > '9' || line[2] < '0'
            || line[2] > '9')
            return std::nullopt;
        const auto level = static_cast<WordLevel>((line[1] - '0') * 10 + (line[2] - '0'));
        if (std::find(kWordLevels.begin(), kWordLevels.end(), level) == kWordLevels.end())
            return std::nullopt;
        return level;
    }

    std::string_view whole_;
    std::string_view text_; // its lines that end in a line end
    bool endedBeforeALevel_ = false;
};

} // namespace

LevelTableCheck checkLevelTable(std::string_view text)
{
    LevelTableCheck check;
    check.error = Checker(text).check(check.sections, check.words);
    return check;
}

} // namespace vededa
