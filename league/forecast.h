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
    int points = 0;             // now, by the standings' rule (3 a win, 1 a draw)
    int max_points = 0;         // points + 3 for each unplayed game of the player
    int unplayed = 0;           // the player's unplayed games
    bool can_finish_first = true;  // false: max_points below another player's points now
    bool clinched_first = false;   // points above every other player's max_points
    double p_first = 0;         // chance of finishing first in the simulation
    double p_top3 = 0;          // chance of a top-three place
    double expected_points = 0; // expected final points
    double strength = 0;        // the fitted Bradley-Terry strength (log scale)
};

struct ForecastOptions {
    int seasons = 10000;
    std::uint64_t seed = 20041304;
};

struct Forecast {
    std::vector<ForecastRow> rows;  // roster order (the first kMaxPlayers entries)
    int seasons = 0;
    int format_maps = 3;  // the series format simulated: maps a side needs to win ("best of 2k-1"), see docs
};

// Deterministic for the same league and options. Damaged games are left out.
Forecast ComputeForecast(const League& league, const ForecastOptions& options = {});

}  // namespace velmora
