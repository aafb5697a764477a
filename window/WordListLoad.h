#pragma once

#include "search/WordListLoader.h"

#include <QString>

#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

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

// What the command line asks for: the list to load, or why it cannot be used.
struct WordListRequest {
    std::optional<WordListChoice> choice;
    // Set when the arguments are a usage error: what is wrong with them.
    QString usageProblem;
};

// The list named by the program's arguments, as platform::commandLineArguments
// gives them (UTF-8 on Windows; on Unix bytes, which Qt reads as UTF-8 too).
// `arguments` is what Qt left of
// the part before "--" once it took its own options (-style, -platform, ...),
// without the program's name: a word there that starts with '-' is an unknown
// option. `afterDashes` is everything after "--", all names. No name means the
// default list (which throws where the program's folder cannot be told, as
// WordListChoice::defaultList does); more than one name, or an empty one, is
// a usage error.
WordListRequest requestedWordList(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& afterDashes);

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
    // Whether the load has ended, so that take will not wait.
    bool ready() const;
    // Waits for the load; an error the loader threw comes out here. Once only.
    LoadResult take();
    // After take: the user named something other than a file (a folder),
    // which could not be opened as a list; the program ends, as for a
    // missing one.
    bool notAFile() const noexcept { return notAFile_; }

private:
    struct Loaded {
        LoadResult result;
        bool notAFile = false;
    };

    WordListChoice choice_;
    std::future<Loaded> result_;
    bool notAFile_ = false;
};

} // namespace vededa::window
