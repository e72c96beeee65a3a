// The league as JSON for other tools, UTF-8: the players, the games, the standings, the race
// counters, the crosstable, the races against each other, the forecast, the tie-break rule and
// the rounds.
#pragma once

#include <string>

#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the JSON shows: all of them.
inline constexpr unsigned kJsonFigures = kAllFigures;

// The JSON, from figures of the same league holding at least kJsonFigures. Throws the figures'
// races_error.
std::string WriteJson(const League& league, const LeagueFigures& figures);
// The same, computing them first. Throws ConvertError where the standings or the race counters do.
std::string WriteJson(const League& league);

}  // namespace velmora
