// The league as JSON for other tools, UTF-8: the players, the games, the standings, the race
// counters, the crosstable, the races against each other, the forecast, the tie-break rule and
// the rounds.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "league/figures.h"
#include "league/league.h"

namespace velmora {

// The figures the JSON shows: all of them.
inline constexpr unsigned kJsonFigures = kAllFigures;

// The JSON, from figures of the same league holding at least kJsonFigures. Throws the figures'
// races_error.
std::string WriteJson(const League& league, const LeagueFigures& figures);
// The same bytes handed to `write` piece by piece as they are made, so that a file of any size
// takes little memory. Throws the races_error before writing anything.
void WriteJson(const League& league, const LeagueFigures& figures,
               const std::function<void(std::string_view)>& write);
// The same, computing them first. Throws ConvertError where the standings or the race counters do.
std::string WriteJson(const League& league);

}  // namespace velmora
