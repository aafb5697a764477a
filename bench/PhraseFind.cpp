// The phrase search alone as a command, for setting it beside `an` from the
// outside (bench/compare-phrases.sh) until vededa-find has the mode: loads
// the list whole, searches, writes one phrase a line to stdout, and with
// --stats the times and memory to stderr.
//
//   vededa-phrase-find [--words N] [--min N] [--max N] [--with WORD] [--level N]
//                      [--sort alpha] [--levels] [-c] [--stats] LIST QUERY
//
// --levels orders by SCOWL's levels (ScowlLevels.h). --stats: the list's
// load, the time to the first phrase and to the last (from the end of the
// load), the longest stretch between two calls to the sink, and the peak
// resident memory beyond what the process held once the list (and the
// levels) were read.

#include "bench/MemoryUse.h"
#include "bench/ScowlLevels.h"

#include "search/PhraseQuery.h"
#include "search/PhraseSearch.h"
#include "search/WordListLoader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace vededa;
using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

class PrintingSink : public PhraseSink {
public:
    explicit PrintingSink(Clock::time_point start) : start_(start), last_(start) {}
    ~PrintingSink() override { flush(); }

    bool take(const Phrase& phrase) override
    {
        mark();
        if (!first_)
            first_ = Clock::now();
        out_.append(phrase.text);
        out_ += '\n';
        if (out_.size() >= (1u << 16))
            flush();
        return true;
    }
    bool eventPoint() override
    {
        mark();
        return true;
    }

    void flush()
    {
        std::fwrite(out_.data(), 1, out_.size(), stdout);
        out_.clear();
    }
    double longestGap() const { return longestGap_; }
    std::optional<Clock::time_point> first() const { return first_; }

private:
    void mark()
    {
        const Clock::time_point now = Clock::now();
        longestGap_ = std::max(longestGap_, millisecondsBetween(last_, now));
        last_ = now;
    }

    Clock::time_point start_;
    Clock::time_point last_;
    std::optional<Clock::time_point> first_;
    double longestGap_ = 0;
    std::string out_;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr,
                 "usage: vededa-phrase-find [--words N] [--min N] [--max N] [--with WORD] [--level N]\n"
                 "                          [--sort alpha] [--levels] [-c] [--stats] LIST QUERY\n");
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    PhraseLimits limits;
    bool useLevels = false;
    bool count = false;
    bool stats = false;
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage();
            return argv[++i];
        };
        if (arg == "--words")
            limits.words = std::stoul(value());
        else if (arg == "--min")
            limits.lengths.min = std::stoul(value());
        else if (arg == "--max")
            limits.lengths.max = std::stoul(value());
        else if (arg == "--with")
            limits.with = value();
        else if (arg == "--level")
            limits.level = static_cast<std::uint8_t>(std::stoul(value()));
        else if (arg == "--sort" && value() == "alpha")
            limits.order = PhraseOrder::AToZ;
        else if (arg == "--levels")
            useLevels = true;
        else if (arg == "-c")
            count = true;
        else if (arg == "--stats")
            stats = true;
        else if (!arg.empty() && arg[0] == '-')
            usage();
        else
            operands.push_back(arg);
    }
    if (operands.size() != 2)
        usage();

    const PhraseQueryReading reading = readPhraseQuery(operands[1]);
    if (!reading.query) {
        std::fprintf(stderr, "vededa-phrase-find: %s\n", reading.error.c_str());
        return 2;
    }
    if (const std::string problem = phraseLimitsProblem(*reading.query, limits); !problem.empty()) {
        std::fprintf(stderr, "vededa-phrase-find: %s\n", problem.c_str());
        return 2;
    }

    const Clock::time_point loadStart = Clock::now();
    LoadResult loaded = loadWordList(operands[0]);
    if (loaded.status != LoadResult::Status::Loaded) {
        std::fprintf(stderr, "vededa-phrase-find: %s\n", loaded.message.c_str());
        return 2;
    }
    const Clock::time_point loadEnd = Clock::now();
    std::unique_ptr<bench::ScowlLevels> scowl;
    PhraseLevels levels;
    if (useLevels) {
        scowl = std::make_unique<bench::ScowlLevels>();
        if (scowl->empty()) {
            std::fprintf(stderr, "vededa-phrase-find: no SCOWL lists in %s (Debian: apt-get install scowl)\n",
                         bench::ScowlLevels::kFolder);
            return 2;
        }
        levels = [&](std::size_t, std::string_view entry) { return scowl->levelOf(entry); };
    }
    const std::size_t peakBefore = bench::peakResidentMemoryBytes();
    const std::size_t residentBefore = bench::residentMemoryBytes();

    const Clock::time_point start = Clock::now();
    PrintingSink sink(start);
    std::uint64_t found = 0;
    if (count) {
        found = countPhrases(loaded.list, *reading.query, limits, sink, levels).phrases;
        std::printf("%llu\n", static_cast<unsigned long long>(found));
    } else {
        found = findPhrases(loaded.list, *reading.query, limits, sink, levels).listed;
    }
    sink.flush();
    std::fflush(stdout);
    const Clock::time_point end = Clock::now();
    if (stats) {
        const std::size_t peak = bench::peakResidentMemoryBytes();
        const std::size_t base = std::max(peakBefore, residentBefore);
        std::fprintf(stderr,
                     "load %.2f ms; first phrase %.2f ms; all %.2f ms; phrases %llu; longest gap %.3f ms; "
                     "peak memory beyond the list %.2f MB\n",
                     millisecondsBetween(loadStart, loadEnd),
                     sink.first() ? millisecondsBetween(start, *sink.first()) : -1.0, millisecondsBetween(start, end),
                     static_cast<unsigned long long>(found), sink.longestGap(),
                     (peak > base ? static_cast<double>(peak - base) : 0.0) / 1e6);
    }
    return found > 0 ? 0 : 1;
}
