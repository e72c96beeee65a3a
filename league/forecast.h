// The race for first place: what the points alone make certain, and a forecast by simulating the
// unplayed games many times.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "league/league.h"

namespace velmora {

struct ForecastRow {
    std::string entry;
    int points = 0;                // now, by the standings' rule (3 a win, 1 a draw)
    int max_points = 0;            // points + 3 for each unplayed game of the player
    int unplayed = 0;              // the player's unplayed games
    bool can_finish_first = true;  // false: max_points below another player's points now
    bool clinched_first = false;   // points above every other player's max_points
    double p_first = 0;            // chance of finishing first in the simulation
    double p_top3 = 0;             // chance of a top-three place
    double expected_points = 0;    // expected final points
    double strength = 0;           // the fitted Bradley-Terry strength (log scale)
    // Chance of finishing first with no other player level on points and map difference. The
    // rest of p_first is first place given by the standings' order among equals, which favours
    // the earlier roster entry.
    double p_first_alone = 0;
};

struct ForecastOptions {
    int seasons = 10000;
    std::uint64_t seed = 20041304;
};

struct Forecast {
    std::vector<ForecastRow> rows;  // roster order (the first kMaxPlayers entries)
    int seasons = 0;
    // The series format simulated: maps a side needs to win, k for "best of 2k-1" (SeriesFormat).
    int format_maps = 3;
};

// Deterministic for the same league and options. Damaged games are left out. Points now, the
// bounds and every simulated final table follow the standings: each of the first kMaxPlayers
// entries is credited with its own games (GameSides) and the tables are ranked by RankPlaces.
Forecast ComputeForecast(const League& league, const ForecastOptions& options = {});

// The format rule: each played game tells the maps its winner needed, the larger of its two
// counts (1:0 one map, 2:1 best of three, 3:1 best of five; a draw 2:2 counts as 2). The format
// most often told wins, the longer one on a tie; 3 when nothing is played. Damaged games and a
// played 0:0 tell nothing.
int SeriesFormat(const League& league);

// One final score of a simulated series, `a` the left side's maps, with its chance.
struct SeriesOutcome {
    int a = 0;
    int b = 0;
    double chance = 0;
};
// Every final score of a series played until one side has won `format_maps` maps, when the left
// side wins each map with chance `p_map`: k:0 ... k:k-1, then k-1:k ... 0:k. A simulated series
// never ends drawn.
std::vector<SeriesOutcome> SeriesOutcomes(double p_map, int format_maps);

// The fitted model: a Bradley-Terry strength for each of the first kMaxPlayers entries (roster
// order, log scale; equal entries share one), fitted on the maps of the played games with a
// prior of one map won and one lost against a player of strength 0.
struct ForecastModel {
    std::vector<double> strength;
    int format_maps = 3;
    // The chance that entry i wins a map against entry j; -1 stands for an opponent that is not
    // among the ranked entries (strength 0).
    double MapChance(int i, int j) const;
};
ForecastModel FitForecastModel(const League& league);

}  // namespace velmora
