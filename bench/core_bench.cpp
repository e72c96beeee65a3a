// The core on the full league, each figure against a plain pass over the same data measured in
// the same run: one scan of the game list, one copy of the bytes written, the file read from disk,
// one pass over the file's bytes. The footprint of the core's structures is printed after them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/footprint.h"
#include "bench/full_league.h"
#include "bench/league_on_disk.h"
#include "bench/ratios.h"
#include "files/disk.h"
#include "files/html_report.h"
#include "files/league_file.h"
#include "files/text_report.h"
#include "league/forecast.h"
#include "league/places.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace {

using namespace velmora;

// Built on the first call and kept until the process ends, so all the benchmarks read the same
// games and generating them is paid for once. A caller that fetches the league before its loop
// keeps that cost out of its timing.
const League& Full() {
    static const League league = bench::FullLeague();
    return league;
}

// One object for the whole process, made on first use and destroyed at exit, so its path can be
// used in every round of a loop.
const bench::FullLeagueFile& FullFile() {
    static const bench::FullLeagueFile file;
    return file;
}

// The writer's output, made once. It is the reader's input, the bytes of the copy floor and the
// size behind the byte rates.
const std::string& FileBytes() {
    static const std::string bytes = WriteLeagueFile(Full());
    return bytes;
}

const std::vector<ResultRow>& Results() {
    // The array is only scratch space here: CalcResults needs one to work on, but the rows alone
    // are kept, for the page writer.
    static const std::vector<ResultRow> rows = [] {
        StatsArray stats;
        return CalcResults(Full(), stats);
    }();
    return rows;
}

// Call this after the timing loop. The total is rounds times games, so 100 rounds over 5050 games
// report 505000 items, which the library turns into games per second.
void CountGames(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Full().games.size()));
}

// The cast brings the unsigned size to a signed type like that of the round count, so the product
// does not mix signs.
void CountBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}

// One copy of `bytes` into a new string, the floor for anything that writes them.
void CopyOf(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        std::string copy = bytes;
        // Exposing the buffer and then clobbering memory makes the compiler carry out the copy's
        // writes; otherwise it could drop a string that nobody reads. Allocating and freeing the
        // string are part of the floor.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    CountBytes(state, bytes.size());
}

// --- Baselines -------------------------------------------------------------------------------

// Touching every game once, reading its score bytes.
void BM_ScanGames(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        // Going through unsigned char keeps bytes above 127 from turning into huge values where
        // char is signed, and an unsigned sum may wrap without undefined behaviour. A score of
        // "2:1" adds 50 + 58 + 49 = 157.
        unsigned sum = 0;
        for (const Game& game : league.games)
            for (char c : game.score)
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    CountGames(state);
}
BENCHMARK(BM_ScanGames)->Unit(benchmark::kMicrosecond);

// A second, higher floor: every byte of every caption and score, as anything that reads the
// players of each game must touch them. Not one of the aims' baselines.
void BM_ScanGameBytes(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Game& game : league.games) {
            for (char c : game.caption)
                sum += static_cast<unsigned char>(c);
            for (char c : game.score)
                sum += static_cast<unsigned char>(c);
        }
        benchmark::DoNotOptimize(sum);
    }
    CountGames(state);
}
BENCHMARK(BM_ScanGameBytes)->Unit(benchmark::kMicrosecond);

void BM_CopyLeagueFileBytes(benchmark::State& state) {
    CopyOf(state, FileBytes());
}
BENCHMARK(BM_CopyLeagueFileBytes)->Unit(benchmark::kMicrosecond);

// The file's bytes into memory from the page cache, through the program's own file layer.
void BM_ReadWholeFile(benchmark::State& state) {
    const std::string& path = FullFile().path();
    for (auto _ : state) {
        // A new string each round, so its allocation and release belong to this baseline too.
        std::string bytes = ReadWholeFile(path);
        benchmark::DoNotOptimize(bytes.data());
    }
    // The rate uses the size of the bytes in memory, so it holds as long as the file on disk has
    // the same length.
    CountBytes(state, FileBytes().size());
}
BENCHMARK(BM_ReadWholeFile)->Unit(benchmark::kMicrosecond);

// One pass over the file's bytes, finding its line ends.
void BM_CountLineFeeds(benchmark::State& state) {
    const std::string& bytes = FileBytes();
    for (auto _ : state) {
        // Handing out the pointer in each round makes the compiler assume the bytes may have
        // changed, so it cannot count once and reuse the answer for the remaining rounds.
        benchmark::DoNotOptimize(bytes.data());
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n');
        benchmark::DoNotOptimize(lines);
    }
    CountBytes(state, bytes.size());
}
BENCHMARK(BM_CountLineFeeds)->Unit(benchmark::kMicrosecond);

void BM_CopyTextReportBytes(benchmark::State& state) {
    StatsArray stats;
    // This has to come before the writer, which reads the array filled here. The returned rows are
    // not needed and are dropped.
    CalcResults(Full(), stats);
    // The report is a temporary that lives until CopyOf returns, so it is written once, before the
    // loop, and only the copying is timed.
    CopyOf(state, WriteTextReport(Full(), stats));
}
BENCHMARK(BM_CopyTextReportBytes)->Unit(benchmark::kMicrosecond);

void BM_CopyHtmlPageBytes(benchmark::State& state) {
    CopyOf(state, WriteHtmlPage(Results(), Full().games));
}
BENCHMARK(BM_CopyHtmlPageBytes)->Unit(benchmark::kMicrosecond);

// --- Figures ---------------------------------------------------------------------------------

void BM_CalcResults(benchmark::State& state) {
    const League& league = Full();
    // One array serves all the rounds, so constructing it is not timed. From the second round on,
    // CalcResults receives it as the round before left it.
    StatsArray stats;
    for (auto _ : state) {
        std::vector<ResultRow> rows = CalcResults(league, stats);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    CountGames(state);
}
BENCHMARK(BM_CalcResults)->Unit(benchmark::kMicrosecond);

// Both passes, as the games page runs them.
void BM_RaceStats(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        RaceCounters lost = CountMapsLost(league.games);
        RaceCounters won = CountMapsWon(league.games);
        // Both results must be handed out: a pass whose counters go unused could be removed, and
        // the figure would then cover one pass instead of two.
        benchmark::DoNotOptimize(lost);
        benchmark::DoNotOptimize(won);
    }
    CountGames(state);
}
BENCHMARK(BM_RaceStats)->Unit(benchmark::kMicrosecond);

void BM_WriteLeagueFile(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        std::string bytes = WriteLeagueFile(league);
        benchmark::DoNotOptimize(bytes.data());
    }
    CountBytes(state, FileBytes().size());
}
BENCHMARK(BM_WriteLeagueFile)->Unit(benchmark::kMicrosecond);

// The reader on bytes already in memory.
void BM_ReadLeagueFile(benchmark::State& state) {
    const std::string& bytes = FileBytes();
    for (auto _ : state) {
        // The league is destroyed at the end of each round, so freeing its strings and vectors is
        // timed along with building them.
        League league = ReadLeagueFile(bytes);
        benchmark::DoNotOptimize(league.games.data());
    }
    CountBytes(state, bytes.size());
}
BENCHMARK(BM_ReadLeagueFile)->Unit(benchmark::kMicrosecond);

// What opening a league costs below the window: the disk read and the reader.
void BM_OpenLeagueFile(benchmark::State& state) {
    const std::string& path = FullFile().path();
    for (auto _ : state) {
        // The file's bytes are a temporary, freed at the end of this statement, so their release
        // is timed as well. Set beside BM_ReadLeagueFile, the difference is the cost of getting
        // the bytes from disk.
        League league = ReadLeagueFile(ReadWholeFile(path));
        benchmark::DoNotOptimize(league.games.data());
    }
    CountBytes(state, FileBytes().size());
}
BENCHMARK(BM_OpenLeagueFile)->Unit(benchmark::kMicrosecond);

// The report as saving it runs: the standings first, then the writer.
void BM_WriteTextReport(benchmark::State& state) {
    const League& league = Full();
    StatsArray stats;
    for (auto _ : state) {
        // Recomputed inside the loop on purpose. If this benchmark takes 900 us and
        // BM_WriteTextReportOnly 600 us, the standings account for about 300 us.
        CalcResults(league, stats);
        std::string bytes = WriteTextReport(league, stats);
        benchmark::DoNotOptimize(bytes.data());
    }
    CountGames(state);
}
BENCHMARK(BM_WriteTextReport)->Unit(benchmark::kMicrosecond);

// The writer alone, on standings computed beforehand: shows what the standings add above.
void BM_WriteTextReportOnly(benchmark::State& state) {
    const League& league = Full();
    StatsArray stats;
    CalcResults(league, stats);
    for (auto _ : state) {
        std::string bytes = WriteTextReport(league, stats);
        benchmark::DoNotOptimize(bytes.data());
    }
    CountGames(state);
}
BENCHMARK(BM_WriteTextReportOnly)->Unit(benchmark::kMicrosecond);

void BM_WriteHtmlPage(benchmark::State& state) {
    // The rows come ready from Results(), so unlike BM_WriteTextReport this figure leaves the
    // standings out.
    const std::vector<ResultRow>& rows = Results();
    const std::vector<Game>& games = Full().games;
    for (auto _ : state) {
        std::string bytes = WriteHtmlPage(rows, games);
        benchmark::DoNotOptimize(bytes.data());
    }
    CountGames(state);
}
BENCHMARK(BM_WriteHtmlPage)->Unit(benchmark::kMicrosecond);

// The full league with every other game unplayed again: the forecast's load, 2525 games to
// simulate in each season.
const League& HalfPlayed() {
    static const League league = [] {
        // A separate league is generated because Full() is shared with the other benchmarks and
        // must keep its scores.
        League l = bench::FullLeague();
        // Starting at index 0, games 0, 2, 4 and so on lose their score: of 5050 games, 2525
        // become unplayed and 2525 keep their result.
        for (std::size_t g = 0; g < l.games.size(); g += 2)
            l.games[g].score = std::string(kUnplayedScore);
        return l;
    }();
    return league;
}

// 10,000 seasons, the page's default: the fit, the outcome tables and the simulation.
void BM_Forecast(benchmark::State& state) {
    const League& league = HalfPlayed();
    for (auto _ : state) {
        Forecast forecast = ComputeForecast(league);
        benchmark::DoNotOptimize(forecast.rows.data());
    }
    // The call above passes no options, so this number has to be kept equal to the default count
    // of seasons, or the printed seasons per second will be wrong by the same factor.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Forecast)->Unit(benchmark::kMillisecond);

// A crafted file's caption: "  VS" repeated to 4 MB, a separator at every fourth byte.
const League& LongCaption() {
    static const League league = [] {
        League l;
        l.roster = {"Ann(Z)", "  VS  VS", "Bob(T)"};
        std::string caption;
        // Reserving first avoids regrowing the string. 4u << 20 is 4,194,304, a multiple of the
        // four bytes added at a time, so the loop ends exactly there after 1,048,576 appends.
        caption.reserve(4u << 20);
        while (caption.size() < (4u << 20))
            caption += "  VS";
        // The second game is an ordinary one between the two plain roster entries. The caption is
        // moved from here and must not be read afterwards.
        l.games = {{std::move(caption), "2:1"}, {"Ann(Z)  VS  Bob(T)", "0:3"}};
        return l;
    }();
    return league;
}

// What the results page, the text report and the page each run on it.
void BM_LongCaptionStandings(benchmark::State& state) {
    StatsArray stats;
    for (auto _ : state) {
        std::vector<ResultRow> rows = CalcResults(LongCaption(), stats);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_LongCaptionStandings)->Unit(benchmark::kMillisecond);

void BM_LongCaptionTextReport(benchmark::State& state) {
    StatsArray stats;
    for (auto _ : state) {
        // The standings are timed too, since the report needs the array they fill.
        CalcResults(LongCaption(), stats);
        std::string bytes = WriteTextReport(LongCaption(), stats);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_LongCaptionTextReport)->Unit(benchmark::kMillisecond);

void BM_LongCaptionPage(benchmark::State& state) {
    StatsArray stats;
    for (auto _ : state) {
        // The standings are computed first, as the writer's argument, so both steps fall inside
        // the timing.
        std::string bytes = WriteHtmlPage(CalcResults(LongCaption(), stats), LongCaption().games);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_LongCaptionPage)->Unit(benchmark::kMillisecond);

// The aims in time rather than against a baseline: the median of a few plain runs.
template <class Run>
double MedianMs(Run&& run, int runs) {
    // At least one run is required: with none, the final index would read from an empty vector.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        // A steady clock never goes back, so a change of the system time cannot spoil a
        // measurement.
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 7 runs this is index 3, the fourth smallest, with three times on either side, so one
    // slow run, such as a first one that also builds its league, cannot set the result. An even
    // count takes the upper of the two middle times.
    return times[times.size() / 2];
}

void PrintTimeAims() {
    std::printf("\nAims in time (median of plain runs)\n");
    auto seasons = [](int threads, ForecastMethod method) {
        ForecastOptions options;
        options.threads = threads;
        options.method = method;
        // Left out here because the decisions are timed by themselves through ProvePlaces below.
        options.proofs = false;
        return MedianMs([&] { benchmark::DoNotOptimize(ComputeForecast(HalfPlayed(), options).rows.data()); },
                        7);
    };
    const double one = seasons(1, ForecastMethod::Posterior);
    const double four = seasons(4, ForecastMethod::Posterior);
    const double before = seasons(1, ForecastMethod::PointEstimate);
    const double proofs = MedianMs([] { benchmark::DoNotOptimize(ProvePlaces(HalfPlayed()).data()); }, 7);
    // No options are passed, so the thread count, method and proofs setting used above do not
    // apply to this figure.
    const double whole =
        MedianMs([] { benchmark::DoNotOptimize(ComputeForecast(HalfPlayed()).rows.data()); }, 7);
    // Half the total equals the number of unplayed games because HalfPlayed() clears every second
    // one; this is exact for an even total.
    std::printf("forecast, 10000 seasons, %zu games of %zu unplayed, the fit and the seasons:\n",
                HalfPlayed().games.size() / 2, HalfPlayed().games.size());
    std::printf("  one thread %.1f ms (aim under 300 ms: %s); four threads %.1f ms (aim under 100 ms: %s)\n",
                one, one < 300 ? "met" : "MISSED", four, four < 100 ? "met" : "MISSED");
    // The ratio divides the posterior's time by the point estimate's: 240 ms against 160 ms prints
    // 1.50x, so a value above 1 means the posterior is slower.
    std::printf(
        "  the point estimate's seasons (the forecast before the posterior), one thread: %.1f ms (%.2fx)\n",
        before, one / before);
    std::printf("exact decisions, all %zu players, one thread: %.1f ms (aim under 1000 ms: %s)\n",
                kMaxPlayers, proofs, proofs < 1000 ? "met" : "MISSED");
    std::printf("the whole forecast as the page runs it (every core, decisions included): %.1f ms\n", whole);
    // The three measurements below share this array by reference. Each run calls CalcResults on it
    // before writing anything, so the text report reads the standings of this league.
    StatsArray stats;
    const double standings =
        MedianMs([&] { benchmark::DoNotOptimize(CalcResults(LongCaption(), stats).data()); }, 7);
    const double text = MedianMs(
        [&] {
            CalcResults(LongCaption(), stats);
            benchmark::DoNotOptimize(WriteTextReport(LongCaption(), stats).data());
        },
        7);
    const double page = MedianMs(
        [&] {
            benchmark::DoNotOptimize(
                WriteHtmlPage(CalcResults(LongCaption(), stats), LongCaption().games).data());
        },
        7);
    // The slowest of the three decides: times of 120, 150 and 210 ms print MISSED, although two of
    // them are under the limit.
    std::printf(
        "4 MB caption of separators: standings %.1f ms, text report %.1f ms, page %.1f ms (aim each under "
        "200 ms: %s)\n",
        standings, text, page, std::max({standings, text, page}) < 200 ? "met" : "MISSED");
}

void PrintFootprint() {
    // The league as the window holds it after opening the file: read back, not built in place.
    const League league = ReadLeagueFile(FileBytes());
    StatsArray stats;
    const std::vector<ResultRow> rows = CalcResults(league, stats);
    const bench::Footprint counted = bench::CountFootprint(league, stats, rows);
    // This reads a second league from the same bytes and works with differences in heap use, so
    // the objects already alive in this function do not enter its figures.
    const bench::Footprint allocated = bench::MeasureAllocated(FileBytes());
    std::printf("\nCore structures for the full league (%zu players, %zu games), in bytes\n",
                league.roster.size(), league.games.size());
    std::printf("%-34s %10s %10s %10s %10s\n", "", "League", "StatsArray", "rows", "total");
    std::printf("%-34s %10zu %10zu %10zu %10zu\n", "counted (sizeof + capacities)", counted.league,
                counted.stats, counted.rows, counted.total());
    std::printf("%-34s %10zu %10zu %10zu %10zu\n", "heap in use (malloc's own count)", allocated.league,
                allocated.stats, allocated.rows, allocated.total());
    // 2,097,152 bytes. The larger of the two totals is held against it, and a total equal to it
    // counts as MISSED.
    const std::size_t aim = 2u * 1024 * 1024;
    std::printf("aim: under %zu bytes (2 MB): %s\n", aim,
                std::max(counted.total(), allocated.total()) < aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    using velmora::bench::Comparison;
    // The pairs refer to benchmarks by text, so renaming a function above means changing its name
    // here as well. One benchmark may be held against several baselines, as BM_CalcResults is.
    const int result = velmora::bench::RunBenchmarks(argc, argv,
                                                     {
                                                         {"BM_CalcResults", "BM_ScanGames", 5},
                                                         {"BM_RaceStats", "BM_ScanGames", 5},
                                                         {"BM_CalcResults", "BM_ScanGameBytes", 5},
                                                         {"BM_RaceStats", "BM_ScanGameBytes", 5},
                                                         {"BM_WriteLeagueFile", "BM_CopyLeagueFileBytes", 5},
                                                         {"BM_ReadLeagueFile", "BM_ReadWholeFile", 5},
                                                         {"BM_ReadLeagueFile", "BM_CountLineFeeds", 5},
                                                         {"BM_OpenLeagueFile", "BM_ReadWholeFile", 5},
                                                         {"BM_WriteTextReport", "BM_CopyTextReportBytes", 5},
                                                         {"BM_WriteTextReport", "BM_ScanGames", 5},
                                                         {"BM_WriteHtmlPage", "BM_CopyHtmlPageBytes", 5},
                                                         {"BM_WriteHtmlPage", "BM_ScanGames", 5},
                                                     });
    // The two reports are printed only after a zero result. A MISSED in them does not change the
    // exit status, which comes from RunBenchmarks alone.
    if (result == 0) {
        PrintFootprint();
        PrintTimeAims();
    }
    return result;
}
