#pragma once

#include "search/ListLevels.h"
#include "search/WordLevels.h"

#include <QString>

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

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

// The levels of the list in use (ListLevels), made on a thread of their own
// whenever the list in use changes: a 6.6-million-line list takes about 350
// ms, which the window must never wait for. Until they are ready the searches
// look each entry up in the index, with the same results.
class ListLevelsLoad {
public:
    ListLevelsLoad() = default;
    ListLevelsLoad(const ListLevelsLoad&) = delete;
    ListLevelsLoad& operator=(const ListLevelsLoad&) = delete;
    // Waits for the threads still making levels (they hold what they read).
    ~ListLevelsLoad();

    // The levels of `list` from `index` if they are ready, else null; they
    // are begun here if not yet begun for this very list (and index). Never
    // waits. Levels begun for another list are given up: those of a list
    // loaded again, even from the same file, are made anew. Null for either
    // gives up what is held.
    std::shared_ptr<const ListLevels> levelsFor(const std::shared_ptr<const WordList>& list,
                                                const std::shared_ptr<const LevelIndex>& index) const;
    // Waits until the levels last begun are ready (for tests and benches).
    void wait() const;
    // The levels last begun, once ready; null before.
    std::shared_ptr<const ListLevels> ready() const noexcept { return made_; }

private:
    using Made = std::shared_ptr<const ListLevels>;

    // What the levels are being made for, held so that neither can go and
    // another take its place at the same address while these are kept.
    mutable std::shared_ptr<const WordList> list_;
    mutable std::shared_ptr<const LevelIndex> index_;
    mutable std::future<Made> making_;
    mutable Made made_;
    mutable bool begun_ = false;
    // Given up for a later list, kept until their threads end so that
    // giving up never waits.
    mutable std::vector<std::future<Made>> abandoned_;
};

// Whether any entry of `list` has a level in `levels`: looked up until the
// first that has one, so a list of common words answers at once.
bool anyEntryHasALevel(const WordList& list, const LevelIndex& levels);

} // namespace vededa::window
