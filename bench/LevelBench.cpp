// Benchmarks of the level table (search/WordLevels.h) over Debian's table and
// its largest list: reading and checking the table, the one-pass lookups the
// command line makes for one search's matches, making the window's index and
// its lookups one at a time. Beside them, the search itself as vededa-find
// runs it (the list read in pieces), so that what the levels add to a search
// can be set against the search: the table at the end gives each row as a
// share of it. Then the memory the table and the index take.
//
//   vededa-level-bench [--table=PATH] [--list=PATH] [benchmark flags]
//
// The table is the one beside the bench (build/bin/wordlevels.txt) unless
// given; --benchmark_enable_random_interleaving=true --benchmark_repetitions=N
// runs the rows in turns, so that a busy spell hits them all alike.

#include "bench/MemoryUse.h"

#include "search/ListLevels.h"
#include "search/ListPieces.h"
#include "search/MatchSink.h"
#include "search/Modes.h"
#include "search/Platform.h"
#include "search/SearchRun.h"
#include "search/WordLevels.h"
#include "search/WordListFile.h"
#include "search/WordListLoader.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/RecordingView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace vededa;
namespace fs = std::filesystem;

constexpr const char* kDefaultList = "/usr/share/dict/american-english-insane";

struct Search {
    SearchMode mode;
    std::string query;
    std::string label;
};

// The two searches the levels' cost is held to: many matches, and few.
const std::vector<Search> kSearches = {
    {SearchMode::Contains, "tion", "contains 'tion'"},
    {SearchMode::Pattern, "?r????d", "pattern '?r????d'"},
};

// A search's matches as vededa-find holds them until the list has been read:
// one after another in one buffer.
struct Matches {
    std::string text;
    std::vector<std::string_view> views;
};

Matches matchesOf(const WordList& list, const Search& search)
{
    testing_support::RecordingView view;
    SearchRun(list, view).run(testing_support::compiled(search.mode, search.query));
    Matches matches;
    std::vector<std::size_t> starts;
    for (const std::string& line : view.results) {
        starts.push_back(matches.text.size());
        matches.text += line;
    }
    for (std::size_t i = 0; i < starts.size(); ++i)
        matches.views.emplace_back(matches.text.data() + starts[i], view.results[i].size());
    return matches;
}

LevelTable loadOrExit(const fs::path& path)
{
    LevelTableLoad load = loadLevelTable(path);
    if (load.status != LevelTableLoad::Status::Loaded) {
        std::fprintf(stderr, "%s\n", load.message.c_str());
        std::exit(2);
    }
    return std::move(load.table);
}

// The matches a ResultSink is handed, only counted: what vededa-find does
// before it writes them out.
class CountingSink : public ResultSink {
public:
    void addResults(std::string_view lines) override { bytes += lines.size(); }
    std::size_t bytes = 0;
};

// The search as vededa-find makes it: the list read in 64 KiB pieces, each
// searched as it comes, the matches held to the end.
void benchSearchPieces(benchmark::State& state, const fs::path& list, const Search& search)
{
    std::size_t listed = 0;
    for (auto _ : state) {
        platform::ByteSource source = platform::ByteSource::openFile(list, WordList::kMaxBytes);
        ListPieces pieces([&](char* into, std::size_t room) { return source.read(into, room); });
        CountingSink sink;
        const auto outcome = searchPieces(pieces, sink, testing_support::compiled(search.mode, search.query));
        listed = outcome ? outcome->listed : 0;
        benchmark::DoNotOptimize(sink.bytes);
    }
    state.counters["matches"] = static_cast<double>(listed);
}

void benchLoad(benchmark::State& state, const fs::path& table)
{
    std::size_t words = 0;
    for (auto _ : state) {
        const LevelTableLoad load = loadLevelTable(table);
        words = load.table.count();
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = static_cast<double>(words);
}

std::size_t withLevel(const std::vector<std::optional<WordLevel>>& levels)
{
    std::size_t found = 0;
    for (const auto& level : levels)
        found += level.has_value();
    return found;
}

// One search's matches looked up in one pass over a table already loaded.
void benchLevelsOf(benchmark::State& state, const LevelTable& table, const Matches& matches)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const auto levels = table.levelsOf(matches.views);
        found = withLevel(levels);
    }
    state.counters["matches"] = static_cast<double>(matches.views.size());
    state.counters["with level"] = static_cast<double>(found);
}

// All that the command line adds to a search for its levels: reading and
// checking the table, then the one pass for the matches.
void benchLoadAndLevelsOf(benchmark::State& state, const fs::path& path, const Matches& matches)
{
    std::size_t found = 0;
    for (auto _ : state) {
        const LevelTableLoad load = loadLevelTable(path);
        found = withLevel(load.table.levelsOf(matches.views));
    }
    state.counters["with level"] = static_cast<double>(found);
}

void benchMakeIndex(benchmark::State& state, const fs::path& path)
{
    for (auto _ : state) {
        state.PauseTiming();
        LevelTable table = loadOrExit(path);
        state.ResumeTiming();
        const LevelIndex index(std::move(table));
        benchmark::DoNotOptimize(index.count());
    }
}

void benchLevelOf(benchmark::State& state, const LevelIndex& index, const std::vector<std::string_view>& entries)
{
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const std::string_view entry : entries)
            found += index.levelOf(entry).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["with level"] = static_cast<double>(found);
    // Seconds per lookup (shown with its prefix: "85n" is 85 ns).
    state.counters["per lookup"]
        = benchmark::Counter(static_cast<double>(entries.size()),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void benchMakeListLevels(benchmark::State& state, const WordList& list, const LevelIndex& index)
{
    for (auto _ : state) {
        const ListLevels levels(list, index);
        benchmark::DoNotOptimize(levels.count());
    }
    state.counters["entries"] = static_cast<double>(list.count());
}

// Every entry's level read from the list's levels in list order, as the
// window's stages read them (each with the last entry's number as the hint).
void benchListLevelOf(benchmark::State& state, const WordList& list, const ListLevels& levels,
                      const std::vector<std::string_view>& entries)
{
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        std::size_t hint = 0;
        for (const std::string_view entry : entries)
            found += levels.holds(entry) && levels.levelOf(list, entry, hint).has_value();
        benchmark::DoNotOptimize(found);
    }
    state.counters["with level"] = static_cast<double>(found);
    state.counters["per lookup"]
        = benchmark::Counter(static_cast<double>(entries.size()),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Each row's median as a share of the search it goes with.
class ShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e6 * multiplierToMs(run.time_unit);
    }

    void printShares() const
    {
        std::printf(
            "\nEach row against the search it goes with (the search: the list read in pieces and searched)\n\n");
        for (const Search& search : kSearches) {
            const auto base = times_.find("search, " + search.label);
            if (base == times_.end())
                continue;
            std::printf("%-48s %8.3f ms\n", base->first.c_str(), base->second);
            for (const auto& [name, ms] : times_)
                if (name != base->first && name.find(search.label) != std::string::npos)
                    std::printf("  %-46s %8.3f ms  %5.2f of the search\n", name.c_str(), ms, ms / base->second);
        }
    }

private:
    static double multiplierToMs(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1.0;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kSecond: return 1e9;
        }
        return 1.0;
    }
    std::map<std::string, double> times_;
};

struct Options {
    fs::path table;
    fs::path list = kDefaultList;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--table=", 0) == 0) {
            options.table = arg.substr(8);
        } else if (arg.rfind("--list=", 0) == 0) {
            options.list = arg.substr(7);
        } else {
            std::fprintf(stderr, "usage: vededa-level-bench [--table=PATH] [--list=PATH] [benchmark flags]\n");
            std::exit(2);
        }
    }
    if (options.table.empty())
        options.table = defaultLevelTablePath();
    return options;
}

void printMemory(const fs::path& path)
{
    bench::residentMemoryBytes();
    const std::size_t before = bench::residentMemoryBytes();
    LevelTable table = loadOrExit(path);
    const std::size_t loaded = bench::residentMemoryBytes();
    const std::size_t tableBytes = table.memoryBytes();
    const LevelIndex index(std::move(table));
    const std::size_t indexed = bench::residentMemoryBytes();
    std::printf("\nMemory (%zu words)\n\n%-22s %14s %14s\n", index.count(), "", "held", "RSS growth");
    std::printf("%-22s %14zu %14zu\n", "table, read, checked", tableBytes, loaded > before ? loaded - before : 0);
    std::printf("%-22s %14zu %14zu\n", "table and its index", index.memoryBytes(),
                indexed > before ? indexed - before : 0);
    std::printf("(held: what the table or the index allocated; RSS growth: resident memory since before\n"
                " loading, in whole 4 KiB pages)\n");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Options options = parseOptions(argc, argv);
    const LoadResult list = loadWordList(options.list);
    if (list.status != LoadResult::Status::Loaded) {
        std::fprintf(stderr, "%s (Debian: apt-get install wamerican-insane)\n", list.message.c_str());
        return 2;
    }
    const LevelTable table = loadOrExit(options.table);
    const LevelIndex index(loadOrExit(options.table));
    std::vector<std::string_view> everyEntry;
    list.list.forEachEntry([&](std::string_view entry) { everyEntry.push_back(entry); });
    std::vector<Matches> matches;
    for (const Search& search : kSearches)
        matches.push_back(matchesOf(list.list, search));

    std::printf("Table: %s (%zu words); list: %s (%zu entries)\n", options.table.string().c_str(), table.count(),
                options.list.string().c_str(), list.list.count());
    benchmark::RegisterBenchmark("table: read and check", benchLoad, options.table);
    benchmark::RegisterBenchmark("index: make", benchMakeIndex, options.table);
    benchmark::RegisterBenchmark("index: levelOf, every entry of the list", benchLevelOf, std::cref(index),
                                 std::cref(everyEntry));
    const ListLevels listLevels(list.list, index);
    benchmark::RegisterBenchmark("list levels: make", benchMakeListLevels, std::cref(list.list), std::cref(index));
    benchmark::RegisterBenchmark("list levels: every entry of the list", benchListLevelOf, std::cref(list.list),
                                 std::cref(listLevels), std::cref(everyEntry));
    for (std::size_t i = 0; i < kSearches.size(); ++i) {
        const std::string& label = kSearches[i].label;
        benchmark::RegisterBenchmark(("search, " + label).c_str(), benchSearchPieces, options.list, kSearches[i]);
        benchmark::RegisterBenchmark(("levelsOf, " + label).c_str(), benchLevelsOf, std::cref(table),
                                     std::cref(matches[i]));
        benchmark::RegisterBenchmark(("read, check and levelsOf, " + label).c_str(), benchLoadAndLevelsOf,
                                     options.table, std::cref(matches[i]));
        benchmark::RegisterBenchmark(("index: levelOf, " + label).c_str(), benchLevelOf, std::cref(index),
                                     std::cref(matches[i].views));
    }
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printShares();
    printMemory(options.table);
    benchmark::Shutdown();
    return 0;
}
