// The More panel's As you type and List on the offscreen platform: typing a
// query at eight keys a second (how long after the last key the full
// results' summary is painted, quiet time included, and the longest stretch
// in which the window handled no events while typing), and loading the list
// chosen from the List drop-down (the longest stretch without events while it
// loads, then the first search on it against the same search on a window
// that started with it).
//
//   QT_QPA_PLATFORM=offscreen vededa-live-bench [--list=PATH] [--runs=N]

#include "bench/EventGapMeter.h"
#include "bench/PaintWatch.h"

#include "search/SearchRun.h"
#include "search/WordListLoader.h"
#include "tests/support/CompiledQuery.h"
#include "tests/support/CountingView.h"
#include "tests/support/TempDir.h"
#include "window/ApplicationSetup.h"
#include "window/EntryField.h"
#include "window/FormModes.h"
#include "window/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vededa::testing_support::compiled;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultList = "/usr/share/dict/american-english-insane";
// The limit of one wait: a window that never gets where it should ends the wait after a minute
// instead of hanging the bench.
constexpr int kWaitLimitMs = 60000;
// Eight keys a second.
constexpr int kKeyIntervalMs = 125;

// Sorts its own copy, so the caller's values keep their order. An even count gives the mean of the
// two middle values: for 3, 5, 8 and 20, middle is 2 and the result (5 + 8) / 2 = 6.5. The vector
// must not be empty, which main ensures by asking for at least one run.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Needs at least one value too, since it dereferences what max_element returns.
double worst(const std::vector<double>& values)
{
    return *std::max_element(values.begin(), values.end());
}

QString expectedStatus(const vededa::WordList& list, vededa::SearchMode mode, const std::string& query)
{
    vededa::testing_support::CountingView counter;
    counter.keepStatus = true;
    vededa::SearchRun(list, counter).run(compiled(mode, query));
    return QString::fromStdString(counter.status);
}

// Handles events for `ms` milliseconds, as the event loop does between keys.
void spin(int ms)
{
    QElapsedTimer waited;
    waited.start();
    // processEvents returns as soon as nothing is pending, so this polls until the time is up
    // rather than sleeping; timers that fall due meanwhile still fire.
    while (!waited.hasExpired(ms))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Tests done() before handling any events, so a condition already met costs nothing, and once more
// after the loop, so one met by the last batch of events still counts when the limit has passed.
bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && !waited.hasExpired(kWaitLimitMs))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void showForTheBench(TForm1& form)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not exposed\n");
        std::exit(2);
    }
}

struct Typing {
    double afterLastKeyMs = 0;
    double longestStretchMs = 0;
};

// Types `query` into the cleared entry at eight keys a second with As you
// type on, then waits for the summary of the whole query to be painted.
Typing typeQuery(TForm1& form, vededa::SearchMode mode, const QString& query, const QString& expected)
{
    form.Edit1->clear();
    vededa::window::modeButton(form, mode)->setChecked(true);
    waitUntil([&] { return !form.searchRunning() && !form.searchDue(); });
    spin(50);

    vededa::bench::EventGapMeter gaps;
    vededa::bench::PaintWatch watch(*form.StatusBar1);
    gaps.start();
    for (qsizetype i = 0; i < query.size(); ++i) {
        if (i > 0)
            spin(kKeyIntervalMs);
        if (i + 1 == query.size())
            watch.expect(expected);
        QTest::keyClick(form.Edit1, query[i].toLatin1());
    }
    const bool painted = waitUntil([&] { return watch.seen(); });
    const double stretch = gaps.stop();
    if (!painted) {
        std::fprintf(stderr, "'%s' never painted (shows '%s')\n", qPrintable(expected),
                     qPrintable(form.StatusBar1->currentMessage()));
        std::exit(2);
    }
    return {watch.elapsedMs(), stretch};
}

// One window serves every row and run, with typeQuery resetting it each time. The window gets the
// list by path, while words is the copy main loaded, used only to work out the expected summaries.
void runTyping(const fs::path& list, const vededa::WordList& words, int runs)
{
    TForm1 form(list);
    showForTheBench(form);
    form.More->setOpen(true);
    form.More->asYouType->setChecked(true);
    struct Row {
        const char* name;
        vededa::SearchMode mode;
        const char* query;
    };
    const Row rows[] = {
        {"Contains 'tion'", vededa::SearchMode::Contains, "tion"},
        {"Fill In 'c**t'", vededa::SearchMode::FillIn, "c**t"},
        {"Unscramble 'listen'", vededa::SearchMode::Unscramble, "listen"},
    };
    std::printf("%-24s %12s %12s %12s %12s\n", "Typed at 8 keys/s", "last key to", "", "stretch", "");
    std::printf("%-24s %12s %12s %12s %12s\n", "", "summary, med", "worst", "median", "worst");
    for (const Row& row : rows) {
        // Worked out before the runs, so this search falls in no timed stretch.
        const QString expected = expectedStatus(words, row.mode, row.query);
        std::vector<double> latencies;
        std::vector<double> stretches;
        for (int run = 0; run < runs; ++run) {
            const Typing typing = typeQuery(form, row.mode, QString::fromLatin1(row.query), expected);
            latencies.push_back(typing.afterLastKeyMs);
            stretches.push_back(typing.longestStretchMs);
        }
        std::printf("%-24s %9.1f ms %9.1f ms %9.1f ms %9.1f ms\n", row.name, median(latencies), worst(latencies),
                    median(stretches), worst(stretches));
        // Shows each row as soon as its runs are done, even when the output goes to a pipe.
        std::fflush(stdout);
    }
    std::printf("(targets: summary at most 150 ms after the last key, quiet time of 50 ms included;\n"
                " stretch, the longest time the window handled no events while typing: at most 50 ms)\n");
}

// One Find, from the click until its summary is painted.
double timeFind(TForm1& form, const QString& expected)
{
    // The mode and text are set, and the events they cause handled, before the watch exists, so
    // that the time is that of the click. The expected text must be the summary of this same query
    // on the form's list.
    form.Contains->setChecked(true);
    form.Edit1->setText(QStringLiteral("tion"));
    QCoreApplication::processEvents();
    vededa::bench::PaintWatch watch(*form.StatusBar1);
    watch.expect(expected);
    form.Button1->click();
    waitUntil([&] { return watch.seen(); });
    return watch.elapsedMs();
}

// Each run builds two new windows, one that starts on a tiny list and switches to the real one and
// one that starts on the real one, so that each timed Find is the first in its window.
void runLoading(const fs::path& list, const vededa::WordList& words, int runs)
{
    const vededa::testing_support::TempDir scratch;
    const fs::path small = scratch.path() / "small.txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // window opens it.
    std::ofstream(small) << "act\ncat\ntac\n";
    const QString expected = expectedStatus(words, vededa::SearchMode::Contains, "tion");

    std::vector<double> loads;
    std::vector<double> stretches;
    std::vector<double> firstChosen;
    std::vector<double> firstStart;
    for (int run = 0; run < runs; ++run) {
        {
            TForm1 form(small);
            showForTheBench(form);
            form.listChoice().setFolders({}, scratch.path() / "none");
            form.More->setOpen(true);
            spin(50);
            vededa::bench::EventGapMeter gaps;
            QElapsedTimer loading;
            gaps.start();
            loading.start();
            form.listChoice().choose(list);
            // Waiting has to handle events, since the gap meter's timer fires only then.
            waitUntil([&] { return !form.listChoice().loading(); });
            loads.push_back(static_cast<double>(loading.nsecsElapsed()) / 1e6);
            stretches.push_back(gaps.stop());
            // The gap meter has stopped by now, so this Find does not add to the loading stretch.
            firstChosen.push_back(timeFind(form, expected));
        }
        {
            TForm1 form(list);
            showForTheBench(form);
            firstStart.push_back(timeFind(form, expected));
        }
    }
    std::printf("\nThe list chosen from the List drop-down (median of %d, worst in brackets):\n", runs);
    std::printf("  loaded in %.1f ms (%.1f); longest stretch without events while loading %.1f ms (%.1f)"
                " (target: at most 50 ms)\n",
                median(loads), worst(loads), median(stretches), worst(stretches));
    std::printf("  first Find Contains 'tion' until painted: on the chosen list %.1f ms (%.1f), on a window\n"
                "  started with it %.1f ms (%.1f) (target: as fast)\n",
                median(firstChosen), worst(firstChosen), median(firstStart), worst(firstStart));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vededa::window::setUpApplication();
    fs::path list = kDefaultList;
    int runs = 5;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        // Both prefixes are seven characters long, hence mid(7). A run count that is no number
        // reads as 0 and is raised to 1, which median and worst rely on.
        if (argument.startsWith(QStringLiteral("--list=")))
            list = argument.mid(7).toStdString();
        else if (argument.startsWith(QStringLiteral("--runs=")))
            runs = std::max(1, argument.mid(7).toInt());
    }
    // This copy gives the expected summaries and the entry count; loading it first also ends the
    // bench with 2 before any window is made when the list cannot be read.
    const vededa::LoadResult loaded = vededa::loadWordList(list);
    if (loaded.status != vededa::LoadResult::Status::Loaded) {
        std::fprintf(stderr, "No word list at %s (Debian: apt-get install wamerican-insane)\n", list.string().c_str());
        return 2;
    }
    std::printf("As you type and List on the '%s' platform; list %s (%zu entries); %d runs each\n\n",
                qPrintable(QApplication::platformName()), list.string().c_str(), loaded.list.count(), runs);
    runTyping(list, loaded.list, runs);
    runLoading(list, loaded.list, runs);
    return 0;
}
