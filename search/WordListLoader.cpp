/*
 * Reads a whole file into a WordList and hands failures back as a status and message; loadFrom
 * turns a failed read and std::bad_alloc alike into Unreadable.
 */
#include "search/WordListLoader.h"

#include "search/Platform.h"

#include <new>

namespace vededa {

namespace {

template <class Read>
LoadResult loadFrom(const std::filesystem::path& shownPath, Read read)
{
    LoadResult result;
    // Spans both the read and fromBuffer, so memory running out in either is reported, not thrown.
    try {
        platform::FileBytes bytes = read();
        if (bytes.ok()) {
            result.list = WordList::fromBuffer(std::move(bytes.bytes));
            return result;
        }
        result.message = cannotOpenMessage(shownPath, bytes.error);
    } catch (const std::bad_alloc&) {
        result.message = cannotOpenMessage(shownPath, "Out of memory");
    }
    result.status = LoadResult::Status::Unreadable;
    return result;
}

} // namespace

LoadResult loadWordList(const std::filesystem::path& path)
{
    return loadFrom(path, [&] { return platform::readWholeFile(path, WordList::kMaxBytes); });
}

LoadResult loadWordListIfPresent(const std::filesystem::path& path)
{
    if (!platform::fileExists(path)) {
        LoadResult result;
        result.status = LoadResult::Status::Missing;
        result.message = std::string(kMissingWordListMessage);
        return result;
    }
    // A file that vanishes after the check comes back as Unreadable, not Missing.
    return loadWordList(path);
}

} // namespace vededa
