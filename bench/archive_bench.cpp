// The clan archive on 120 seasons of 101 players (120 files, 606,000 games), the files in the page
// cache: reading and computing everything of the archive (seasons, players, aliases, all-time
// table, head-to-head, ratings) against only reading the same files with the league reader; the
// site export against writing each season's HTML5 page alone; growth from 10 to 120 seasons.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>

#include "bench/archive_on_disk.h"
#include "bench/ratios.h"
#include "files/archive_disk.h"
#include "files/archive_folder.h"
#include "files/archive_json.h"
#include "files/archive_site.h"
#include "files/disk.h"
#include "files/html5_export.h"
#include "files/league_file.h"

namespace {

using namespace velmora;
using velmora::bench::ArchiveOnDisk;

constexpr int kSizes[] = {10, 20, 40, 80, 120};

const ArchiveOnDisk& OnDisk(int seasons) {
    static std::map<int, std::unique_ptr<ArchiveOnDisk>> archives;
    auto& archive = archives[seasons];
    if (!archive)
        archive = std::make_unique<ArchiveOnDisk>(seasons);
    return *archive;
}

// The baseline: every season file read from the page cache and through the league reader.
void ReadFiles(const ArchiveOnDisk& archive) {
    for (const std::string& path : archive.paths()) {
        LeagueReadReport read = ReadLeagueFileReport(ReadWholeFile(path));
        benchmark::DoNotOptimize(read.league.games.data());
    }
}

// Everything of the archive from nothing: the folder listed, each file read and its season
// computed, then the players, aliases, all-time table, head-to-head and ratings.
std::shared_ptr<const ArchiveSnapshot> Load(const ArchiveOnDisk& archive) {
    ArchiveFolder folder(archive.folder());
    return folder.Refresh();
}

void BM_ReadArchiveFiles(benchmark::State& state, int seasons) {
    const ArchiveOnDisk& archive = OnDisk(seasons);
    for (auto _ : state)
        ReadFiles(archive);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(archive.bytes()));
}

void BM_ArchiveLoad(benchmark::State& state, int seasons) {
    const ArchiveOnDisk& archive = OnDisk(seasons);
    for (auto _ : state) {
        auto snapshot = Load(archive);
        benchmark::DoNotOptimize(snapshot->archive.players.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(archive.bytes()));
}

// The part over all seasons alone, from seasons already computed.
void BM_BuildArchive(benchmark::State& state) {
    const auto snapshot = Load(OnDisk(120));
    const std::vector<std::shared_ptr<const SeasonData>> seasons = snapshot->archive.seasons;
    for (auto _ : state) {
        Archive archive = BuildArchive(seasons);
        benchmark::DoNotOptimize(archive.players.data());
    }
}
BENCHMARK(BM_BuildArchive)->Unit(benchmark::kMillisecond);

void BM_ArchiveJson(benchmark::State& state) {
    const auto snapshot = Load(OnDisk(120));
    for (auto _ : state) {
        std::string json = WriteArchiveJson(*snapshot, {});
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_ArchiveJson)->Unit(benchmark::kMillisecond);

// The site as the command line writes it: the folder read with its leagues, every page made,
// the whole built beside the old site, flushed and swapped in.
void SiteExport(const ArchiveOnDisk& archive) {
    const auto snapshot = ReadArchiveFolder(archive.folder(), {.allow_short = false, .keep_leagues = true});
    WriteFolderSafely(archive.scratch() + "/site", WriteArchiveSite(*snapshot, {}), kSiteMarker);
}

// Its baseline: each season file read and its HTML5 page written to a file of a new folder, the
// folder flushed once at the end as the site's is.
void SeasonPagesOnly(const ArchiveOnDisk& archive) {
    const std::string folder = archive.scratch() + "/pages";
    ::mkdir(folder.c_str(), 0700);
    for (std::size_t i = 0; i < archive.paths().size(); ++i) {
        const League league = ReadLeagueFileReport(ReadWholeFile(archive.paths()[i])).league;
        const std::string page = WriteHtml5Page(league);
        const std::string path = folder + "/" + std::to_string(i) + ".html";
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(page.data(), 1, page.size(), file);
        std::fclose(file);
    }
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

void BM_SiteExport(benchmark::State& state) {
    const ArchiveOnDisk& archive = OnDisk(120);
    for (auto _ : state)
        SiteExport(archive);
}
BENCHMARK(BM_SiteExport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeasonPagesOnly(benchmark::State& state) {
    const ArchiveOnDisk& archive = OnDisk(120);
    for (auto _ : state)
        SeasonPagesOnly(archive);
}
BENCHMARK(BM_SeasonPagesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class Run>
double MedianMs(Run&& run, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The aims in time, and the growth: plain runs on one thread, medians.
void PrintTimeAims() {
    const ArchiveOnDisk& full = OnDisk(120);
    std::printf("\nThe archive of 120 seasons: %zu files, %zu bytes, %zu games\n", full.paths().size(),
                full.bytes(), full.paths().size() * kMaxGames);
    const double read = MedianMs([&] { ReadFiles(full); }, 9);
    const double load = MedianMs([&] { benchmark::DoNotOptimize(Load(full).get()); }, 9);
    std::printf(
        "everything of the archive computed: %.1f ms (aim under 1000 ms: %s); only reading the files: %.1f "
        "ms; "
        "ratio %.2fx (aim under 3x: %s)\n",
        load, load < 1000 ? "met" : "MISSED", read, load / read, load / read < 3 ? "met" : "MISSED");
    const double site = MedianMs([&] { SiteExport(full); }, 5);
    const double pages = MedianMs([&] { SeasonPagesOnly(full); }, 5);
    std::printf(
        "site export: %.1f ms (aim under 2000 ms: %s); the season pages alone: %.1f ms; ratio %.2fx\n", site,
        site < 2000 ? "met" : "MISSED", pages, site / pages);

    // Growth: every size in turn in each of 11 rounds, so that a busy moment of the machine
    // touches all sizes alike; the median of each size, the time per season, and a straight line.
    std::printf("\nGrowth from 10 to 120 seasons (median of 11 rounds, the sizes in turn in each)\n");
    std::printf("%8s %12s %14s %12s %14s\n", "seasons", "archive ms", "ms per season", "reading ms",
                "ms per season");
    constexpr int kRounds = 11;
    std::vector<std::vector<double>> loads(std::size(kSizes)), reads(std::size(kSizes));
    auto once = [](auto&& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < std::size(kSizes); ++i) {
            const ArchiveOnDisk& archive = OnDisk(kSizes[i]);
            loads[i].push_back(once([&] { benchmark::DoNotOptimize(Load(archive).get()); }));
            reads[i].push_back(once([&] { ReadFiles(archive); }));
        }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const double t = median(loads[i]), r = median(reads[i]);
        std::printf("%8d %12.1f %14.3f %12.1f %14.3f\n", kSizes[i], t, t / kSizes[i], r, r / kSizes[i]);
        xs.push_back(kSizes[i]);
        ys.push_back(t);
    }
    const double mx = std::accumulate(xs.begin(), xs.end(), 0.0) / xs.size();
    const double my = std::accumulate(ys.begin(), ys.end(), 0.0) / ys.size();
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sxy += (xs[i] - mx) * (ys[i] - my);
        sxx += (xs[i] - mx) * (xs[i] - mx);
        syy += (ys[i] - my) * (ys[i] - my);
    }
    const double slope = sxy / sxx;
    const double r2 = syy > 0 ? sxy * sxy / (sxx * syy) : 1;
    // No worse than linear: the last step's time a season within 1.25x of the first size's.
    const double firstStep = ys.front() / xs.front();
    const double lastStep = (ys.back() - ys[ys.size() - 2]) / (xs.back() - xs[xs.size() - 2]);
    std::printf(
        "straight line: %.3f ms a season + %.1f ms, R^2 %.4f; the last step (80 to 120) costs %.3f ms a "
        "season, "
        "%.2fx the time a season at 10 (linear, aim within 1.25x: %s)\n",
        slope, my - slope * mx, r2, lastStep, lastStep / firstStep,
        lastStep / firstStep <= 1.25 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    for (const int n : kSizes) {
        benchmark::RegisterBenchmark(("BM_ReadArchiveFiles_" + std::to_string(n)).c_str(),
                                     BM_ReadArchiveFiles, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ArchiveLoad_" + std::to_string(n)).c_str(), BM_ArchiveLoad, n)
            ->Unit(benchmark::kMillisecond);
    }
    const int result = velmora::bench::RunBenchmarks(argc, argv,
                                                     {
                                                         {"BM_ArchiveLoad_120", "BM_ReadArchiveFiles_120", 3},
                                                         {"BM_ArchiveLoad_10", "BM_ReadArchiveFiles_10", 3},
                                                         {"BM_SiteExport", "BM_SeasonPagesOnly", 3},
                                                     });
    if (result == 0)
        PrintTimeAims();
    return result;
}
