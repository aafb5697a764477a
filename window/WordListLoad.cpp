#include "window/WordListLoad.h"

#include "search/Platform.h"

#include <chrono>
#include <utility>

namespace vededa::window {

WordListChoice WordListChoice::defaultList()
{
    return {defaultWordListPath(), QString()};
}

WordListChoice WordListChoice::namedByUser(const QString& given, std::filesystem::path path)
{
    return {std::move(path), given};
}

QString WordListChoice::missingMessage() const
{
    if (named.isEmpty())
        return QString::fromLatin1(kMissingWordListMessage.data(),
                                   static_cast<qsizetype>(kMissingWordListMessage.size()));
    // The same sentence, naming the file the user asked for.
    return QStringLiteral("File %1 does not exist. Exiting.").arg(named);
}

namespace {

QString argumentText(const std::string& bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

WordListRequest requestedWordList(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& afterDashes)
{
    std::vector<std::string> names;
    for (const std::string& argument : arguments) {
        // A lone "-" is a file name like any other.
        if (argument.size() > 1 && argument.front() == '-')
            return {std::nullopt, QStringLiteral("Unknown option: %1").arg(argumentText(argument))};
        names.push_back(argument);
    }
    names.insert(names.end(), afterDashes.begin(), afterDashes.end());

    if (names.empty())
        return {WordListChoice::defaultList(), QString()};
    if (names.size() > 1)
        return {std::nullopt, QStringLiteral("Only one word list can be named.")};
    // An empty name names no file; taken as a path it would be the working
    // folder, and reported as if the default list were missing.
    if (names.front().empty())
        return {std::nullopt, QStringLiteral("The word list's name is empty.")};
    const std::string& name = names.front();
    return {WordListChoice::namedByUser(argumentText(name), platform::pathFromArgument(name)), QString()};
}

WordListLoad::WordListLoad(WordListChoice choice) : choice_(std::move(choice))
{
    // The default list is missing unless a file is there. A name the user
    // gave is missing only when nothing is there: a folder is opened, and
    // what stops the read is reported as the command line reports it.
    result_ = std::async(std::launch::async, [path = choice_.path, named = !choice_.named.isEmpty()] {
        std::error_code error;
        Loaded loaded;
        if (named && std::filesystem::exists(path, error) && !platform::fileExists(path)) {
            loaded = Loaded{loadWordList(path), true};
            loaded.notAFile = loaded.result.status != LoadResult::Status::Loaded;
        } else {
            loaded = Loaded{loadWordListIfPresent(path), false};
        }
        // The tables of where entries start and which hold bytes above 0x7F
        // are made here, off the user's thread: made by the first search that
        // needs them, they took one stretch without events as long as the
        // list (273 ms for 66 million lines). The list is handed over made.
        if (loaded.result.status == LoadResult::Status::Loaded)
            (void)loaded.result.list.highByteEntries();
        return loaded;
    });
}

WordListLoad::~WordListLoad() = default;

bool WordListLoad::ready() const
{
    return result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

LoadResult WordListLoad::take()
{
    Loaded loaded = result_.get();
    notAFile_ = loaded.notAFile;
    return std::move(loaded.result);
}

} // namespace vededa::window
