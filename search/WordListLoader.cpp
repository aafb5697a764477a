#include "search/WordListLoader.h"

#include "search/Platform.h"

namespace vededa {

std::filesystem::path defaultWordListPath()
{
    return platform::executableDirectory() / std::filesystem::path(kWordListFileName);
}

std::string cannotOpenMessage(const std::filesystem::path& path, std::string_view reason)
{
    std::string message = "Cannot open file \"";
    // As UTF-8 on every system: on Windows path.string() would convert
    // through the ANSI code page, losing (or refusing) what it cannot hold.
    const std::u8string text = path.u8string();
    message.append(text.begin(), text.end());
    message += "\". ";
    message += reason;
    message += '.';
    return message;
}

LoadResult loadWordList(const std::filesystem::path& path)
{
    LoadResult result;
    platform::FileBytes bytes = platform::readWholeFile(path, WordList::kMaxBytes);
    if (!bytes.ok()) {
        result.status = LoadResult::Status::Unreadable;
        result.message = cannotOpenMessage(path, bytes.error);
        return result;
    }
    result.list = WordList::fromBuffer(std::move(bytes.bytes));
    return result;
}

LoadResult loadWordListIfPresent(const std::filesystem::path& path)
{
    if (!platform::fileExists(path)) {
        LoadResult result;
        result.status = LoadResult::Status::Missing;
        result.message = std::string(kMissingWordListMessage);
        return result;
    }
    return loadWordList(path);
}

} // namespace vededa
