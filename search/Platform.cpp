// The part of the platform layer that is the same on every system, built on
// the calls each system's file makes (PlatformSystem.h).

#include "search/Platform.h"

#include "search/TextOps.h"
#include "search/internal/PlatformSystem.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>

namespace vededa::platform {

using detail::FileInfo;
using detail::FileKind;
using detail::OpenFile;
using detail::unmapFile;

namespace {

std::string tooLargeMessage(std::uint64_t maxBytes)
{
    return "File too large: a word list may hold at most " + std::to_string(maxBytes) + " bytes";
}

// Why an opened file is not to be read as a word list: not a regular file, or
// larger than `maxBytes`; empty when it may be read. `info` says what it is.
std::string refusalOf(OpenFile& file, FileInfo& info, std::uint64_t maxBytes)
{
    if (!file.isOpen() || !file.describe(info))
        return file.error();
    if (info.kind == FileKind::Directory)
        return std::generic_category().message(EISDIR);
    if (info.kind != FileKind::Regular)
        return "Not a regular file";
    if (info.size > maxBytes)
        return tooLargeMessage(maxBytes);
    return {};
}

} // namespace

std::string detail::cannotFindProgramMessage(std::string_view how, std::string_view reason)
{
    return messageWithReason("Cannot find the folder of this program: " + std::string(how), reason);
}

bool fileExists(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

namespace {

// Reads into `into` until `room` bytes have come or the file ends; how many
// came, or nothing when a read failed (`error` then says why).
std::optional<std::size_t> readUpTo(OpenFile& file, char* into, std::size_t room, std::string& error)
{
    std::size_t filled = 0;
    while (filled < room) {
        const std::ptrdiff_t got = file.readSome(into + filled, room - filled);
        if (got < 0) {
            error = file.error();
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

// A file that reported a size of 0 (a /proc file, some FUSE and pipe-like
// files report 0 whatever they hold): read to its end, through a buffer that
// doubles, refused as soon as more than `maxBytes` has come.
FileBytes readToEnd(OpenFile& file, std::uint64_t maxBytes)
{
    FileBytes result;
    constexpr std::size_t kFirstBytes = std::size_t{1} << 16;
    // One byte beyond the limit is room enough to see that it was passed.
    const auto most = static_cast<std::size_t>(std::min<std::uint64_t>(maxBytes, SIZE_MAX - 1)) + 1;
    ByteBuffer bytes(std::min(kFirstBytes, most));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled == most) {
                result.error = tooLargeMessage(maxBytes);
                return result;
            }
            ByteBuffer larger(filled > most / 2 ? most : filled * 2);
            std::memcpy(larger.data(), bytes.data(), filled);
            bytes = std::move(larger);
        }
        const std::size_t room = bytes.size() - filled;
        const std::optional<std::size_t> got = readUpTo(file, bytes.data() + filled, room, result.error);
        if (!got)
            return result; // nothing half-read is kept
        filled += *got;
        if (*got < room)
            break; // the end
    }
    bytes.shrink(filled);
    result.bytes = std::move(bytes);
    return result;
}

// The bytes of `file`, opened and checked (`info`), read whole.
FileBytes readOpened(OpenFile& file, const FileInfo& info, std::uint64_t maxBytes)
{
    FileBytes result;
    if (info.size == 0)
        return readToEnd(file, maxBytes);
    const auto size = static_cast<std::size_t>(info.size);
    ByteBuffer bytes(size);
    // A file that shrinks meanwhile yields the bytes still there; one that
    // grows is read up to the size it had when opened.
    const std::optional<std::size_t> filled = readUpTo(file, bytes.data(), size, result.error);
    if (!filled)
        return result; // nothing half-read is kept
    bytes.shrink(*filled);
    result.bytes = std::move(bytes);
    return result;
}

} // namespace

// The same on every system; only the calls inside OpenFile differ.
FileBytes readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    OpenFile file(path);
    FileInfo info;
    if (std::string refusal = refusalOf(file, info, maxBytes); !refusal.empty()) {
        FileBytes result;
        result.error = std::move(refusal);
        return result;
    }
    return readOpened(file, info, maxBytes);
}

FileView::FileView(ByteBuffer bytes) noexcept : read_(std::move(bytes)) {}

FileView::FileView(FileView&& other) noexcept
    : read_(std::move(other.read_)), mapped_(std::exchange(other.mapped_, nullptr)),
      mappedSize_(std::exchange(other.mappedSize_, 0))
{
}

FileView& FileView::operator=(FileView&& other) noexcept
{
    if (this != &other) {
        if (mapped_ != nullptr)
            unmapFile(mapped_, mappedSize_);
        read_ = std::move(other.read_);
        mapped_ = std::exchange(other.mapped_, nullptr);
        mappedSize_ = std::exchange(other.mappedSize_, 0);
    }
    return *this;
}

FileView::~FileView()
{
    if (mapped_ != nullptr)
        unmapFile(mapped_, mappedSize_);
}

FileViewResult viewWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    FileViewResult result;
    OpenFile file(path);
    FileInfo info;
    result.error = refusalOf(file, info, maxBytes);
    if (!result.ok())
        return result;
    if (info.size > 0) {
        const auto size = static_cast<std::size_t>(info.size);
        if (const char* mapped = file.mapForReading(size)) {
            result.bytes.mapped_ = mapped;
            result.bytes.mappedSize_ = size;
            return result;
        }
    }
    FileBytes read = readOpened(file, info, maxBytes);
    result.error = std::move(read.error);
    result.bytes = FileView(std::move(read.bytes));
    return result;
}

// A file (`file` set), or standard input.
struct ByteSource::State {
    std::unique_ptr<OpenFile> file;
    // A file that reported its size: what is still to be read of that size.
    // A file that reported 0, and standard input, are read to their end.
    std::optional<std::uint64_t> left;
    std::uint64_t taken = 0; // read to the end: how much has come
    std::uint64_t maxBytes = 0;
    std::string error;
};

ByteSource::ByteSource(std::unique_ptr<State> state) noexcept : state_(std::move(state)) {}
ByteSource::ByteSource(ByteSource&& other) noexcept = default;
ByteSource& ByteSource::operator=(ByteSource&& other) noexcept = default;
ByteSource::~ByteSource() = default;

ByteSource ByteSource::openFile(const std::filesystem::path& path, std::uint64_t maxBytes)
{
    auto state = std::make_unique<State>();
    state->file = std::make_unique<OpenFile>(path);
    FileInfo info;
    state->error = refusalOf(*state->file, info, maxBytes);
    if (info.size > 0)
        state->left = info.size;
    state->maxBytes = maxBytes;
    return ByteSource(std::move(state));
}

ByteSource ByteSource::standardInput(std::uint64_t maxBytes)
{
    detail::useStandardInputAsBytes();
    auto state = std::make_unique<State>();
    state->maxBytes = maxBytes;
    return ByteSource(std::move(state));
}

const std::string& ByteSource::error() const noexcept
{
    return state_->error;
}

std::ptrdiff_t ByteSource::read(char* into, std::size_t room)
{
    State& state = *state_;
    if (!state.error.empty())
        return -1;
    if (state.left) {
        // A file that shrinks meanwhile yields the bytes still there; one
        // that grows is read up to the size it had when opened.
        const std::ptrdiff_t got = *state.left == 0
            ? 0
            : state.file->readSome(into, static_cast<std::size_t>(std::min<std::uint64_t>(room, *state.left)));
        if (got < 0) {
            state.error = state.file->error();
            return -1;
        }
        state.left = got == 0 ? 0 : *state.left - static_cast<std::uint64_t>(got);
        return got;
    }
    const std::ptrdiff_t got
        = state.file ? state.file->readSome(into, room) : detail::readStandardInputSome(into, room);
    if (got < 0) {
        state.error = state.file ? state.file->error() : std::generic_category().message(errno);
        return -1;
    }
    state.taken += static_cast<std::uint64_t>(got);
    if (state.taken > state.maxBytes) {
        state.error = tooLargeMessage(state.maxBytes);
        return -1;
    }
    return got;
}

// Moving a temporary file hands its handle on; the one it had is closed
// (by `old`, through the system's own destructor).
TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_), error_(std::move(other.error_))
{
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        TemporaryFile old(std::move(*this));
        handle_ = std::exchange(other.handle_, -1);
        size_ = other.size_;
        error_ = std::move(other.error_);
    }
    return *this;
}

} // namespace vededa::platform
