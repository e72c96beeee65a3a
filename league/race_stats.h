// Maps won and lost by each race over all games, for the eight counters of the games page.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "league/league.h"

namespace velmora {

// Counters in the race table's order: Zerg, Terran, Protoss, Random.
using RaceCounters = std::array<std::int32_t, 4>;

// The two passes of the race statistics, lost maps first: the games page writes the lost
// counters before the won pass runs, so a damaged score found by the second pass leaves the
// first pass's counters shown. Both throw ConvertError when a digit they need is not a digit.
RaceCounters CountMapsLost(const std::vector<Game>& games);
RaceCounters CountMapsWon(const std::vector<Game>& games);

}  // namespace velmora
