// Benchmarks of the word search core over a large real list and the same list
// repeated: loading (read + split), each mode's full pass, loading without
// the entry table and the passes that find entries without it (as the command
// line's do), and two floors over the same buffer that no search can beat by
// much. The table at the end sets every pass against both floors and the
// last column (the accented list: every entry of the list with a UTF-8 e
// acute added, so that every entry takes the passes' character by character
// way) against the list itself.
//
//   vededa-core-bench [--list=PATH] [--repeat=N] [--no-accented] [benchmark flags]

#include "bench/MemoryUse.h"
#include "bench/RatioReporter.h"

#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/WordList.h"
#include "search/WordListLoader.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/CountingView.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using vededa::testing_support::compiled;

namespace {

using namespace vededa;
namespace fs = std::filesystem;

constexpr const char* kDefaultList = "/usr/share/dict/american-english-insane";
constexpr const char* kLineFloor = "floor: memchr per line";
constexpr const char* kScanFloor = "floor: memchr absent byte";

struct Query {
    SearchMode mode;
    std::string text;
    std::string label;
    SearchOptions options = {};
};

// The same search over the accented list, where every entry ends in an e
// acute: the query that lists the same entries there (each with its e acute).
constexpr const char* kAccent = "\xC3\xA9";

Query accented(const Query& query)
{
    Query over = query;
    const bool endsTheEntry = query.mode == SearchMode::Unscramble || query.mode == SearchMode::Words
        || query.mode == SearchMode::FillIn || query.mode == SearchMode::EndsWith || query.mode == SearchMode::Pattern;
    if (endsTheEntry)
        over.text += kAccent;
    if (!over.options.lengths.admitsAll())
        over.options.lengths = {over.options.lengths.min + 1, over.options.lengths.max + 1};
    return over;
}

SearchOptions blank(char c)
{
    SearchOptions options;
    options.blank = c;
    return options;
}

SearchOptions letters(std::string has, std::string lacks)
{
    SearchOptions options;
    options.has = std::move(has);
    options.lacks = std::move(lacks);
    return options;
}

SearchOptions lengths(std::size_t min, std::size_t max)
{
    SearchOptions options;
    options.lengths = {min, max};
    return options;
}

// The queries the side-by-side script gives grep and an, plus the pass that
// lists every entry (Begins With a blank query).
const std::vector<Query> kQueries = {
    {SearchMode::Unscramble, "listen", "unscramble 'listen'"},
    {SearchMode::BeginsWith, "ca", "beginswith 'ca'"},
    {SearchMode::Contains, "tion", "contains 'tion'"},
    {SearchMode::FillIn, "c**t", "fillin 'c**t'"},
    {SearchMode::EndsWith, "ing", "endswith 'ing'"},
    {SearchMode::BeginsWith, "", "beginswith '' (every entry)"},
    {SearchMode::Words, "listens", "words 'listens'"},
    {SearchMode::Unscramble, "list??", "--blank ? unscramble 'list?\?'", blank('?')},
    {SearchMode::Contains, "tion", "--min 12 --max 12 contains 'tion'", lengths(12, 12)},
    // A pattern of only '?' against Fill In's pass of the same length (the
    // target: at most 1.5 times as long), and one holding a run, which finds
    // its entries with the Contains scan (beside contains 'tion' above).
    {SearchMode::FillIn, "*****", "fillin '*****'"},
    {SearchMode::Pattern, "?????", "pattern '????\?'"},
    {SearchMode::Pattern, "*tion*", "pattern '*tion*'"},
};

// vededa-find searches its list once, so it never makes the entry table, and
// Unscramble and Words then find the entries in the text themselves (of each
// piece it reads): their passes again over a list as loaded, and one with a
// query so long that nearly every entry is short enough to be looked at.
const std::vector<Query> kOneOffQueries = {
    {SearchMode::Unscramble, "listen", "unscramble 'listen', no table"},
    {SearchMode::Words, "listens", "words 'listens', no table"},
    {SearchMode::Unscramble, "list??", "--blank ? unscr. 'list?\?', no table", blank('?')},
    {SearchMode::Words, "abcdefghijklmnopqrstuvwxyzaeiou", "words 'a..zaeiou', no table"},
    // The patterns the side-by-side script gives grep: each reads only the
    // entries it can match, none makes the table.
    {SearchMode::Pattern, "c?t", "pattern 'c?t', no table"},
    {SearchMode::Pattern, "*tion", "pattern '*tion', no table"},
    {SearchMode::Pattern, "??i[sz]e", "pattern '?\?i[sz]e', no table"},
    {SearchMode::Pattern, "#@#@#@", "pattern '#@#@#@', no table"},
    {SearchMode::Pattern, "*x*j*", "pattern '*x*j*', no table"},
    {SearchMode::Pattern, "s?[!a]??", "--has a --lacks rtn 's?[!a]?\?', no table", letters("a", "rtn")},
};

struct LoadedList {
    std::string column; // "1x", "10x"
    fs::path path;
    std::uintmax_t fileBytes = 0;
    WordList list;
    std::size_t residentGrowth = 0;
    WordList fresh; // as vededa-find has it: no entry table
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path writeRepeated(const fs::path& source, int times, const fs::path& folder)
{
    std::string text = readAll(source);
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    const fs::path target = folder / ("repeated-" + std::to_string(times) + "x.txt");
    std::ofstream out(target, std::ios::binary);
    for (int i = 0; i < times; ++i)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return target;
}

fs::path writeAccented(const fs::path& source, const fs::path& folder)
{
    const std::string text = readAll(source);
    const fs::path target = folder / "accented.txt";
    std::ofstream out(target, std::ios::binary);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        out << text.substr(at, end - at) << kAccent << '\n';
        at = end + 1;
    }
    return target;
}

LoadedList loadMeasured(std::string column, const fs::path& path)
{
    LoadedList loaded{std::move(column), path, fs::file_size(path), {}, 0, {}};
    bench::residentMemoryBytes(); // its own buffers are not the list's
    const std::size_t before = bench::residentMemoryBytes();
    LoadResult result = loadWordList(path);
    if (result.status != LoadResult::Status::Loaded) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        std::exit(2);
    }
    loaded.list = std::move(result.list);
    if (!loaded.list.empty())
        loaded.list.at(0); // the entry table, made on first use, counts too
    const std::size_t after = bench::residentMemoryBytes();
    loaded.residentGrowth = after > before ? after - before : 0;
    loaded.fresh = loadWordList(path).list;
    return loaded;
}

// The list makes its entry table on first use; asking for an entry here
// makes it, so that this is the whole of reading and splitting.
void benchLoad(benchmark::State& state, const fs::path& path)
{
    std::size_t entries = 0;
    for (auto _ : state) {
        const LoadResult result = loadWordList(path);
        entries = result.list.count();
        if (entries > 0)
            benchmark::DoNotOptimize(result.list.at(entries - 1));
    }
    state.counters["entries"] = static_cast<double>(entries);
}

// Counting the lines with one memchr call per line: what any line-by-line
// pass costs before it looks at a single byte of a word.
void benchLineFloor(benchmark::State& state, const WordList& list)
{
    const std::string_view text = list.text();
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = 0;
        const char* cursor = text.data();
        const char* end = text.data() + text.size();
        for (;;) {
            ++lines;
            const void* lf = std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor));
            if (lf == nullptr)
                break;
            cursor = static_cast<const char*>(lf) + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    if (lines != list.count())
        state.SkipWithError("line count differs from the list's entry count");
}

// One memchr over the whole buffer for a byte it does not hold (a zero byte
// ends the text, so none is left in it): the memory bandwidth floor.
void benchScanFloor(benchmark::State& state, const WordList& list)
{
    const std::string_view text = list.text();
    for (auto _ : state) {
        const void* found = std::memchr(text.data(), '\0', text.size());
        benchmark::DoNotOptimize(found);
    }
}

void benchPass(benchmark::State& state, const WordList& list, const Query& query)
{
    testing_support::CountingView view;
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = SearchRun(list, view).run(compiled(query.mode, query.text, query.options));
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed);
    state.counters["status"] = static_cast<double>(view.statusWrites);
}

// A pass over a list as loaded, which must leave it without a table: a pass
// that made one would be timed only once as the command line runs it.
void benchOneOffPass(benchmark::State& state, const WordList& fresh, const Query& query)
{
    benchPass(state, fresh, query);
    if (!fresh.empty() && fresh.entriesLocated())
        state.SkipWithError("the pass made the entry table");
}

// Loading whole without the entry table: the list the "no table" passes
// search. (vededa-find itself reads its list in pieces and searches each.)
void benchLoadOnly(benchmark::State& state, const fs::path& path)
{
    for (auto _ : state) {
        const LoadResult result = loadWordList(path);
        benchmark::DoNotOptimize(result.list.text().data());
    }
}

constexpr const char* kLoadRow = "load (read + split)";
constexpr const char* kLoadOnlyRow = "load whole, no table";

std::vector<std::string> tableRows()
{
    std::vector<std::string> rows = {kLineFloor, kScanFloor, kLoadRow};
    for (const Query& query : kQueries)
        rows.push_back(query.label);
    rows.push_back(kLoadOnlyRow);
    for (const Query& query : kOneOffQueries)
        rows.push_back(query.label);
    return rows;
}

constexpr const char* kAccentedColumn = "accented";

void registerAll(const std::vector<LoadedList>& lists)
{
    for (const LoadedList& loaded : lists) {
        const std::string suffix = "/" + loaded.column;
        const bool accent = loaded.column == kAccentedColumn;
        benchmark::RegisterBenchmark((kLineFloor + suffix).c_str(), benchLineFloor, std::cref(loaded.list));
        benchmark::RegisterBenchmark((kScanFloor + suffix).c_str(), benchScanFloor, std::cref(loaded.list));
        benchmark::RegisterBenchmark((kLoadRow + suffix).c_str(), benchLoad, loaded.path);
        for (const Query& query : kQueries)
            benchmark::RegisterBenchmark((query.label + suffix).c_str(), benchPass, std::cref(loaded.list),
                                         accent ? accented(query) : query);
        benchmark::RegisterBenchmark((kLoadOnlyRow + suffix).c_str(), benchLoadOnly, loaded.path);
        for (const Query& query : kOneOffQueries)
            benchmark::RegisterBenchmark((query.label + suffix).c_str(), benchOneOffPass, std::cref(loaded.fresh),
                                         accent ? accented(query) : query);
    }
}

void printMemory(const std::vector<LoadedList>& lists)
{
    std::printf("\nMemory of the loaded list, entry table made (bound: file size + 4 bytes per entry)\n\n"
                "%-6s %12s %10s %12s %14s %12s %14s\n",
                "list", "file bytes", "entries", "bound", "held by list", "RSS growth", "RSS - bound");
    for (const LoadedList& loaded : lists) {
        const auto bound = static_cast<long long>(loaded.fileBytes + 4 * loaded.list.count());
        std::printf("%-6s %12ju %10zu %12lld %14zu %12zu %+14lld\n", loaded.column.c_str(), loaded.fileBytes,
                    loaded.list.count(), bound, loaded.list.memoryBytes(), loaded.residentGrowth,
                    static_cast<long long>(loaded.residentGrowth) - bound);
    }
    std::printf("(held by list: what it allocated; RSS growth: resident memory before and after loading,\n"
                " in whole 4 KiB pages)\n");
}

struct Options {
    fs::path list = kDefaultList;
    int repeat = 10;
    bool accented = true;
};

Options parseOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--list=", 0) == 0) {
            options.list = arg.substr(7);
        } else if (arg.rfind("--repeat=", 0) == 0) {
            options.repeat = std::stoi(arg.substr(9));
        } else if (arg == "--no-accented") {
            options.accented = false;
        } else {
            std::fprintf(stderr,
                         "usage: vededa-core-bench [--list=PATH] [--repeat=N] [--no-accented] [benchmark flags]\n");
            std::exit(2);
        }
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Options options = parseOptions(argc, argv);
    if (!fs::is_regular_file(options.list)) {
        std::fprintf(stderr, "No word list at %s (Debian: apt-get install wamerican-insane)\n",
                     options.list.string().c_str());
        return 2;
    }

    const vededa::testing_support::TempDir scratchFolder;
    const fs::path& scratch = scratchFolder.path();
    std::vector<LoadedList> lists;
    lists.push_back(loadMeasured("1x", options.list));
    if (options.repeat > 1) {
        const fs::path repeated = writeRepeated(options.list, options.repeat, scratch);
        lists.push_back(loadMeasured(std::to_string(options.repeat) + "x", repeated));
    }
    if (options.accented)
        lists.push_back(loadMeasured(kAccentedColumn, writeAccented(options.list, scratch)));

    std::printf("List: %s (%zu entries); repeated %dx: %zu entries\n", options.list.string().c_str(),
                lists.front().list.count(), options.repeat, lists[options.repeat > 1 ? 1 : 0].list.count());
    registerAll(lists);
    std::vector<std::string> columns;
    for (const LoadedList& loaded : lists)
        columns.push_back(loaded.column);
    bench::RatioReporter reporter(tableRows(), columns, kLineFloor, kScanFloor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printMemory(lists);

    benchmark::Shutdown();
    return 0;
}
