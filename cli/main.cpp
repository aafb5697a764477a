// vededa-find MODE QUERY [WORDLIST]: the word search from the command line,
// running the same search as the window and writing each match to stdout.

#include "cli/ConsoleView.h"
#include "search/Modes.h"
#include "search/Platform.h"
#include "search/SearchRun.h"
#include "search/TextOps.h"
#include "search/WordListLoader.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

constexpr int kExitListed = 0;
constexpr int kExitNothingListed = 1;
constexpr int kExitFailure = 2;

int usageError(const char* problem)
{
    std::fprintf(stderr,
                 "vededa-find: %s\n"
                 "usage: vededa-find MODE QUERY [WORDLIST]\n"
                 "  MODE      unscramble, beginswith, contains, fillin or endswith\n"
                 "  QUERY     letters or fragment; in fillin, '*' stands for any one character\n"
                 "  WORDLIST  word list file (default: wordlist.txt beside this program)\n",
                 problem);
    return kExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vededa;

    platform::setUpStandardStreams();
    const std::vector<std::string> args = platform::commandLineArguments(argc, argv);
    if (args.size() < 3 || args.size() > 4)
        return usageError("expected a mode and a query");
    const ModeInfo* mode = modeNamed(args[1]);
    if (mode == nullptr)
        return usageError("unknown mode");
    const std::string& rawQuery = args[2];
    if (rawQuery.empty())
        return usageError("the query is empty");

    LoadResult loaded;
    try {
        loaded = args.size() == 4 ? loadWordList(platform::pathFromArgument(args[3]))
                                  : loadWordListIfPresent(defaultWordListPath());
    } catch (const std::exception& error) {
        // The program's own folder cannot be found (or memory ran out).
        std::fprintf(stderr, "%s\n", error.what());
        return kExitFailure;
    }
    if (loaded.status != LoadResult::Status::Loaded) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
        return kExitFailure;
    }

    ConsoleView view(stdout, stderr);
    const std::size_t listed = SearchRun(loaded.list, view).run(mode->mode, trimControlAndBlank(rawQuery));
    view.finish();
    return listed > 0 ? kExitListed : kExitNothingListed;
}
