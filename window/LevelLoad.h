#pragma once

#include "search/WordLevels.h"

#include <QString>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

// The level table (WordLevels.h), read and indexed on a thread of its own,
// started with the window: making the index takes about 10 ms, which the
// start must not wait for. Only the More panel's options use it, so the
// window takes it when the panel first opens; by then the load has long
// ended.
class LevelLoad {
public:
    // The table at `path`; without one, the table beside the program
    // (defaultLevelTablePath), looked for on the load's thread too.
    explicit LevelLoad(std::optional<std::filesystem::path> path = std::nullopt);
    LevelLoad(LevelLoad&&) noexcept = default;
    LevelLoad& operator=(LevelLoad&&) noexcept = default;
    ~LevelLoad();

    // The index, waiting for the load the first time; null when the table
    // is missing, cannot be read or is malformed.
    std::shared_ptr<const LevelIndex> index() const;
    // Why there is no index: loadLevelTable's message (the file that is
    // missing, what stops its read, or the line that breaks the format);
    // empty once it is loaded.
    QString problem() const;

private:
    struct Loaded {
        std::shared_ptr<const LevelIndex> index;
        QString problem;
    };
    const Loaded& loaded() const;

    // Taken from the thread on first use.
    mutable std::future<Loaded> load_;
    mutable std::optional<Loaded> loaded_;
};

// Whether any entry of `list` has a level in `levels`: looked up until the
// first that has one, so a list of common words answers at once.
bool anyEntryHasALevel(const WordList& list, const LevelIndex& levels);

} // namespace vededa::window
