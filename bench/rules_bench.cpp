// The league's rules and rounds on the full league: the standings under each tie-break rule
// against the default rule in the same run, on a league where all 101 players are level on points
// (each beats the fifty after it in a circle), so that every criterion works on all of them; the
// rounds of the full league against one pass that finds every game's players; the forecast's
// seasons under a rule against the default rule.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/full_league.h"
#include "bench/ratios.h"
#include "league/forecast.h"
#include "league/roster.h"
#include "league/rounds.h"
#include "league/standings.h"

namespace {

using namespace velmora;

// Everyone level on points: player a beats the 50 players after it in a circle of 101, 2:0 or
// 2:1 by turns, so the map differences (and the head-to-head maps) spread the players.
League LevelLeague(const char* rule) {
    League league = bench::FullLeague();
    const std::size_t n = league.roster.size();
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const std::string caption = league.roster[a] + std::string(kVsSeparator) + league.roster[b];
            const bool aWins = b - a <= n / 2;
            const char* score = (a * 7 + b * 3) % 3 == 0 ? (aWins ? "2:0" : "0:2") : (aWins ? "2:1" : "1:2");
            for (Game& game : league.games)
                if (game.caption == caption) {
                    game.score = score;
                    break;
                }
        }
    league.rules.tiebreak = *ParseTieBreakKeys(rule);
    return league;
}

const League& Level(const char* rule) {
    static std::vector<std::pair<std::string, League>> leagues;
    for (const auto& [key, league] : leagues)
        if (key == rule)
            return league;
    leagues.emplace_back(rule, LevelLeague(rule));
    return leagues.back().second;
}

void Standings(benchmark::State& state, const char* rule) {
    const League& league = Level(rule);
    for (auto _ : state) {
        std::vector<Standing> standings = RankStandings(league);
        benchmark::DoNotOptimize(standings.data());
    }
}

void BM_StandingsDefaultRule(benchmark::State& state) {
    Standings(state, "maps");
}
void BM_StandingsHeadToHead(benchmark::State& state) {
    Standings(state, "h2h,h2h-maps,maps");
}
void BM_StandingsEveryCriterion(benchmark::State& state) {
    Standings(state, "h2h,h2h-maps,maps,won,wins,sb");
}
void BM_StandingsBerger(benchmark::State& state) {
    Standings(state, "sb,h2h");
}
void BM_StandingsWinsWon(benchmark::State& state) {
    Standings(state, "wins,won,h2h-maps");
}
BENCHMARK(BM_StandingsDefaultRule)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingsHeadToHead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingsEveryCriterion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingsBerger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandingsWinsWon)->Unit(benchmark::kMicrosecond);

const League& Full() {
    static const League league = bench::FullLeague();
    return league;
}

void BM_PlanRounds(benchmark::State& state) {
    for (auto _ : state) {
        RoundPlan plan = PlanRounds(Full());
        benchmark::DoNotOptimize(plan.rounds.data());
    }
}
BENCHMARK(BM_PlanRounds)->Unit(benchmark::kMicrosecond);

// The floor of anything that puts games into rounds: every caption's players found once.
void BM_FindGameSides(benchmark::State& state) {
    const League& league = Full();
    std::vector<std::uint32_t> lefts, rights;
    for (auto _ : state) {
        const GameSides sides(league.roster, league.roster.size());
        std::size_t found = 0;
        for (const Game& game : league.games) {
            sides.Find(game.caption, lefts, rights);
            found += lefts.size() + rights.size();
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindGameSides)->Unit(benchmark::kMicrosecond);

// The forecast's seasons on the level league with every other game unplayed: one thread, no
// exact decisions, 2000 seasons.
League HalfPlayed(const char* rule) {
    League league = Level(rule);
    for (std::size_t g = 0; g < league.games.size(); g += 2)
        league.games[g].score = std::string(kUnplayedScore);
    return league;
}

void Seasons(benchmark::State& state, const char* rule) {
    static std::vector<std::pair<std::string, League>> leagues;
    const League* league = nullptr;
    for (const auto& [key, l] : leagues)
        if (key == rule)
            league = &l;
    if (league == nullptr) {
        leagues.emplace_back(rule, HalfPlayed(rule));
        league = &leagues.back().second;
    }
    ForecastOptions options;
    options.seasons = 2000;
    options.threads = 1;
    options.proofs = false;
    for (auto _ : state) {
        Forecast forecast = ComputeForecast(*league, options);
        benchmark::DoNotOptimize(forecast.rows.data());
    }
}
void BM_SeasonsDefaultRule(benchmark::State& state) {
    Seasons(state, "maps");
}
void BM_SeasonsHeadToHead(benchmark::State& state) {
    Seasons(state, "h2h,h2h-maps,maps");
}
BENCHMARK(BM_SeasonsDefaultRule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonsHeadToHead)->Unit(benchmark::kMillisecond);

template <class F>
double MedianMs(F&& run, int times) {
    std::vector<double> ms;
    for (int i = 0; i < times; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void PrintTimeAims() {
    const double rounds = MedianMs([] { benchmark::DoNotOptimize(PlanRounds(Full()).rounds.data()); }, 101);
    std::printf("\nrounds of the full league (%zu games): %.3f ms, median of 101 runs (aim under 1 ms: %s)\n",
                Full().games.size(), rounds, rounds < 1.0 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    using velmora::bench::Comparison;
    const int result =
        velmora::bench::RunBenchmarks(argc, argv,
                                      {
                                          {"BM_StandingsHeadToHead", "BM_StandingsDefaultRule", 2},
                                          {"BM_StandingsEveryCriterion", "BM_StandingsDefaultRule", 2},
                                          {"BM_StandingsBerger", "BM_StandingsDefaultRule", 2},
                                          {"BM_StandingsWinsWon", "BM_StandingsDefaultRule", 2},
                                          {"BM_PlanRounds", "BM_FindGameSides", 2},
                                          {"BM_SeasonsHeadToHead", "BM_SeasonsDefaultRule", 3},
                                      });
    if (result == 0)
        PrintTimeAims();
    return result;
}
