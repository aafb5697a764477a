#include "window/LevelLoad.h"

#include "search/Platform.h"
#include "search/WordList.h"
#include "search/WordListFile.h"

#include <chrono>
#include <exception>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

namespace vededa::window {

LevelLoad::Loaded LevelLoad::loadIndex(const std::optional<std::filesystem::path>& path)
{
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
}

LevelLoad::LevelLoad(std::optional<std::filesystem::path> path, Start when) : path_(std::move(path))
{
    if (when == Start::Now)
        start();
}

void LevelLoad::start()
{
    if (started_)
        return;
    started_ = true;
    std::optional<std::filesystem::path> path = std::move(path_);
    std::promise<Loaded> loaded;
    std::future<Loaded> load = loaded.get_future();
    try {
        loader_ = std::thread(
            [path](std::promise<Loaded> into) {
                try {
                    into.set_value(loadIndex(path));
                } catch (...) { // told where it is waited for, as std::async would
                    into.set_exception(std::current_exception());
                }
            },
            std::move(loaded));
        platform::startElsewhere(loader_);
        load_ = std::move(load);
    } catch (const std::system_error&) { // no thread to be had: loaded when first asked for
        load_ = std::async(std::launch::deferred, loadIndex, std::move(path));
    }
}

LevelLoad& LevelLoad::operator=(LevelLoad&& other) noexcept
{
    if (this != &other) {
        if (loader_.joinable())
            loader_.join();
        load_ = std::move(other.load_);
        path_ = std::move(other.path_);
        started_ = other.started_;
        loaded_ = std::move(other.loaded_);
        loader_ = std::move(other.loader_);
    }
    return *this;
}

LevelLoad::~LevelLoad()
{
    if (loader_.joinable())
        loader_.join();
}

const LevelLoad::Loaded& LevelLoad::loaded() const
{
    if (!loaded_) {
        if (!started_) { // made to start later, and not started yet: read now
            started_ = true;
            load_ = std::async(std::launch::deferred, loadIndex, path_);
        }
        loaded_ = load_.get();
    }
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
