// The archive window following its folder, on the offscreen platform: one season file of the
// 120-season archive saved anew (as the main window saves: a new file renamed into place), timed
// from the save until every page of the window has taken the new archive in and the window is
// painted. The baseline in the same run is the floor of any such update: a bare
// QFileSystemWatcher told of the same save, and the one file read with the league reader.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/archive_on_disk.h"
#include "bench/ratios.h"
#include "files/disk.h"
#include "files/league_file.h"
#include "ui/application.h"
#include "ui/archive/archive_window.h"
#include "ui/main_window.h"

namespace {

using namespace velmora;

const bench::ArchiveOnDisk& OnDisk() {
    static const bench::ArchiveOnDisk archive(120);
    return archive;
}

// The season's file saved with one score changed, a different one each time.
void SaveChanged(int round) {
    const bench::ArchiveOnDisk& archive = OnDisk();
    const std::size_t which = static_cast<std::size_t>(round) % archive.paths().size();
    League league = bench::ArchiveSeason(static_cast<int>(which));
    league.games[static_cast<std::size_t>(round) % league.games.size()].score = round % 2 ? "3:0" : "0:3";
    WriteFileSafely(archive.paths()[which], WriteLeagueFile(league));
}

template <class Round>
double MedianMs(Round&& round, int rounds) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(round(i));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

bool WaitFor(const bool& flag) {
    const QDeadlineTimer deadline(5000);
    while (!flag && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 5);
    return flag;
}

void BM_ArchiveViewsAfterSave(benchmark::State& state) {
    ArchiveWindow* window = ShowArchiveWindow(QString::fromStdString(OnDisk().folder()));
    bool updated = false;
    QObject::connect(window->archive(), &LiveArchive::updated, window, [&updated] { updated = true; });
    WaitFor(updated);
    window->repaint();
    int round = 0;
    for (auto _ : state) {
        updated = false;
        const auto start = std::chrono::steady_clock::now();
        SaveChanged(++round);
        if (!WaitFor(updated)) {
            state.SkipWithError("the window never took the save in");
            break;
        }
        window->repaint();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Whatever the save set off beyond the first update is over before the next round.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ArchiveViewsAfterSave)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_BareWatchAndRead(benchmark::State& state) {
    const bench::ArchiveOnDisk& archive = OnDisk();
    QFileSystemWatcher watcher;
    watcher.addPath(QString::fromStdString(archive.folder()));
    bool told = false;
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&told] { told = true; });
    int round = 1000;
    for (auto _ : state) {
        told = false;
        const auto start = std::chrono::steady_clock::now();
        SaveChanged(++round);
        if (!WaitFor(told)) {
            state.SkipWithError("the watcher never told of the save");
            break;
        }
        const std::size_t which = static_cast<std::size_t>(round) % archive.paths().size();
        LeagueReadReport read = ReadLeagueFileReport(ReadWholeFile(archive.paths()[which]));
        benchmark::DoNotOptimize(read.league.games.data());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        QApplication::processEvents();
    }
}
BENCHMARK(BM_BareWatchAndRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmora::PrepareApplication();
    QApplication application(argc, argv);
    velmora::CreateForms();
    Form1->show();
    QApplication::processEvents();
    // The aim is in time; the ratio to the floor is printed beside it, with no aim of its own.
    const int result = velmora::bench::RunBenchmarks(argc, argv, {});
    if (result == 0) {
        ArchiveWindow* window = ShowArchiveWindow(QString::fromStdString(OnDisk().folder()));
        bool updated = false;
        QObject::connect(window->archive(), &LiveArchive::updated, window, [&updated] { updated = true; });
        WaitFor(updated);
        const double views = MedianMs(
            [&](int i) {
                updated = false;
                QElapsedTimer timer;
                timer.start();
                SaveChanged(5000 + i);
                WaitFor(updated);
                window->repaint();
                const double ms = timer.nsecsElapsed() / 1e6;
                QApplication::processEvents();
                return ms;
            },
            21);
        QFileSystemWatcher watcher;
        watcher.addPath(QString::fromStdString(OnDisk().folder()));
        bool told = false;
        QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [&told] { told = true; });
        const double floor = MedianMs(
            [&](int i) {
                told = false;
                QElapsedTimer timer;
                timer.start();
                SaveChanged(7000 + i);
                WaitFor(told);
                const std::size_t which = static_cast<std::size_t>(7000 + i) % OnDisk().paths().size();
                benchmark::DoNotOptimize(
                    ReadLeagueFileReport(ReadWholeFile(OnDisk().paths()[which])).league.games.data());
                const double ms = timer.nsecsElapsed() / 1e6;
                QApplication::processEvents();
                return ms;
            },
            21);
        std::printf(
            "\nOne season of the 120 saved, until every view has it and the window is painted (median of "
            "21): %.1f ms (aim under 150 ms: %s; %d ms of it the wait for a burst of changes to settle); "
            "the floor, a bare watcher told and the one file read: %.1f ms; ratio %.1fx\n",
            views, views < 150 ? "met" : "MISSED", LiveArchive::kSettleMilliseconds, floor, views / floor);
    }
    velmora::DestroyForms();
    return result;
}
