// The standings and the race statistics run on every page switch; these measure them on the full
// league against one plain scan of the same game list.
#include <benchmark/benchmark.h>

#include "bench/full_league.h"
#include "league/race_stats.h"
#include "league/standings.h"

namespace {

using namespace velmora;

const League& Full() {
    static const League league = bench::FullLeague();
    return league;
}

// The floor: touching every game once, reading its score bytes.
void BM_ScanGames(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const Game& game : league.games)
            for (char c : game.score)
                sum += static_cast<unsigned char>(c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(league.games.size()));
}
BENCHMARK(BM_ScanGames)->Unit(benchmark::kMicrosecond);

void BM_CalcResults(benchmark::State& state) {
    const League& league = Full();
    StatsArray stats;
    for (auto _ : state) {
        std::vector<ResultRow> rows = CalcResults(league, stats);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(league.games.size()));
}
BENCHMARK(BM_CalcResults)->Unit(benchmark::kMicrosecond);

// Both passes, as the games page runs them.
void BM_RaceStats(benchmark::State& state) {
    const League& league = Full();
    for (auto _ : state) {
        RaceCounters lost = CountMapsLost(league.games);
        RaceCounters won = CountMapsWon(league.games);
        benchmark::DoNotOptimize(lost);
        benchmark::DoNotOptimize(won);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(league.games.size()));
}
BENCHMARK(BM_RaceStats)->Unit(benchmark::kMicrosecond);

}  // namespace
