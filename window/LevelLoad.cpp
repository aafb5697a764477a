#include "window/LevelLoad.h"

#include "search/WordList.h"
#include "search/WordListFile.h"

#include <exception>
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

bool anyEntryHasALevel(const WordList& list, const LevelIndex& levels)
{
    for (std::size_t i = 0; i < list.count(); ++i) {
        if (levels.levelOf(list.at(i)))
            return true;
    }
    return false;
}

} // namespace vededa::window
