#include "search/WordListSource.h"

#include "search/WordList.h"
#include "search/WordListLoader.h"

#include <utility>

namespace vededa {

namespace {

SourceResult opened(std::filesystem::path shownPath, platform::ByteSource source)
{
    SourceResult result;
    if (!source.error().empty()) {
        result.status = SourceResult::Status::Unreadable;
        result.message = cannotOpenMessage(shownPath, source.error());
    } else {
        result.source.emplace(std::move(source));
    }
    result.shownPath = std::move(shownPath);
    return result;
}

} // namespace

SourceResult openWordListSourceIfPresent(const std::filesystem::path& path)
{
    if (!platform::fileExists(path)) {
        SourceResult result;
        result.status = SourceResult::Status::Missing;
        result.shownPath = path;
        result.message = std::string(kMissingWordListMessage);
        return result;
    }
    return opened(path, platform::ByteSource::openFile(path, WordList::kMaxBytes));
}

SourceResult openWordListSource(const std::optional<std::filesystem::path>& path)
{
    if (!path)
        return openWordListSourceIfPresent(defaultWordListPath());
    if (*path == "-")
        return opened("-", platform::ByteSource::standardInput(WordList::kMaxBytes));
    return opened(*path, platform::ByteSource::openFile(*path, WordList::kMaxBytes));
}

} // namespace vededa
