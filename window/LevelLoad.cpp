#include "window/LevelLoad.h"

#include "search/WordList.h"
#include "search/WordListFile.h"

#include <chrono>
#include <exception>
#include <new>
#include <string_view>
#include <utility>

namespace vededa::window {

LevelLoad::LevelLoad(std::optional<std::filesystem::path> path)
{
    load_ = std::async(std::launch::async, [path = std::move(path)] {
        try {
            // Where the program's folder cannot be told, the error says so.
            LevelTableLoad table = loadLevelTable(path ? *path : defaultLevelTablePath());
            if (table.status != LevelTableLoad::Status::Loaded)
                return Loaded{nullptr, QString::fromUtf8(table.message)};
            return Loaded{std::make_shared<const LevelIndex>(std::move(table.table)), QString()};
        } catch (const std::exception& error) {
            // Memory ran out, or the program's folder cannot be told: the
            // window goes on without levels.
            return Loaded{nullptr, QString::fromUtf8(error.what())};
        }
    });
}

LevelLoad::~LevelLoad() = default;

const LevelLoad::Loaded& LevelLoad::loaded() const
{
    if (!loaded_)
        loaded_ = load_.get();
    return *loaded_;
}

std::shared_ptr<const LevelIndex> LevelLoad::index() const
{
    return loaded().index;
}

QString LevelLoad::problem() const
{
    return loaded().problem;
}

ListLevelsLoad::~ListLevelsLoad() = default;

std::shared_ptr<const ListLevels> ListLevelsLoad::levelsFor(const std::shared_ptr<const WordList>& list,
                                                            const std::shared_ptr<const LevelIndex>& index) const
{
    if (list != list_ || index != index_) {
        if (making_.valid())
            abandoned_.push_back(std::move(making_));
        made_.reset();
        begun_ = false;
        // Nothing held of a list no longer in use.
        list_ = list && index ? list : nullptr;
        index_ = list && index ? index : nullptr;
    }
    if (list_ && !begun_) {
        begun_ = true;
        // The thread holds the list and the index for as long as it reads them.
        making_ = std::async(std::launch::async, [list, index]() -> Made {
            try {
                return std::make_shared<const ListLevels>(*list, *index);
            } catch (const std::bad_alloc&) {
                return nullptr; // the searches go on with the index
            }
        });
    }
    std::erase_if(abandoned_, [](const std::future<Made>& load) {
        return load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (!made_ && making_.valid() && making_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        made_ = making_.get();
    return made_;
}

void ListLevelsLoad::wait() const
{
    if (making_.valid())
        made_ = making_.get();
}

bool anyEntryHasALevel(const WordList& list, const LevelIndex& levels)
{
    for (std::size_t i = 0; i < list.count(); ++i) {
        if (levels.levelOf(list.at(i)))
            return true;
    }
    return false;
}

} // namespace vededa::window
