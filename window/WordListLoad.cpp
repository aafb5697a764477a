#include "window/WordListLoad.h"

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

WordListLoad::WordListLoad(WordListChoice choice) : choice_(std::move(choice))
{
    result_ = std::async(std::launch::async, [path = choice_.path] { return loadWordListIfPresent(path); });
}

WordListLoad::~WordListLoad() = default;

LoadResult WordListLoad::take()
{
    return result_.get();
}

} // namespace vededa::window
