#include "cli/FindProgram.h"

#include "cli/ConsolePlatform.h"
#include "cli/ConsoleView.h"
#include "search/Holding.h"
#include "search/ListPieces.h"
#include "search/Platform.h"
#include "search/SearchRun.h"
#include "search/WordListFile.h"
#include "search/WordListSource.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace vededa::cli {

namespace {

// What is said when the level options need a table that cannot be had.
std::string levelProblem(const std::string& message)
{
    return "vededa-find: " + message + " The level options need it.";
}

// The levels the search looks up, from the table beside the program: when
// the options ask for levels (a table that cannot be had is then an error,
// its message in `problem`), and in Phrases, whose own order is by level, when
// the table is there. The phrase search asks one word at a time, so it is
// given the index; the others look their matches up many at a time in the
// table (GatheredLevels), which is read on a thread of its own while the
// search runs: whether it could be had is known only once it has been read
// (unavailableTable).
LevelSource levelsFor(const Request& request, std::string& problem)
{
    const bool needed = request.options.needsLevels();
    const bool phrases = request.mode->mode == SearchMode::Phrases;
    if (!needed && !phrases)
        return {};
    if (!phrases)
        return LevelSource{nullptr, std::make_shared<const PendingLevelTable>(defaultLevelTablePath())};
    LevelTableLoad load = loadLevelTable(defaultLevelTablePath());
    if (load.status != LevelTableLoad::Status::Loaded) {
        if (needed)
            problem = levelProblem(load.message);
        return {};
    }
    return LevelSource{std::make_shared<const LevelIndex>(std::move(load.table)), nullptr};
}

// Waits for the table being read, if any: what is said when it could not be
// had. A table the options need is told before any other problem, as when it
// was read first.
std::optional<std::string> unavailableTable(const Query& query)
{
    const PendingLevelTable* table = query.levels().table.get();
    if (table == nullptr)
        return std::nullopt;
    const LevelTableLoad& load = table->wait();
    if (load.status == LevelTableLoad::Status::Loaded)
        return std::nullopt;
    return levelProblem(load.message);
}

} // namespace

// The list is read in pieces and searched as it comes: a search from the
// command line looks at each entry once, and holding the whole list first
// cost more than the search itself (see ListPieces).
int search(const Request& request, OutputStream& out, OutputStream& err)
{
    Query query = *request.compiled;
    try {
        std::string problem;
        query.useLevels(levelsFor(request, problem));
        if (!problem.empty()) {
            err.write(problem + "\n");
            return kExitFailure;
        }
    } catch (const std::exception& error) {
        // The program's own folder cannot be found, or memory ran out.
        err.write("vededa-find: " + std::string(error.what()) + "\n");
        return kExitFailure;
    }
    SourceResult list;
    try {
        list = openWordListSource(request.list ? std::optional(platform::pathFromArgument(*request.list))
                                               : std::nullopt);
    } catch (const std::exception& error) {
        // The program's own folder cannot be found.
        err.write(std::string(error.what()) + "\n");
        return kExitFailure;
    }
    if (list.status != SourceResult::Status::Opened) {
        err.write(unavailableTable(query).value_or(list.message) + "\n");
        return kExitFailure;
    }
    platform::ByteSource& source = *list.source;

    ConsoleView view(out, err);
    std::optional<PiecesOutcome> outcome;
    ListPieces::Failure failure = ListPieces::Failure::None;
    try {
        ListPieces pieces([&](char* into, std::size_t room) { return source.read(into, room); });
        outcome = request.countOnly ? countPieces(pieces, query) : searchPieces(pieces, view, query);
        failure = pieces.failure();
    } catch (const LevelTableUnavailable&) {
        err.write(*unavailableTable(query) + "\n");
        return kExitFailure;
    } catch (const std::bad_alloc&) {
        // Beyond the list's own buffer and the matches' bounded memory: an
        // entry longer than that memory, or a piece's entry table.
        err.write("vededa-find: Out of memory.\n");
        return kExitFailure;
    } catch (const HoldingError& error) {
        // The matches beyond that memory found no room in the temporary
        // file: nothing has been written yet.
        err.write("vededa-find: " + std::string(error.what()) + "\n");
        return kExitFailure;
    }
    if (!outcome) {
        if (std::optional<std::string> problem = unavailableTable(query)) {
            err.write(*problem + "\n");
            return kExitFailure;
        }
        const std::string reason = failure == ListPieces::Failure::OutOfMemory ? "Out of memory" : source.error();
        err.write(list.failureMessage(reason) + "\n");
        return kExitFailure;
    }
    view.finish(request.countOnly ? std::optional(outcome->listed) : std::nullopt, outcome->summary);
    return outcome->listed > 0 ? kExitListed : kExitNothingListed;
}

int runFind(const std::vector<std::string>& arguments, OutputStream& out, OutputStream& err)
{
    int status = kExitFailure;
    const Parsed parsed = parseArguments(arguments);
    if (parsed.request) {
        status = search(*parsed.request, out, err);
    } else {
        (parsed.answerIsError ? err : out).write(parsed.answer);
        status = parsed.answerIsError ? kExitFailure : kExitListed;
    }

    // Output that did not arrive turns any outcome into a failure.
    if (const int lost = out.close(); lost != 0) {
        err.write("vededa-find: cannot write to standard output: " + std::string(std::strerror(lost)) + "\n");
        status = kExitFailure;
    }
    if (err.close() != 0)
        status = kExitFailure;
    return status;
}

int findMain(int argc, char** argv)
{
    console::setUpStandardStreams();
    OutputStream out(stdout);
    OutputStream err(stderr);
    return runFind(platform::commandLineArguments(argc, argv), out, err);
}

} // namespace vededa::cli
