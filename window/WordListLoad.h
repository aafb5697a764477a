#pragma once

#include "search/WordListLoader.h"

#include <QString>

#include <filesystem>
#include <future>

namespace vededa::window {

// Which word list the window loads: the default one beside the program, or a
// file the user named when starting it.
struct WordListChoice {
    std::filesystem::path path;
    // The path exactly as the user gave it, for messages; empty for the
    // default list.
    QString named;

    static WordListChoice defaultList();
    static WordListChoice namedByUser(const QString& given, std::filesystem::path path);

    // What the user is told when there is no file at `path`.
    QString missingMessage() const;
};

// Loads the chosen list on a thread of its own, started at once, so that the
// read overlaps with setting up the window; the window takes the result when
// it needs it, before it is ever shown.
class WordListLoad {
public:
    explicit WordListLoad(WordListChoice choice);
    WordListLoad(WordListLoad&&) noexcept = default;
    WordListLoad& operator=(WordListLoad&&) noexcept = default;
    ~WordListLoad();

    const WordListChoice& choice() const noexcept { return choice_; }
    // Waits for the load; an error the loader threw comes out here. Once only.
    LoadResult take();

private:
    WordListChoice choice_;
    std::future<LoadResult> result_;
};

} // namespace vededa::window
