#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace vededa::bench {

// The usual console output, followed by one table that sets every row against
// the two floors measured in the same run over the same buffer: counting the
// lines with one memchr per line, and one memchr over the whole buffer for a
// byte that is not there. Benchmarks are named "row/column" (the column being
// the list size, e.g. "1x"); each cell is the median over the repetitions of
// the CPU time per iteration, which other programs on a busy machine disturb
// less than the wall clock.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `rows` and `columns` fix the order of the table (runs may come
    // interleaved).
    RatioReporter(std::vector<std::string> rows, std::vector<std::string> columns, std::string lineFloorRow,
                  std::string memchrFloorRow);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    double medianSeconds(const std::string& row, const std::string& column) const;
    void printTable(std::ostream& out) const;

    std::vector<std::string> rows_;
    std::vector<std::string> columns_;
    std::string lineFloorRow_;
    std::string memchrFloorRow_;
    std::map<std::pair<std::string, std::string>, std::vector<double>> seconds_;
};

} // namespace vededa::bench
