/*
 * Gathers the CPU time per iteration of benchmark runs by row and column, while the base class
 * prints them as usual. ReportRuns fills the map as results arrive; Finalize then prints the table
 * from the medians. A time of 0 means "not measured" here: it can leave out a row or turn a ratio
 * into a dash.
 */
#include "bench/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace vededa::bench {

namespace {

// Keeps the order of first appearance, so names given to the constructor hold their places and new
// ones go to the end.
void addOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

std::string fixed(double value, int decimals)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Text at least as wide as the column comes back whole; without that test the unsigned subtraction
// would wrap around to a huge count.
std::string padded(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string rightAligned(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

} // namespace

RatioReporter::RatioReporter(std::vector<std::string> rows, std::vector<std::string> columns, std::string lineFloorRow,
                             std::string memchrFloorRow)
    : benchmark::ConsoleReporter(OO_Tabular), rows_(std::move(rows)), columns_(std::move(columns)),
      lineFloorRow_(std::move(lineFloorRow)), memchrFloorRow_(std::move(memchrFloorRow))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        // Single repetitions, or (with --benchmark_report_aggregates_only) the
        // median the library computed over them.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // Other aggregates, such as the mean or the deviation, must not mix with the times, and
        // zero iterations would divide by zero below.
        if ((run.run_type != Run::RT_Iteration && !median) || run.error_occurred || run.iterations == 0)
            continue;
        const std::string name = run.run_name.str();
        // The last slash splits the name, so "find/long/1x" gives row "find/long" and column "1x".
        // Without a slash the whole name is the row and the column is empty.
        const std::size_t slash = name.rfind('/');
        const std::string row = name.substr(0, slash);
        const std::string column = slash == std::string::npos ? "" : name.substr(slash + 1);
        addOnce(rows_, row);
        addOnce(columns_, column);
        // The accumulated time is a total over the iterations: 0.5 s over 100 of them gives 5 ms.
        const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
        // A ready median replaces what the cell holds, while single repetitions collect there for
        // medianSeconds.
        if (median)
            seconds_[{row, column}] = {seconds};
        else
            seconds_[{row, column}].push_back(seconds);
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::medianSeconds(const std::string& row, const std::string& column) const
{
    const auto found = seconds_.find({row, column});
    if (found == seconds_.end() || found->second.empty())
        return 0;
    // Sorting a copy leaves the map as it is. An even count averages the middle two: 1, 2, 3 and 4
    // give 2.5.
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void RatioReporter::printTable(std::ostream& out) const
{
    if (columns_.empty())
        return;
    constexpr std::size_t kRowWidth = 30;
    constexpr std::size_t kCellWidth = 10;
    out << "\nMedian CPU time per pass (ms), and its ratio to the floors over the same buffer\n"
        << "(x line: counting lines with one memchr per line; x scan: one memchr over the whole buffer)\n\n"
        << padded("", kRowWidth);
    for (const std::string& column : columns_) {
        out << rightAligned(column + " ms", kCellWidth) << rightAligned("x line", kCellWidth)
            << rightAligned("x scan", kCellWidth);
    }
    if (columns_.size() > 1)
        out << rightAligned(columns_.back() + "/" + columns_.front(), kCellWidth);
    out << '\n';

    for (const std::string& row : rows_) {
        // A row without a time in the first column is left out, for instance one that a benchmark
        // filter skipped.
        if (medianSeconds(row, columns_.front()) == 0)
            continue;
        out << padded(row, kRowWidth);
        for (const std::string& column : columns_) {
            const double seconds = medianSeconds(row, column);
            const double lineFloor = medianSeconds(lineFloorRow_, column);
            const double scanFloor = medianSeconds(memchrFloorRow_, column);
            out << rightAligned(fixed(seconds * 1e3, 3), kCellWidth)
                << rightAligned(lineFloor > 0 ? fixed(seconds / lineFloor, 2) : "-", kCellWidth)
                << rightAligned(scanFloor > 0 ? fixed(seconds / scanFloor, 2) : "-", kCellWidth);
        }
        if (columns_.size() > 1) {
            const double first = medianSeconds(row, columns_.front());
            const double last = medianSeconds(row, columns_.back());
            out << rightAligned(first > 0 ? fixed(last / first, 2) : "-", kCellWidth);
        }
        out << '\n';
    }
    out.flush();
}

void RatioReporter::Finalize()
{
    // The base class finishes its own output first, so the table comes after it.
    ConsoleReporter::Finalize();
    printTable(GetOutputStream());
}

} // namespace vededa::bench
