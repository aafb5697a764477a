#include "search/Pattern.h"

#include "search/TextOps.h"
#include "search/WorkMeter.h"

#include <algorithm>

namespace vededa {

namespace {

// The length of the character at `at`: its UTF-8 sequence when the bytes
// there form a well-formed one, otherwise 1.
std::size_t characterLength(std::string_view text, std::size_t at) noexcept
{
    return characterBytes(text.data() + at, text.data() + text.size());
}

constexpr std::uint32_t kLoneByteBase = 0x110000;

// A character's value for a set: its code point, or a lone byte's value past
// every code point.
std::uint32_t valueOf(std::string_view character) noexcept
{
    // The cast keeps bytes from 0x80 up positive where char is signed; otherwise sign extension
    // would spoil the shifts below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    switch (character.size()) {
    // For example the bytes C3 A9 give 3 << 6 | 0x29 = 0xE9.
    case 2: return (std::uint32_t{byte(0)} & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3: return (std::uint32_t{byte(0)} & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    case 4:
        return (std::uint32_t{byte(0)} & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6
            | (byte(3) & 0x3Fu);
    // A lone byte E9 becomes 0x1100E9, so it can't be taken for the code point 0xE9.
    default: return byte(0) < 0x80 ? byte(0) : kLoneByteBase + byte(0);
    }
}

// Segments up to this long are not counted place by place.
constexpr std::size_t kLongSegment = 16;

// How the matches count their steps: not at all (the command line's, and
// every caller that does not watch), or told to a meter.
struct Uncounted {
    static constexpr bool kCounts = false;
    bool operator()(std::size_t) const noexcept { return true; }
};

// The steps are gathered here and told a few thousand at a time, so that a
// match over a short entry (nearly all of them) adds no more than additions
// in a register; what is left at its end is told only when it is more than a
// few dozen, so that what no meter hears of stays a small part of what the
// pass tells by the entries' bytes.
class Counted {
public:
    static constexpr bool kCounts = true;

    explicit Counted(WorkMeter& meter) noexcept : meter_(meter) {}
    bool operator()(std::size_t steps)
    {
        pending_ += steps;
        return pending_ < kToldEvery || tell();
    }
    bool finish(bool matched) { return (pending_ < kLeftUntold || tell()) && matched; }

private:
    static constexpr std::size_t kToldEvery = 4096;
    static constexpr std::size_t kLeftUntold = 64;

    bool tell()
    {
        const std::size_t steps = pending_;
        pending_ = 0;
        return meter_.worked(steps);
    }

    WorkMeter& meter_;
    std::size_t pending_ = 0;
};

bool isVowel(char lowered) noexcept
{
    return lowered == 'a' || lowered == 'e' || lowered == 'i' || lowered == 'o' || lowered == 'u';
}

bool isLowerLetter(char c) noexcept
{
    return c >= 'a' && c <= 'z';
}

// The pattern's characters one by one, with their positions from 1.
class Reader {
public:
    explicit Reader(std::string_view text) noexcept : text_(text) {}

    bool atEnd() const noexcept { return at_ >= text_.size(); }
    std::size_t position() const noexcept { return position_; }
    std::string_view peek() const noexcept { return text_.substr(at_, characterLength(text_, at_)); }
    // Call only when atEnd() is false. The position grows by one per character, not per byte.
    // Copying a Reader copies its place, which parse uses to look ahead.
    std::string_view next() noexcept
    {
        const std::string_view character = peek();
        at_ += character.size();
        ++position_;
        return character;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t position_ = 1; // of the character next() returns
};

std::string quoted(std::string_view text)
{
    std::string result(1, '\'');
    result.append(text);
    result.push_back('\'');
    return result;
}

} // namespace

// Leaves `error` untouched on success. An empty text is no failure: it gives a pattern without
// elements, which matches only the empty entry.
std::optional<Pattern> Pattern::parse(std::string_view text, std::string& error)
{
    Pattern pattern;
    Reader reader(text);
    const auto fail = [&](std::string message) {
        error = std::move(message);
        return std::nullopt;
    };
    while (!reader.atEnd()) {
        const std::size_t position = reader.position();
        const std::string_view character = reader.next();
        if (character == "\\") {
            if (reader.atEnd())
                return fail("'\\' at " + std::to_string(position) + " has no character after it");
            // The escaped character skips every test below, so "\*" is stored as a plain star and
            // can be part of a plain run.
            pattern.elements_.push_back({Kind::Plain, lowerCase(reader.next())});
        } else if (character == "?" || character == "." || character == "_") {
            pattern.elements_.push_back({Kind::Any});
        } else if (character == "*") {
            // Stars in a row match the same as one, so "a**b" is stored as three elements.
            if (pattern.elements_.empty() || pattern.elements_.back().kind != Kind::Star)
                pattern.elements_.push_back({Kind::Star});
        } else if (character == "@") {
            pattern.elements_.push_back({Kind::Vowel});
        } else if (character == "#") {
            pattern.elements_.push_back({Kind::Consonant});
        } else if (character == "[") {
            Element set{Kind::Set};
            // "!" and "^" negate only directly after the bracket; further on they are ordinary
            // members.
            if (!reader.atEnd() && (reader.peek() == "!" || reader.peek() == "^")) {
                reader.next();
                set.negated = true;
            }
            bool closed = false;
            while (!reader.atEnd()) {
                const std::size_t itemPosition = reader.position();
                std::string_view item = reader.next();
                // This is tested before anything is collected, so "[]" and "[!]" end as empty sets
                // and are refused. A "]" meant as a member has to be written "\]".
                if (item == "]") {
                    closed = true;
                    break;
                }
                if (item == "\\") {
                    if (reader.atEnd())
                        return fail("'\\' at " + std::to_string(itemPosition) + " has no character after it");
                    item = reader.next();
                }
                std::uint32_t first = valueOf(item);
                std::uint32_t last = first;
                // A '-' between two characters makes a range; first or last
                // in the set it is itself.
                if (!reader.atEnd() && reader.peek() == "-") {
                    // Look ahead on a copy, so that the real reader stays on the '-' if no range
                    // follows. In "[a-]" the copy sees "]", and the '-' is read as a member on the
                    // next round; in "[a-f]" the copy is taken over and the range becomes 97 to
                    // 102.
                    Reader ahead = reader;
                    ahead.next();
                    if (!ahead.atEnd() && ahead.peek() != "]") {
                        reader = ahead;
                        std::string_view end = reader.next();
                        if (end == "\\") {
                            if (reader.atEnd())
                                return fail("'\\' at " + std::to_string(reader.position() - 1)
                                            + " has no character after it");
                            end = reader.next();
                        }
                        last = valueOf(end);
                        // matchesOne needs first <= last, or the range would hold nothing: "[z-a]"
                        // gives 122 and 97 and is refused.
                        if (last < first)
                            return fail("the range " + quoted(std::string(item) + "-" + std::string(end)) + " at "
                                        + std::to_string(itemPosition) + " runs backwards");
                    }
                }
                set.ranges.push_back({first, last});
            }
            if (!closed)
                return fail("'[' at " + std::to_string(position) + " is never closed");
            if (set.ranges.empty())
                return fail("the set at " + std::to_string(position) + " is empty");
            pattern.elements_.push_back(std::move(set));
        } else {
            pattern.elements_.push_back({Kind::Plain, lowerCase(character)});
        }
    }
    // Has to come after the last element, since the shortcuts describe the whole list.
    pattern.noteShortcuts();
    return pattern;
}

void Pattern::noteShortcuts()
{
    std::size_t characters = 0;
    bool star = false;
    bool onlyAny = true;
    std::string run;
    for (const Element& element : elements_) {
        if (element.kind == Kind::Star)
            star = true;
        else
            ++characters;
        if (element.kind != Kind::Any)
            onlyAny = false;
        if (element.kind == Kind::Plain) {
            run += element.plain;
            if (run.size() > longestPlainRun_.size())
                longestPlainRun_ = run;
        } else {
            run.clear();
        }
    }
    if (!star)
        fixedLength_ = characters;
    onlyAnyCharacter_ = onlyAny && !star;

    std::size_t lead = 0;
    for (; lead < elements_.size() && elements_[lead].kind == Kind::Plain; ++lead)
        leadingPlain_ += elements_[lead].plain;
    std::size_t trail = elements_.size();
    for (; trail > 0 && elements_[trail - 1].kind == Kind::Plain; --trail)
        trailingPlain_.insert(0, elements_[trail - 1].plain);
    for (const Element& element : elements_) {
        if (element.kind == Kind::Plain) {
            for (const char byte : element.plain) {
                if (plainBytes_.find(byte) == std::string::npos)
                    plainBytes_ += byte;
            }
        }
    }
    makeAsciiTables();
}

void Pattern::makeAsciiTables()
{
    segments_.push_back({0, 0});
    asciiTables_.reserve(elements_.size() * 128);
    const Element* before = nullptr; // the element whose table was made last
    const auto same = [](const Element& a, const Element& b) {
        return a.kind == b.kind && a.plain == b.plain && a.negated == b.negated
            && std::equal(a.ranges.begin(), a.ranges.end(), b.ranges.begin(), b.ranges.end(),
                          [](const Range& x, const Range& y) { return x.first == y.first && x.last == y.last; });
    };
    for (const Element& element : elements_) {
        if (element.kind == Kind::Star) {
            segments_.push_back({asciiTables_.size() / 128, 0});
            continue;
        }
        if (before != nullptr && same(*before, element)) {
            // A run of like elements (a long pattern is mostly '?'): the
            // table before, copied, rather than each byte asked again, which
            // took 20 ms for 100,000 of them.
            const std::size_t last = asciiTables_.size() - 128;
            asciiTables_.resize(last + 256);
            std::copy_n(asciiTables_.data() + last, 128, asciiTables_.data() + last + 128);
        } else {
            // The table is the element's own rule asked once for each byte.
            for (unsigned byte = 0; byte < 128; ++byte) {
                const char character = static_cast<char>(byte);
                asciiTables_.push_back(matchesOne(element, std::string_view(&character, 1)) ? 1 : 0);
            }
        }
        before = &element;
        ++segments_.back().length;
    }
    countsSteps_ = std::any_of(segments_.begin(), segments_.end(),
                               [](const Segment& segment) { return segment.length > kLongSegment; });
}

// Inlined into the walk: with the walk made twice (counted and not), the
// compiler stopped putting it inline, which made matching an entry that
// holds bytes above 0x7F a third slower.
[[gnu::always_inline]] inline bool Pattern::matchesOne(const Element& element,
                                                       std::string_view character) const noexcept
{
    switch (element.kind) {
    case Kind::Plain: return character.size() == element.plain.size() && equalsFolded(character, element.plain);
    case Kind::Any: return true;
    case Kind::Vowel: return character.size() == 1 && isVowel(lowerAscii(character[0]));
    case Kind::Consonant: {
        const char lowered = character.size() == 1 ? lowerAscii(character[0]) : '\0';
        return isLowerLetter(lowered) && !isVowel(lowered);
    }
    case Kind::Set: {
        const std::uint32_t value = valueOf(character);
        // A letter also stands for its other case.
        std::uint32_t other = value;
        if (value >= 'a' && value <= 'z')
            other = value - ('a' - 'A');
        else if (value >= 'A' && value <= 'Z')
            other = value + ('a' - 'A');
        const bool inSet = std::any_of(element.ranges.begin(), element.ranges.end(), [&](const Range& range) {
            return (value >= range.first && value <= range.last) || (other >= range.first && other <= range.last);
        });
        return inSet != element.negated;
    }
    case Kind::Star: break;
    }
    return false;
}

// The classic wildcard walk: on a mismatch, go back to the last '*' met and
// let it take one more character. Only the last '*' ever needs to take more,
// so no place is tried twice for it.
bool Pattern::matches(std::string_view entry) const noexcept
{
    Uncounted steps;
    return walk(entry, steps);
}

bool Pattern::matches(std::string_view entry, WorkMeter& meter) const
{
    if (!countsSteps_)
        return matches(entry);
    Counted steps(meter);
    const bool matched = walk(entry, steps);
    return steps.finish(matched);
}

template <class Steps>
bool Pattern::walk(std::string_view entry, Steps& steps) const
{
    const std::size_t count = elements_.size();
    std::size_t element = 0;
    std::size_t at = 0;
    bool star = false;
    std::size_t afterStar = 0; // the element after the last '*' met
    std::size_t starEnd = 0; // where that '*''s run now ends
    while (at < entry.size()) {
        if (element < count && elements_[element].kind == Kind::Star) {
            star = true;
            afterStar = ++element;
            starEnd = at;
            continue;
        }
        if (element < count) {
            const std::size_t length = characterLength(entry, at);
            if (matchesOne(elements_[element], entry.substr(at, length))) {
                ++element;
                at += length;
                continue;
            }
        }
        if (!star)
            return false;
        // Going back is what makes the walk long: the steps since the '*'
        // took its last character are counted here, once for each try.
        if constexpr (Steps::kCounts) {
            if (!steps(at - starEnd + 1))
                return false;
        }
        starEnd += characterLength(entry, starEnd);
        at = starEnd;
        element = afterStar;
    }
    while (element < count && elements_[element].kind == Kind::Star)
        ++element;
    return element == count;
}

// Over bytes, segment by segment: the first must match at the start, the
// last at the end, and each one between at the first place it can after the
// one before. Taking the first place is never wrong, since the '*' after a
// segment can take whatever a later place would have left.
bool Pattern::matchesAscii(std::string_view entry) const noexcept
{
    Uncounted steps;
    return bySegments(entry, steps);
}

bool Pattern::matchesAscii(std::string_view entry, WorkMeter& meter) const
{
    if (!countsSteps_)
        return matchesAscii(entry);
    Counted steps(meter);
    const bool matched = bySegments(entry, steps);
    return steps.finish(matched);
}

template <class Steps>
bool Pattern::bySegments(std::string_view entry, Steps& steps) const
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry.data());
    const std::size_t size = entry.size();
    const Segment& head = segments_.front();
    if (segments_.size() == 1)
        return size == head.length && segmentAt(head, bytes);
    const Segment& tail = segments_.back();
    if (size < head.length + tail.length || !segmentAt(head, bytes) || !segmentAt(tail, bytes + size - tail.length))
        return false;
    std::size_t at = head.length;
    const std::size_t end = size - tail.length;
    for (std::size_t s = 1; s + 1 < segments_.size(); ++s) {
        const Segment& segment = segments_[s];
        // Only a long segment is counted place by place: a short one takes
        // at most a few steps for each of the entry's bytes, which the pass
        // counts, and counting its places cost a sixth of a pass over short
        // entries.
        if (Steps::kCounts && segment.length > kLongSegment) {
            for (;; ++at) {
                if (end - at < segment.length)
                    return false;
                const std::size_t agreeing = agreeingAt(segment, bytes + at);
                if (!steps(agreeing + 1))
                    return false;
                if (agreeing == segment.length)
                    break;
            }
        } else {
            for (;; ++at) {
                if (end - at < segment.length)
                    return false;
                if (segmentAt(segment, bytes + at))
                    break;
            }
        }
        at += segment.length;
    }
    return true;
}

} // namespace vededa
