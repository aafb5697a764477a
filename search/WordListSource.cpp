/*
 * Opens the word list for reading in pieces and reports the outcome as a SourceResult.
 * openWordListSource chooses between the default file, standard input and a named file; opened
 * then takes a non-empty error() as failure and otherwise moves the source into the result.
 */
#include "search/WordListSource.h"

#include "search/WordList.h"
#include "search/WordListFile.h"

#include <utility>

namespace vededa {

namespace {

SourceResult opened(std::filesystem::path shownPath, platform::ByteSource source, bool standardInput = false)
{
    SourceResult result;
    // Both fields must be set before failureMessage is called below, since it reads them to choose
    // its wording.
    result.shownPath = std::move(shownPath);
    result.standardInput = standardInput;
    if (!source.error().empty()) {
        result.status = SourceResult::Status::Unreadable;
        result.message = result.failureMessage(source.error());
    } else {
        result.source.emplace(std::move(source));
    }
    return result;
}

} // namespace

std::string SourceResult::failureMessage(std::string_view reason) const
{
    return standardInput ? cannotReadStandardInputMessage(reason) : cannotOpenMessage(shownPath, reason);
}

SourceResult openWordListSourceIfPresent(const std::filesystem::path& path)
{
    if (!platform::fileExists(path)) {
        SourceResult result;
        result.status = SourceResult::Status::Missing;
        result.shownPath = path;
        // Named by the path looked at: the user may not know where that is.
        result.message = missingFileMessage(path);
        return result;
    }
    return opened(path, platform::ByteSource::openFile(path, WordList::kMaxBytes));
}

SourceResult openWordListSource(const std::optional<std::filesystem::path>& path)
{
    if (!path)
        return openWordListSourceIfPresent(defaultWordListPath());
    // Only the exact path "-" means standard input; a file of that name can still be opened as
    // "./-".
    if (*path == "-")
        return opened("-", platform::ByteSource::standardInput(WordList::kMaxBytes), true);
    return opened(*path, platform::ByteSource::openFile(*path, WordList::kMaxBytes));
}

} // namespace vededa
