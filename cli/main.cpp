// vededa-find MODE QUERY [WORDLIST]: the word search from the command line,
// running the same search as the window and writing each match to stdout.

#include "cli/ConsoleView.h"
#include "search/Modes.h"
#include "search/Platform.h"
#include "search/SearchRun.h"
#include "search/TextOps.h"
#include "search/WordListLoader.h"

#include <cstdio>
#include <string>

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

    if (argc < 3 || argc > 4)
        return usageError("expected a mode and a query");
    const ModeInfo* mode = modeNamed(argv[1]);
    if (mode == nullptr)
        return usageError("unknown mode");
    const std::string rawQuery = argv[2];
    if (rawQuery.empty())
        return usageError("the query is empty");

    const LoadResult loaded = argc == 4 ? loadWordList(argv[3]) : loadWordListIfPresent(defaultWordListPath());
    if (loaded.status != LoadResult::Status::Loaded) {
        std::fprintf(stderr, "%s\n", loaded.message.c_str());
        return kExitFailure;
    }

    platform::useBinaryStandardOutput();
    ConsoleView view(stdout, stderr);
    const std::size_t listed = SearchRun(loaded.list, view).run(mode->mode, trimControlAndBlank(rawQuery));
    view.finish();
    return listed > 0 ? kExitListed : kExitNothingListed;
}
