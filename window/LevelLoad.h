#pragma once

#include "search/WordLevels.h"

#include <QString>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace vededa {
class WordList;
} // namespace vededa

namespace vededa::window {

// The level table (WordLevels.h), read and indexed on a thread of its own:
// making the index takes about 10 ms, which the start must not wait for, nor
// share the processors with while the window is built (reading the table
// asks the system for 7 MB at once, which other allocations wait for: the
// window took about a tenth longer to show). The program's window starts it
// once it has been painted (Later, start); only the More panel's options use
// it, so the window takes it when the panel first opens, by when the load
// has long ended.
class LevelLoad {
public:
    enum class Start { Now, Later };

    // The table at `path`; without one, the table beside the program
    // (defaultLevelTablePath), looked for on the load's thread too. Later:
    // read once start() is called, or when first asked for.
    explicit LevelLoad(std::optional<std::filesystem::path> path = std::nullopt, Start when = Start::Now);
    LevelLoad(LevelLoad&&) noexcept = default;
    LevelLoad& operator=(LevelLoad&& other) noexcept;
    ~LevelLoad();

    // Starts a load made to start later; nothing once it has started.
    void start();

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
    static Loaded loadIndex(const std::optional<std::filesystem::path>& path);

    // Taken from the thread on first use (and no longer valid then).
    mutable std::future<Loaded> load_;
    std::optional<std::filesystem::path> path_; // until started
    mutable bool started_ = false;
    mutable std::optional<Loaded> loaded_;
    std::thread loader_; // joined when done with
};

// Whether any entry of `list` has a level in `levels`: looked up until the
// first that has one, so a list of common words answers at once.
bool anyEntryHasALevel(const WordList& list, const LevelIndex& levels);

} // namespace vededa::window
