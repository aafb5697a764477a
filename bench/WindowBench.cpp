// The window on the offscreen platform: how long from Find until the final
// status is painted, the longest stretch in which the window handled no
// events, the peak memory and what a shown line takes, for a small result,
// 100,000 lines, the whole list and, asked for, the list repeated; and the
// window's way of filling the result area against appending the lines one by
// one.
//
//   QT_QPA_PLATFORM=offscreen vededa-window-bench [--list=PATH] [--runs=N] [--repeat=N]
//   QT_QPA_PLATFORM=offscreen vededa-window-bench --list=PATH --mode=NAME (--query=TEXT | --query-file=PATH)
//
// --repeat=10 adds a blank Begins With over the list ten times over, beside
// the whole list's, for how the time, the longest stretch and the memory per
// shown line grow with the result. --mode with a query runs that one Find
// alone (the More panel open, for its modes), for the longest stretch of a
// search that lists little but works long: a pattern over a huge list, over
// entries of 200 KB, a pattern of 100,000 characters.

#include "bench/EventGapMeter.h"
#include "bench/MemoryUse.h"
#include "bench/PaintWatch.h"

#include "search/Modes.h"
#include "search/SearchRun.h"
#include "search/TextOps.h"
#include "search/WordListLoader.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/CountingView.h"
#include "tests/support/TempDir.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/FormModes.h"
#include "window/ResultWriter.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using vededa::testing_support::compiled;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultList = "/usr/share/dict/american-english-insane";
constexpr int kWaitLimitMs = 60000;

std::string expectedStatus(const fs::path& list, vededa::SearchMode mode, const std::string& typed)
{
    const vededa::LoadResult loaded = vededa::loadWordList(list);
    // The status text the window must end with.
    vededa::testing_support::CountingView counter;
    counter.keepStatus = true;
    vededa::SearchRun(loaded.list, counter).run(compiled(mode, vededa::trimControlAndBlank(typed)));
    return counter.status;
}

struct Timing {
    double findToPaintMs = 0;
    double longestStretchMs = 0;
};

// Takes its values by copy, so the caller's order survives the sort. There must be at least one
// value, since an empty vector would be indexed out of range; the run counts in this bench are at
// least 1 for that reason.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Turns the event loop by hand, because the paint that sets seen() is delivered from it. Each turn
// handles events for up to about 5 ms, and the time limit is checked between turns, so a status
// that never comes ends the wait with false.
bool waitUntilPainted(const vededa::bench::PaintWatch& watch)
{
    QElapsedTimer waited;
    waited.start();
    while (!watch.seen() && !waited.hasExpired(kWaitLimitMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return watch.seen();
}

// One Find, timed from the click until the status bar is painted with the
// pass's summary.
Timing timeFind(TForm1& form, vededa::SearchMode mode, const QString& typed, const QString& expected)
{
    vededa::window::modeButton(form, mode)->setChecked(true);
    form.Edit1->setText(typed);
    QCoreApplication::processEvents();

    vededa::bench::PaintWatch watch(*form.StatusBar1);
    vededa::bench::EventGapMeter gaps;
    watch.expect(expected);
    gaps.start();
    form.Button1->click();
    const bool painted = waitUntilPainted(watch);
    Timing timing{watch.elapsedMs(), gaps.stop()};
    if (!painted) {
        std::fprintf(stderr, "status '%s' never painted (shows '%s')\n", qPrintable(expected),
                     qPrintable(form.StatusBar1->currentMessage()));
        std::exit(2);
    }
    return timing;
}

// Puts `lines` into the result area, then marks the status bar and waits for
// it to be painted, so that the result area's own repaint is included.
template <class Fill>
double timeFill(TForm1& form, const std::vector<std::string>& lines, Fill fill)
{
    // Emptying the area and handling the events that follow happen before the clock starts.
    // Clearing the status bar matters too: an earlier fill of the same size left the same text
    // there, and a paint of it would count as the end of this one.
    form.Memo1->clear();
    form.StatusBar1->clearMessage();
    QCoreApplication::processEvents();
    vededa::bench::PaintWatch watch(*form.StatusBar1);
    const QString done = QStringLiteral("filled %1").arg(lines.size());
    watch.expect(done);
    fill(lines);
    // Shown after the fill has returned, so the text can't match before the lines are in.
    form.StatusBar1->showMessage(done);
    waitUntilPainted(watch);
    return watch.elapsedMs();
}

void appendOneByOne(TForm1& form, const std::vector<std::string>& lines)
{
    // The size is passed along, so a zero byte within a line doesn't cut it short.
    for (const std::string& line : lines)
        form.Memo1->appendPlainText(QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size())));
}

void appendInChunks(TForm1& form, const std::vector<std::string>& lines)
{
    vededa::window::ResultWriter writer(*form.Memo1);
    for (const std::string& line : lines)
        writer.add(line);
    writer.flush();
}

// Returns fewer lines than asked for when the list is shorter. The size is tested before reading,
// so no line is read and then dropped.
std::vector<std::string> firstLines(const fs::path& list, std::size_t count)
{
    // Binary mode keeps a carriage return as part of its line, and writeLines puts the bytes back
    // unchanged, with a line feed after each line.
    std::ifstream in(list, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (lines.size() < count && std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// The stream closes when the function returns, so the file is written out before a scenario opens
// it.
fs::path writeLines(const std::vector<std::string>& lines, const fs::path& folder, const std::string& name)
{
    const fs::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines)
        out << line << '\n';
    return path;
}

// The peak covers the whole life of the process and never falls, so a figure includes whatever ran
// before it.
double peakMiB()
{
    return static_cast<double>(vededa::bench::peakResidentMemoryBytes()) / (1024.0 * 1024.0);
}

// Shows the window as the program's main window, or ends the bench.
void showForTheBench(TForm1& form)
{
    form.show();
    // A window that isn't exposed gets no paints, and each later wait would run to its time limit.
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not exposed\n");
        std::exit(2);
    }
}

struct Scenario {
    const char* name;
    fs::path list;
    vededa::SearchMode mode;
    QString typed;
    const char* target;
};

struct ScenarioResult {
    double medianMs = 0;
    double stretchMs = 0;
    // Resident memory the shown lines added, per line, after the last run.
    double bytesPerLine = 0;
};

// `alone`: the one Find of --mode, with the More panel open (for its modes)
// and each run's longest stretch printed, since the first run over a list
// also makes its table of where entries start.
ScenarioResult runScenario(const Scenario& scenario, int runs, bool alone = false)
{
    TForm1 form(scenario.list);
    showForTheBench(form);
    if (alone)
        form.More->setOpen(true);
    const QString expected = QString::fromLocal8Bit(
        expectedStatus(scenario.list, scenario.mode, scenario.typed.toLocal8Bit().toStdString()));
    std::vector<double> times;
    std::vector<double> stretches;
    // What the shown lines take is measured from the window before its first
    // Find; each later Find clears the lines of the one before, as a user's
    // would.
    const std::size_t before = vededa::bench::residentMemoryBytes();
    for (int run = 0; run < runs; ++run) {
        const Timing timing = timeFind(form, scenario.mode, scenario.typed, expected);
        times.push_back(timing.findToPaintMs);
        stretches.push_back(timing.longestStretchMs);
    }
    const std::size_t after = vededa::bench::residentMemoryBytes();
    // Lines, not paragraphs: the area holds several lines to a paragraph.
    const auto lines = static_cast<double>(form.Memo1->toPlainText().count(QLatin1Char('\n')) + 1);
    ScenarioResult result{median(times), *std::max_element(stretches.begin(), stretches.end()),
                          after > before ? static_cast<double>(after - before) / lines : 0.0};
    std::printf("%-38s %9.1f %9.1f %9.1f %10.1f %8.0f   %s\n", scenario.name, result.medianMs,
                *std::max_element(times.begin(), times.end()), result.stretchMs, peakMiB(), result.bytesPerLine,
                scenario.target);
    if (alone) {
        std::printf("%-38s", "  stretch of each run, ms:");
        for (const double stretch : stretches)
            std::printf(" %.1f", stretch);
        std::printf("\n");
    }
    std::fflush(stdout);
    return result;
}

// A blank Begins With over the whole list as listed, longest first and
// commonest first, runs alternating in one window with the More panel open
// (which takes the level index).
void runOrderComparison(const fs::path& list, int runs)
{
    TForm1 form(list);
    showForTheBench(form);
    form.More->setOpen(true);
    const QString blank = QStringLiteral(" ");
    const QString expected = QString::fromLocal8Bit(expectedStatus(list, vededa::SearchMode::BeginsWith, " "));
    // The Order drop-down's items: as listed, longest first, A to Z, commonest first.
    constexpr int kOrders[] = {0, 1, 3};
    // One search commonest first before the timed ones, as a user's first,
    // and the list's levels it begins made, as they are a moment later.
    form.More->order->setCurrentIndex(3);
    timeFind(form, vededa::SearchMode::BeginsWith, blank, expected);
    form.listLevels().wait();
    std::vector<double> times[3];
    for (int run = 0; run < runs; ++run) {
        for (int which = 0; which < 3; ++which) {
            form.More->order->setCurrentIndex(kOrders[which]);
            const Timing timing = timeFind(form, vededa::SearchMode::BeginsWith, blank, expected);
            times[which].push_back(timing.findToPaintMs);
        }
    }
    const double asListed = median(times[0]);
    const double longestFirst = median(times[1]);
    const double commonestFirst = median(times[2]);
    std::printf("\nBegins With blank, whole list, More panel open (median of %d alternating runs):\n", runs);
    std::printf("  as listed %.1f ms, longest first %.1f ms: %.3f times (target: within 1.1)\n", asListed, longestFirst,
                longestFirst / asListed);
    std::printf("  commonest first %.1f ms: %.3f times longest first (target: at most 1)\n", commonestFirst,
                commonestFirst / longestFirst);
    std::fflush(stdout);
}

// Both ways fill the same area with the same lines, in turn. The heading prints the number of
// lines read, which may be below `count`, and medians of 500 ms and 20 ms print as 25x.
void runFillComparison(const fs::path& list, std::size_t count, int runs)
{
    TForm1 form(list);
    showForTheBench(form);
    const std::vector<std::string> lines = firstLines(list, count);
    std::vector<double> oneByOne;
    std::vector<double> chunks;
    for (int run = 0; run < runs; ++run) {
        oneByOne.push_back(timeFill(form, lines, [&](const auto& l) { appendOneByOne(form, l); }));
        chunks.push_back(timeFill(form, lines, [&](const auto& l) { appendInChunks(form, l); }));
    }
    const double slow = median(oneByOne);
    const double fast = median(chunks);
    std::printf("\n%zu lines into the result area, until painted (median of %d):\n"
                "  one by one (appendPlainText per line)  %9.1f ms\n"
                "  the window's way (chunks, one insert)  %9.1f ms   %.0fx faster (target: at least 20x)\n",
                lines.size(), runs, slow, fast, slow / fast);
}

struct Options {
    fs::path list = kDefaultList;
    int runs = 5;
    // The list repeated this many times for the last scenario; 1: none.
    int repeat = 1;
    // One Find alone: its mode's command-line name and its query.
    std::string mode;
    std::string query;
    // Only the orders' comparison.
    bool ordersOnly = false;
};

Options parseOptions(const QStringList& arguments)
{
    Options options;
    for (const QString& argument : arguments.mid(1)) {
        if (argument.startsWith(QStringLiteral("--list=")))
            options.list = argument.mid(7).toStdString();
        else if (argument == QStringLiteral("--orders-only"))
            options.ordersOnly = true;
        else if (argument.startsWith(QStringLiteral("--runs=")))
            options.runs = std::max(1, argument.mid(7).toInt());
        else if (argument.startsWith(QStringLiteral("--repeat=")))
            options.repeat = std::max(1, argument.mid(9).toInt());
        else if (argument.startsWith(QStringLiteral("--mode=")))
            options.mode = argument.mid(7).toStdString();
        else if (argument.startsWith(QStringLiteral("--query=")))
            options.query = argument.mid(8).toLocal8Bit().toStdString();
        else if (argument.startsWith(QStringLiteral("--query-file="))) {
            std::ifstream in(argument.mid(13).toStdString(), std::ios::binary);
            options.query.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return options;
}

fs::path writeRepeated(const fs::path& list, int times, const fs::path& folder)
{
    std::ifstream in(list, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    const fs::path path = folder / ("repeated-" + std::to_string(times) + "x.txt");
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < times; ++i)
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vededa::window::setUpApplication();
    const Options options = parseOptions(QApplication::arguments());
    if (!fs::is_regular_file(options.list)) {
        std::fprintf(stderr, "No word list at %s (Debian: apt-get install wamerican-insane)\n",
                     options.list.string().c_str());
        return 2;
    }
    if (!options.mode.empty()) {
        const vededa::ModeInfo* mode = vededa::modeNamed(options.mode);
        if (mode == nullptr) {
            std::fprintf(stderr, "No mode named %s\n", options.mode.c_str());
            return 2;
        }
        const std::string name = std::string(mode->name) + " of " + std::to_string(options.query.size())
            + " bytes: " + options.query.substr(0, 12);
        std::printf("List %s; %d runs\n%-38s %9s %9s %9s %10s %8s   %s\n", options.list.string().c_str(), options.runs,
                    "Find until the final status is painted", "median", "worst", "stretch", "peak RSS", "per line",
                    "target");
        runScenario(
            {name.c_str(), options.list, mode->mode, QString::fromLocal8Bit(options.query), "stretch at most 50 ms"},
            options.runs, true);
        return 0;
    }
    const vededa::testing_support::TempDir scratchFolder;
    const fs::path& scratch = scratchFolder.path();
    if (options.ordersOnly) {
        runOrderComparison(options.list, std::max(3, options.runs / 2));
        return 0;
    }
    const fs::path hundredThousand = writeLines(firstLines(options.list, 100000), scratch, "first-100000.txt");
    const QString blank = QStringLiteral(" "); // Find trims it to the empty query: every entry

    std::printf("Window on the '%s' platform; list %s; %d runs each\n\n", qPrintable(QApplication::platformName()),
                options.list.string().c_str(), options.runs);
    std::printf("%-38s %9s %9s %9s %10s %8s   %s\n", "Find until the final status is painted", "median", "worst",
                "stretch", "peak RSS", "per line", "target");
    std::printf("%-38s %9s %9s %9s %10s %8s\n", "", "ms", "ms", "ms", "MiB", "bytes");
    runScenario({"Unscramble 'listen' (small result)", options.list, vededa::SearchMode::Unscramble,
                 QStringLiteral("listen"), "at most 40 ms (2 x the 20 ms pause)"},
                options.runs);
    runScenario(
        {"Begins With blank: 100,000 lines", hundredThousand, vededa::SearchMode::BeginsWith, blank, "within 500 ms"},
        options.runs);
    const ScenarioResult whole
        = runScenario({"Begins With blank: the whole list", options.list, vededa::SearchMode::BeginsWith, blank,
                       "within 3000 ms; stretch at most 50 ms; peak under 400 MiB"},
                      std::max(1, options.runs / 2));
    if (options.repeat > 1) {
        const fs::path repeated = writeRepeated(options.list, options.repeat, scratch);
        const std::string name = "Begins With blank: the list " + std::to_string(options.repeat) + " times";
        const std::string target
            = "within " + std::to_string(options.repeat + 1) + " x the whole list; stretch at most 50 ms";
        // Twice, so that the second Find clears the first's lines too.
        const ScenarioResult many
            = runScenario({name.c_str(), repeated, vededa::SearchMode::BeginsWith, blank, target.c_str()}, 2);
        std::printf("%-38s %9.2f times the whole list's time; %.0f against %.0f bytes per shown line\n", "",
                    many.medianMs / whole.medianMs, many.bytesPerLine, whole.bytesPerLine);
    }
    std::printf("(stretch: the longest time in which the window handled no events, worst run;\n"
                " peak RSS: the process's peak so far, so the last row is the peak with the whole list shown;\n"
                " per line: resident memory the shown lines added, per line)\n");

    runFillComparison(options.list, 10000, options.runs);
    runOrderComparison(options.list, std::max(3, options.runs / 2));

    return 0;
}
