#include "search/internal/HeldLines.h"

#include "search/MatchSink.h"
#include "search/TextOps.h"
#include "search/WordListFile.h"
#include "search/internal/Swar.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace vededa {

namespace {

// Calls `take(line)` for every line of `bytes`, lines each followed by an LF.
template <class Take>
void forEachLine(std::string_view bytes, Take&& take)
{
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* lineEnd = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        take(std::string_view(at, static_cast<std::size_t>(lineEnd - at)));
        at = lineEnd + 1;
    }
}

// The line that starts at `at`, up to its LF (every held line has one).
std::string_view lineAt(const char* at) noexcept
{
    return {at, static_cast<std::size_t>(static_cast<const char*>(std::memchr(at, '\n', SIZE_MAX >> 1)) - at)};
}

bool beforeInAToZ(std::string_view a, std::string_view b) noexcept
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// The first eight bytes of `line` with A-Z folded, in order from the most
// significant, zeros past its end: lines whose prefixes differ compare as
// these numbers do (no line holds a zero byte, so a shorter line that
// starts another comes first), and only equal ones need comparing whole.
std::uint64_t foldedPrefix(std::string_view line) noexcept
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = prefix << 8 | (i < line.size() ? static_cast<unsigned char>(lowerAscii(line[i])) : 0u);
    return prefix;
}

// A line to sort A to Z: its folded prefix, and where it is held.
struct SortedLine {
    std::uint64_t prefix;
    const char* at;
};

// What a run asks for after one of `bytes`: twice as much, up to `most`.
std::size_t doubled(std::size_t bytes, std::size_t most) noexcept
{
    return bytes >= most / 2 ? most : bytes * 2;
}

// Lines gathered into large blocks before they go on: sorted lines come one
// at a time, and a sink (a write to a file, to standard output) pays per call.
class Gathering {
public:
    explicit Gathering(ResultSink& sink, std::size_t bytes = std::size_t{1} << 18) : sink_(sink), buffer_(bytes) {}
    Gathering(const Gathering&) = delete;
    Gathering& operator=(const Gathering&) = delete;

    // `line` followed by its LF, as held.
    void add(std::string_view lineWithBreak)
    {
        if (lineWithBreak.size() > buffer_.size() - used_) {
            flush();
            if (lineWithBreak.size() > buffer_.size()) {
                sink_.addResults(lineWithBreak);
                return;
            }
        }
        std::memcpy(buffer_.data() + used_, lineWithBreak.data(), lineWithBreak.size());
        used_ += lineWithBreak.size();
    }
    void flush()
    {
        if (used_ > 0)
            sink_.addResults(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

private:
    ResultSink& sink_;
    ByteBuffer buffer_;
    std::size_t used_ = 0;
};

// Lines go to the end of the temporary file.
class FileWriting final : public ResultSink {
public:
    explicit FileWriting(platform::TemporaryFile& file) noexcept : file_(file) {}

    void addResults(std::string_view lines) override
    {
        if (!file_.append(lines.data(), lines.size()))
            failed_ = true;
    }
    bool failed() const noexcept { return failed_; }

private:
    platform::TemporaryFile& file_;
    bool failed_ = false;
};

} // namespace

void HeldLines::clear() noexcept
{
    blocks_.clear();
    block_ = 0;
    blockUsed_ = 0;
    heldBytes_ = 0;
    byLength_.clear();
    longer_ = Runs();
    count_ = 0;
    heldCount_ = 0;
    file_.reset();
    stretches_.clear();
}

// A run of `wanted` bytes or what is left of the block being carved, if that
// is at least `least`; otherwise the start of the next block (one kept from
// before a spill when it is large enough, else a new one).
HeldLines::Run HeldLines::carve(std::size_t wanted, std::size_t least)
{
    if (blocks_.empty() || blocks_[block_].size() - blockUsed_ < least) {
        if (!blocks_.empty())
            ++block_;
        if (block_ == blocks_.size() || blocks_[block_].size() < least) {
            const auto at = blocks_.begin() + static_cast<std::ptrdiff_t>(block_);
            blocks_.emplace(at, std::max(blocks_.empty() ? kFirstBlockBytes : kBlockBytes, least));
        }
        blockUsed_ = 0;
    }
    ByteBuffer& block = blocks_[block_];
    const std::size_t size = std::min(wanted, block.size() - blockUsed_);
    const Run run{block.data() + blockUsed_, 0, size};
    blockUsed_ += size;
    heldBytes_ += size;
    return run;
}

void HeldLines::addTo(Runs& runs, std::string_view line, std::size_t most)
{
    const std::size_t bytes = line.size() + 1;
    if (runs.runs.empty() || runs.runs.back().size - runs.runs.back().used < bytes) {
        runs.runs.push_back(carve(std::max(runs.nextBytes, bytes), bytes));
        runs.nextBytes = doubled(runs.nextBytes, most);
    }
    Run& run = runs.runs.back();
    std::memcpy(run.data + run.used, line.data(), line.size());
    run.data[run.used + line.size()] = '\n';
    run.used += bytes;
}

void HeldLines::addToNewRun(const Match& match)
{
    const std::string_view line = match.listed;
    if (!byKey()) {
        // One run per block: each takes all the block has left.
        if (byLength_.empty())
            byLength_.push_back(Runs{{}, SIZE_MAX});
        addTo(byLength_.front(), line, SIZE_MAX);
    } else if (const std::size_t key = keyOf(match); key > kLongestCounted) {
        addTo(longer_, line, 0); // a run of its own for each
    } else {
        if (key >= byLength_.size())
            byLength_.resize(key + 1, Runs{{}, kFirstLengthRunBytes});
        addTo(byLength_[key], line, kLengthRunBytes);
    }
    added();
}

void HeldLines::addEntries(std::string_view text)
{
    if (order_ != ListOrder::AsListed) {
        // Each line has its key, or its share of the sort counted.
        MatchSink::forEachEntryOf(text, [this](std::string_view entry) {
            add(Match::of(entry));
            return true;
        });
        return;
    }
    for (;;) {
        // As many whole lines as the open run has room for, in one copy. The
        // bound is met as line by line: what the lines take is the runs
        // carved for them.
        Run* run = byLength_.empty() || byLength_.front().runs.empty() ? nullptr : &byLength_.front().runs.back();
        const std::size_t room = run != nullptr ? run->size - run->used : 0;
        if (text.size() < room) {
            std::memcpy(run->data + run->used, text.data(), text.size());
            run->data[run->used + text.size()] = '\n';
            run->used += text.size() + 1;
            const std::size_t lines = swar::countLineFeeds(text.data(), text.size()) + 1;
            count_ += lines;
            heldCount_ += lines;
            return;
        }
        const std::size_t lastBreak = text.substr(0, room).rfind('\n');
        if (lastBreak == std::string_view::npos) {
            // Not one line fits: the next carves a run of its own.
            const std::size_t end = text.find('\n');
            addToNewRun(Match::of(text.substr(0, end)));
            if (end == std::string_view::npos)
                return;
            text.remove_prefix(end + 1);
            continue;
        }
        const std::string_view lines = text.substr(0, lastBreak + 1);
        std::memcpy(run->data + run->used, lines.data(), lines.size());
        run->used += lines.size();
        const std::size_t count = swar::countLineFeeds(lines.data(), lines.size());
        count_ += count;
        heldCount_ += count;
        text.remove_prefix(lines.size());
    }
}

void HeldLines::forgetHeld() noexcept
{
    byLength_.clear();
    longer_ = Runs();
    block_ = 0;
    blockUsed_ = 0;
    heldBytes_ = 0;
    heldCount_ = 0;
}

void HeldLines::failHolding(const std::string& reason) const
{
    const std::filesystem::path folder
        = bound_ && !bound_->folder.empty() ? bound_->folder : platform::temporaryFolder();
    throw HoldingError(cannotHoldMatchesMessage(folder, reason));
}

// The lines in memory, in order, become the next stretch of the file.
void HeldLines::spill()
{
    if (!file_) {
        file_.emplace(
            platform::TemporaryFile::create(!bound_->folder.empty() ? bound_->folder : platform::temporaryFolder()));
        if (!file_->isOpen())
            failHolding(file_->error());
    }
    const std::uint64_t offset = file_->size();
    if (byKey()) {
        writeLongestFirst();
    } else {
        FileWriting writing(*file_);
        handHeldTo(writing);
        if (writing.failed())
            failHolding(file_->error());
    }
    stretches_.push_back(Stretch{offset, file_->size() - offset});
    forgetHeld();
}

// As handHeldTo hands them on, each length's lines (and each line longer
// than kLongestCounted) noted as a segment.
void HeldLines::writeLongestFirst()
{
    const auto write = [this](std::string_view bytes) {
        if (!file_->append(bytes.data(), bytes.size()))
            failHolding(file_->error());
    };
    std::vector<std::string_view> longest;
    for (const Run& run : longer_.runs)
        longest.emplace_back(run.data, run.used);
    std::vector<std::size_t> counts(longest.size());
    for (std::size_t i = 0; i < longest.size(); ++i)
        counts[i] = characterCount(ordered(longest[i].substr(0, longest[i].size() - 1)));
    std::vector<std::size_t> order(longest.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    for (const std::size_t i : order) {
        segments_.push_back(Segment{counts[i], file_->size(), longest[i].size()});
        write(longest[i]);
    }
    for (std::size_t length = byLength_.size(); length-- > 0;) {
        const std::uint64_t start = file_->size();
        for (const Run& run : byLength_[length].runs)
            write(std::string_view(run.data, run.used));
        if (file_->size() > start)
            segments_.push_back(Segment{length, start, file_->size() - start});
    }
}

// A to Z by the bytes with A-Z folded, ties in the order held: pointers to
// the lines, where they are, sorted, then the lines copied out in that order.
void HeldLines::handAToZTo(ResultSink& sink) const
{
    // Not zeroed: every one is written before it is read.
    const std::unique_ptr<SortedLine[]> lines(new SortedLine[heldCount_]);
    std::size_t count = 0;
    for (const Runs& runs : byLength_) {
        for (const Run& run : runs.runs)
            forEachLine(std::string_view(run.data, run.used), [&](std::string_view held) {
                lines[count++] = SortedLine{foldedPrefix(ordered(held)), held.data()};
            });
    }
    std::stable_sort(lines.get(), lines.get() + heldCount_, [this](const SortedLine& a, const SortedLine& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : beforeInAToZ(ordered(lineAt(a.at)), ordered(lineAt(b.at)));
    });
    Gathering gathering(sink);
    for (std::size_t i = 0; i < heldCount_; ++i) {
        const std::string_view held = lineAt(lines[i].at);
        gathering.add(std::string_view(held.data(), held.size() + 1));
    }
    gathering.flush();
}

void HeldLines::handRunsTo(const Runs& runs, ResultSink& sink)
{
    for (const Run& run : runs.runs)
        sink.addResults(std::string_view(run.data, run.used));
}

void HeldLines::handHeldTo(ResultSink& sink) const
{
    if (order_ == ListOrder::AsListed || (order_ == ListOrder::AToZ && heldCount_ < 2)) {
        for (const Runs& runs : byLength_)
            handRunsTo(runs, sink);
        return;
    }
    if (byKey()) {
        // The few lines too long to have runs of their own length, one to a
        // run, by comparison; then each key's runs, the largest first.
        std::vector<std::string_view> longest;
        for (const Run& run : longer_.runs)
            longest.emplace_back(run.data, run.used);
        std::stable_sort(longest.begin(), longest.end(), [this](std::string_view a, std::string_view b) {
            return characterCount(ordered(a.substr(0, a.size() - 1)))
                > characterCount(ordered(b.substr(0, b.size() - 1)));
        });
        for (const std::string_view line : longest)
            sink.addResults(line);
        for (auto runs = byLength_.rbegin(); runs != byLength_.rend(); ++runs)
            handRunsTo(*runs, sink);
        return;
    }
    handAToZTo(sink);
}

void HeldLines::handTo(ResultSink& sink)
{
    if (stretches_.empty()) {
        handHeldTo(sink);
        return;
    }
    if (order_ == ListOrder::AsListed) {
        // The file from its start, then what is in memory.
        ByteBuffer buffer(kReadBytes);
        handFileTo(0, file_->size(), sink, buffer);
        handHeldTo(sink);
        return;
    }
    if (heldCount_ > 0)
        spill();
    // The blocks are not needed again: their memory goes to reading back.
    blocks_.clear();
    if (byKey())
        handSegmentsTo(sink);
    else
        mergeStretchesTo(sink);
}

void HeldLines::handFileTo(std::uint64_t offset, std::uint64_t bytes, ResultSink& sink, ByteBuffer& buffer)
{
    for (const std::uint64_t end = offset + bytes; offset < end;) {
        const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), end - offset));
        const std::ptrdiff_t got = file_->readAt(offset, buffer.data(), room);
        if (got <= 0)
            failHolding(got < 0 ? file_->error() : "The file ended early");
        sink.addResults(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        offset += static_cast<std::uint64_t>(got);
    }
}

// Longest first: the segments by length, longest first; those of one length
// in the order written (the earlier stretch first).
void HeldLines::handSegmentsTo(ResultSink& sink)
{
    std::stable_sort(segments_.begin(), segments_.end(),
                     [](const Segment& a, const Segment& b) { return a.characters > b.characters; });
    ByteBuffer buffer(kReadBytes);
    for (const Segment& segment : segments_)
        handFileTo(segment.offset, segment.bytes, sink, buffer);
}

namespace {

// One stretch of the temporary file read a buffer at a time, a line at a
// time.
class StretchReader {
public:
    StretchReader(platform::TemporaryFile& file, std::uint64_t offset, std::uint64_t bytes, std::size_t bufferBytes)
        : file_(&file), next_(offset), end_(offset + bytes), buffer_(bufferBytes)
    {
    }

    // Moves to the next line; false at the end of the stretch, or when the
    // file cannot be read (failed() then).
    bool advance()
    {
        begin_ = lineEnd_ + (started_ ? 1 : 0);
        started_ = true;
        for (;;) {
            const void* lf = std::memchr(buffer_.data() + begin_, '\n', filled_ - begin_);
            if (lf != nullptr) {
                lineEnd_ = static_cast<std::size_t>(static_cast<const char*>(lf) - buffer_.data());
                return true;
            }
            if (next_ == end_)
                return false;
            if (!refill())
                return false;
        }
    }
    std::string_view line() const noexcept { return {buffer_.data() + begin_, lineEnd_ - begin_}; }
    std::string_view lineWithBreak() const noexcept { return {buffer_.data() + begin_, lineEnd_ - begin_ + 1}; }
    bool failed() const noexcept { return failed_; }

    std::uint64_t prefix = 0; // the current line's foldedPrefix

private:
    // What is left of the buffer moves to its front, the rest of it filled
    // from the file; the buffer doubles when one line fills it.
    bool refill()
    {
        const std::size_t kept = filled_ - begin_;
        if (kept == buffer_.size()) {
            ByteBuffer larger(buffer_.size() * 2);
            std::memcpy(larger.data(), buffer_.data() + begin_, kept);
            buffer_ = std::move(larger);
        } else {
            std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
        }
        begin_ = 0;
        lineEnd_ = 0;
        filled_ = kept;
        const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - kept, end_ - next_));
        const std::ptrdiff_t got = file_->readAt(next_, buffer_.data() + kept, room);
        if (got <= 0) {
            failed_ = true;
            return false;
        }
        filled_ += static_cast<std::size_t>(got);
        next_ += static_cast<std::uint64_t>(got);
        return true;
    }

    platform::TemporaryFile* file_;
    std::uint64_t next_;
    std::uint64_t end_;
    ByteBuffer buffer_;
    std::size_t begin_ = 0;
    std::size_t lineEnd_ = 0;
    std::size_t filled_ = 0;
    bool started_ = false;
    bool failed_ = false;
};

} // namespace

// A to Z: every stretch is in that order; the merge takes the line that
// comes first among their current ones, the earlier stretch on a tie.
void HeldLines::mergeStretchesTo(ResultSink& sink)
{
    // Room to read ahead in each, within a few megabytes together.
    constexpr std::size_t kReadingBytes = std::size_t{16} << 20;
    const std::size_t bufferBytes
        = std::clamp(kReadingBytes / stretches_.size(), std::size_t{1} << 14, std::size_t{1} << 20);
    std::vector<StretchReader> readers;
    readers.reserve(stretches_.size());
    for (const Stretch& stretch : stretches_)
        readers.emplace_back(*file_, stretch.offset, stretch.bytes, bufferBytes);

    const auto before = [this](const StretchReader& a, const StretchReader& b) {
        return a.prefix != b.prefix ? a.prefix < b.prefix : beforeInAToZ(ordered(a.line()), ordered(b.line()));
    };
    // A heap of the stretches with a current line: the one on top comes next.
    const auto later = [&](std::size_t a, std::size_t b) {
        return before(readers[b], readers[a]) || (!before(readers[a], readers[b]) && a > b);
    };
    const auto start = [&](std::size_t i) {
        if (!readers[i].advance()) {
            if (readers[i].failed())
                failHolding(file_->error());
            return false;
        }
        readers[i].prefix = foldedPrefix(ordered(readers[i].line()));
        return true;
    };
    std::vector<std::size_t> heap;
    for (std::size_t i = 0; i < readers.size(); ++i) {
        if (start(i))
            heap.push_back(i);
    }
    std::make_heap(heap.begin(), heap.end(), later);
    Gathering gathering(sink, std::size_t{1} << 20);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const std::size_t next = heap.back();
        gathering.add(readers[next].lineWithBreak());
        if (start(next))
            std::push_heap(heap.begin(), heap.end(), later);
        else
            heap.pop_back();
    }
    gathering.flush();
}

} // namespace vededa
