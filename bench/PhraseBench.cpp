// Benchmarks of the phrase search, over the program's list (data/wordlist.txt)
// and, where installed, Debian's largest English list: for each of the six
// phrases the side-by-side script gives `an`, every phrase of at most three
// words in the default order, the first phrase alone, A to Z, the count, and
// the default order by SCOWL's levels (bench/ScowlLevels.h) where the scowl
// package is installed. Each row also reports the phrases found and the
// longest stretch between two calls to the sink (phrases and event points)
// in its last run, which a window's liveness depends on.
//
//   vededa-phrase-bench [--list=PATH]... [benchmark flags]

#include "bench/ScowlLevels.h"

#include "search/PhraseQuery.h"
#include "search/PhraseSearch.h"
#include "search/WordListLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vededa;
using Clock = std::chrono::steady_clock;

const char* const kPhrases[]
    = {"dormitory", "astronomers", "conversation", "eleven plus two", "statue of liberty", "william shakespeare"};

struct LoadedList {
    std::string name;
    WordList list;
};

// Counts what it is given, times the gaps between calls, and stops after
// `stopAfter` phrases when given.
class TimingSink : public PhraseSink {
public:
    explicit TimingSink(std::optional<std::uint64_t> stopAfter = std::nullopt) : stopAfter_(stopAfter) {}

    bool take(const Phrase& phrase) override
    {
        mark();
        benchmark::DoNotOptimize(phrase.text.data());
        ++phrases;
        return !stopAfter_ || phrases < *stopAfter_;
    }
    bool eventPoint() override
    {
        mark();
        return true;
    }

    std::uint64_t phrases = 0;
    double longestGapMs = 0;

private:
    void mark()
    {
        const Clock::time_point now = Clock::now();
        longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - last_).count());
        last_ = now;
    }

    std::optional<std::uint64_t> stopAfter_;
    Clock::time_point last_ = Clock::now();
};

enum class Run { All, First, AToZ, Count, Levels };

void benchPhrases(benchmark::State& state, const WordList* list, PhraseQuery query, Run run,
                  const bench::ScowlLevels* scowl)
{
    PhraseLimits limits;
    if (run == Run::AToZ)
        limits.order = PhraseOrder::AToZ;
    PhraseLevels levels;
    if (run == Run::Levels)
        levels = [scowl](std::size_t, std::string_view entry) { return scowl->levelOf(entry); };
    std::uint64_t phrases = 0;
    double longestGap = 0;
    for (auto _ : state) {
        TimingSink sink(run == Run::First ? std::optional<std::uint64_t>(1) : std::nullopt);
        if (run == Run::Count)
            phrases = countPhrases(*list, query, limits, sink).phrases;
        else
            phrases = findPhrases(*list, query, limits, sink, levels).listed;
        longestGap = sink.longestGapMs;
    }
    state.counters["phrases"] = static_cast<double>(phrases);
    state.counters["gap_ms"] = longestGap;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--list=", 0) == 0) {
            paths.push_back(arg.substr(7));
        } else {
            std::fprintf(stderr, "usage: vededa-phrase-bench [--list=PATH]... [benchmark flags]\n");
            return 2;
        }
    }
    if (paths.empty()) {
        paths.push_back("data/wordlist.txt");
        if (std::filesystem::is_regular_file("/usr/share/dict/american-english-insane"))
            paths.push_back("/usr/share/dict/american-english-insane");
    }
    std::vector<std::unique_ptr<LoadedList>> lists;
    for (const std::string& path : paths) {
        LoadResult loaded = loadWordList(path);
        if (loaded.status != LoadResult::Status::Loaded) {
            std::fprintf(stderr, "%s\n", loaded.message.c_str());
            return 2;
        }
        lists.push_back(std::make_unique<LoadedList>(
            LoadedList{std::filesystem::path(path).filename().string(), std::move(loaded.list)}));
    }
    const bench::ScowlLevels scowl;
    if (scowl.empty())
        std::fprintf(stderr, "No SCOWL lists in %s (Debian: scowl): the rows by level are left out\n",
                     bench::ScowlLevels::kFolder);

    const std::pair<Run, const char*> runs[] = {{Run::All, "all"},
                                                {Run::First, "first phrase"},
                                                {Run::AToZ, "A to Z"},
                                                {Run::Count, "count"},
                                                {Run::Levels, "by SCOWL level"}};
    for (const auto& loaded : lists) {
        for (const char* phrase : kPhrases) {
            const PhraseQuery query = *readPhraseQuery(phrase).query;
            for (const auto& [run, label] : runs) {
                if (run == Run::Levels && scowl.empty())
                    continue;
                const std::string name = std::string(label) + " '" + phrase + "'/" + loaded->name;
                benchmark::RegisterBenchmark(name.c_str(), benchPhrases, &loaded->list, query, run, &scowl)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
